// The science lab played by a child who does exactly what the hint hand
// shows: drags along the hand's way, taps where it points. What the hints
// leave to do is the science lab script's.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/design_frame.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/hint_follower.h"
#include "support/playthrough.h"
#include "support/science_lab_script.h"

namespace {

using namespace testplay;
using Step = ScienceLab_View::Step;
using engine::Vec2;

Vec2 fingertip(const engine::Sprite& hand) { return testplay::fingertipOf(hand); }

// What the child has got done so far, to see whether a gesture did anything.
std::vector<float> progress(const ScienceLab_View& lab) {
    std::vector<float> p{float(lab.step()), lab.frame().fireBar->percentage(),
                         lab.frame().sprayBar->percentage(), lab.frame().wipeBar->percentage()};
    for (ScienceLab_View::ItemFlag flag : lab.burntItems().flags) p.push_back(float(flag));
    for (ScienceLab_View::EndFlag flag : lab.wires().endFlags) p.push_back(float(flag));
    for (const engine::Sprite* s : lab.fires().boxes) p.push_back(s->opacity());
    for (const engine::Sprite* s : lab.spills().spills) p.push_back(s->opacity());
    return p;
}

// The steps at which the child is to pick or tap what a hint shows.
bool gestureStep(Step step) {
    switch (step) {
        case Step::ExtinguisherPick:
        case Step::BurntItems:
        case Step::SprayPick:
        case Step::WiperPick:
        case Step::WallBoxTap:
        case Step::CoverTap:
        case Step::SwitchTap:
        case Step::Wires:
        case Step::FirstTapePick:
        case Step::SecondTapePick:
        case Step::ThirdTapePick:
        case Step::FirstFuseTap:
        case Step::SecondFuseTap:
        case Step::NewFusePick:
            return true;
        default:
            return false;
    }
}

// Whether a thing the child is to take or tap at this step paints at `at`:
// a hint must start on the picture, not beside it in its box.
bool paintsThere(const ScienceLab_View& lab, Vec2 at) {
    const auto paints = [&](const engine::Sprite& box, const engine::Sprite& picture) {
        return box.boundingBox().containsPoint(at) && picture.paintsAt(picture.toLocal(lab.toWorld(at)));
    };
    const auto& wires = lab.wires();
    switch (lab.step()) {
        case Step::ExtinguisherPick:
            return paints(*lab.fires().extinguisher, *lab.fires().extinguisher);
        case Step::BurntItems:
            for (std::size_t k = 0; k < 6; ++k) {
                const engine::Sprite& item = *lab.burntItems().items[k];
                if (lab.burntItems().flags[k] == ScienceLab_View::ItemFlag::InPlace && paints(item, item))
                    return true;
            }
            return false;
        case Step::SprayPick:
            return paints(*lab.spills().spray, *lab.spills().spray);
        case Step::WiperPick:
            return paints(*lab.spills().wiper, *lab.spills().wiper);
        case Step::WallBoxTap:
            return paints(*wires.wallBox, *wires.wallBox);
        case Step::CoverTap:
            return paints(*wires.cover, *wires.cover);
        case Step::SwitchTap:
            return paints(*wires.onSwitch, *wires.onSwitch);
        case Step::Wires:
            for (std::size_t end = 0; end < 6; ++end) {
                const engine::Sprite& piece = end < 3 ? *wires.upperPieces[end] : *wires.lowerPieces[end - 3];
                if (wires.endFlags[end] == ScienceLab_View::EndFlag::Free &&
                    paints(*wires.endBoxes[end], piece))
                    return true;
            }
            return false;
        case Step::FirstTapePick:
        case Step::SecondTapePick:
        case Step::ThirdTapePick:
            return paints(*lab.taping().roll, *lab.taping().roll);
        case Step::FirstFuseTap:
        case Step::SecondFuseTap:
            return paints(*lab.fuse().oldFuse, *lab.fuse().oldFuse);
        case Step::NewFusePick:
            return paints(*lab.fuse().newFuse, *lab.fuse().newFuse);
        default:
            return false;
    }
}

// A child's finger is not a point: a hint that shows a solid thing to take
// or tap (the spray, the tape roll, a fuse) is on it when the thing paints at
// the fingertip and a finger's breadth round it each way. The wires are
// thinner than a finger, so for them the fingertip alone counts.
bool paintsAround(const ScienceLab_View& lab, Vec2 at) {
    switch (lab.step()) {
        case Step::SprayPick:
        case Step::FirstTapePick:
        case Step::SecondTapePick:
        case Step::ThirdTapePick:
        case Step::FirstFuseTap:
        case Step::SecondFuseTap:
        case Step::NewFusePick:
            break;
        default:
            return paintsThere(lab, at);
    }
    constexpr float kFingerBreadth = 10;
    const float reach = kFingerBreadth * common::DesignFrame::current().mean();
    for (Vec2 off : {Vec2{0, 0}, Vec2{reach, 0}, Vec2{-reach, 0}, Vec2{0, reach}, Vec2{0, -reach}})
        if (!paintsThere(lab, at + off)) return false;
    return true;
}

bool rubbing(Step step) {
    return step == Step::Extinguishing || step == Step::Spraying || step == Step::Wiping;
}

// Every hint, each starting on the picture of the thing to take; a rubbing
// tool's hint shows again with the tool in hand.
HintedLevel scienceLabHints() {
    return {.hand = []() -> const engine::Sprite* {
                const ScienceLab_View* lab = ScienceLabScript::level();
                return lab ? lab->frame().hintHand : nullptr;
            },
            .fingertip = fingertip,
            .progress = [] { return progress(*ScienceLabScript::level()); },
            .step = [] { return ScienceLabScript::level() ? int(ScienceLabScript::level()->step()) : -1; },
            .holding = [] { return rubbing(ScienceLabScript::level()->step()); },
            .picturedAt = [](Vec2 at) { return paintsAround(*ScienceLabScript::level(), at); },
            .waitsForHint = [] { return gestureStep(ScienceLabScript::level()->step()); }};
}

class ScienceLabHints : public ::testing::TestWithParam<int> {};

// Every hint, copied exactly by a finger, does what it shows, and the lab
// can be finished that way, with and without a banner.
TEST_P(ScienceLabHints, FollowingEachHintDoesWhatItShows) {
    const int banner = GetParam();
    const engine::Size frame = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768};
    GameEnvironment env({.framePixels = frame, .bannerPixels = banner, .assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    ScienceLabScript script({});
    HintFollower follower(script, scienceLabHints());
    TouchPlayer player(*lab, {.bannerPixels = banner, .checkPaint = false});
    const PlaythroughResult result = playToEnd(follower, player, 900);
    for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_EQ(LEVELNO, 4);
    // Every step a hint is shown for.
    EXPECT_EQ(follower.stepsFollowed(), (std::set<int>{0, 3, 4, 6, 9, 11, 13, 14, 15, 18, 21, 24, 26, 27}));
    EXPECT_EQ(result.hintsAstray, std::vector<std::string>{});
    EXPECT_EQ(result.refusals, 0) << player.lastRefusal();
}

INSTANTIATE_TEST_SUITE_P(ScienceLab, ScienceLabHints, ::testing::Values(0, 90), [](const auto& info) {
    return info.param ? std::string("BannerOnFullHd") : std::string("NoBanner");
});

}  // namespace
