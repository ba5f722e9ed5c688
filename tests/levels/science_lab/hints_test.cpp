// A child who does exactly what the hint hand shows: for a drag hint the
// finger goes down where the hand's fingertip starts, follows the hand's way
// frame by frame and comes up where it stops; for a tap hint it taps where
// the fingertip points. Each hint is followed once in each state of the lab
// it shows in; what a hint leaves to do is the science lab script's.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/playthrough.h"
#include "support/science_lab_script.h"

namespace {

using namespace testplay;
using Step = ScienceLab_View::Step;
using engine::Vec2;

// The hand picture's fingertip, right of its centre before it is turned.
constexpr float kFingertip = 72;
// How often the finger goes along the way of a rubbing tool's hint.
constexpr int kRubPasses = 4;

class HintFollower : public LevelScript {
public:
    void act(TouchPlayer& player) override {
        ScienceLab_View* lab = ScienceLabScript::level();
        if (lab && !player.isDown() && hintToFollow(*lab)) {
            watchAndFollow(*lab, player);
            return;
        }
        script_.act(player);
    }
    bool finished() const override { return script_.finished(); }
    std::string where() const override { return script_.where(); }
    std::string chore() const override { return script_.chore(); }
    int stepNumber() const override { return script_.stepNumber(); }
    engine::Node* layer() const override { return script_.layer(); }
    const std::vector<std::string>& hintsAstray() const override { return astray_; }
    const std::set<int>& stepsFollowed() const { return steps_; }

private:
    // What the child has got done so far, to see whether a gesture did anything.
    static std::vector<float> progress(const ScienceLab_View& lab) {
        std::vector<float> p{float(lab.step()), lab.frame().fireBar->percentage(),
                             lab.frame().sprayBar->percentage(), lab.frame().wipeBar->percentage()};
        for (int flag : lab.burntItems().flags) p.push_back(float(flag));
        for (int flag : lab.wires().endFlags) p.push_back(float(flag));
        for (const engine::Sprite* s : lab.fires().boxes) p.push_back(s->opacity());
        for (const engine::Sprite* s : lab.spills().spills) p.push_back(s->opacity());
        return p;
    }
    static float workDone(const ScienceLab_View& lab) {
        return lab.frame().fireBar->percentage() + lab.frame().sprayBar->percentage() +
               lab.frame().wipeBar->percentage();
    }
    static Vec2 fingertip(const engine::Sprite& hand) {
        const float turn = hand.rotation() * 3.14159265f / 180;
        return hand.position() + Vec2{std::cos(turn), -std::sin(turn)} * (kFingertip * hand.scaleX());
    }
    static bool running(const engine::Sprite& hand) { return hand.numberOfRunningActions() > 0; }
    static bool rubbing(Step step) {
        return step == Step::Extinguishing || step == Step::Spraying || step == Step::Wiping;
    }
    // The steps at which the child is to pick or tap what a hint shows.
    static bool gestureStep(Step step) {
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
    static bool paintsThere(const ScienceLab_View& lab, Vec2 at) {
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
                    if (lab.burntItems().flags[k] == ScienceLab_View::kItemInPlace && paints(item, item))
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
                    const engine::Sprite& piece =
                        end < 3 ? *wires.upperPieces[end] : *wires.lowerPieces[end - 3];
                    if (wires.endFlags[end] == ScienceLab_View::kEndFree &&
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

    bool hintToFollow(const ScienceLab_View& lab) const {
        return gestureStep(lab.step()) && running(*lab.frame().hintHand) && !followed_.count(progress(lab));
    }

    void watchAndFollow(ScienceLab_View& lab, TouchPlayer& player) {
        const int shownAt = int(lab.step());
        followed_.insert(progress(lab));
        // One whole cycle of the hand from where it (re)appears: a drag hint
        // shows, moves to its end and hides; a tap hint shows and hides in place.
        const engine::Sprite& hand = *lab.frame().hintHand;
        for (int n = 0; hand.isVisible() && running(hand) && n < 200; ++n) player.wait();
        std::vector<Vec2> way{fingertip(hand)};
        for (int n = 0; !hand.isVisible() && running(hand) && n < 200; ++n) {
            way.front() = fingertip(hand);
            player.wait();
        }
        while (hand.isVisible() && running(hand) && way.size() < 200) {
            way.push_back(fingertip(hand));
            player.wait();
        }
        if (way.size() < 2 || int(lab.step()) != shownAt) return;
        const Vec2 from = way.front();
        const Vec2 to = way.back();
        const auto astray = [&](const std::string& what) {
            const auto point = [](Vec2 p) {
                return "(" + std::to_string(int(std::lround(p.x))) + ", " +
                       std::to_string(int(std::lround(p.y))) + ")";
            };
            astray_.push_back("step " + std::to_string(shownAt) + ": " + what + " (fingertip from " +
                              point(from) + " to " + point(to) + ")");
        };
        steps_.insert(shownAt);
        if (!paintsThere(lab, from)) astray("the hint starts beside the picture of the thing to take");
        const std::vector<float> before = progress(lab);
        if (!player.down(from)) {
            astray("the hint starts where no finger can touch");
            return;
        }
        if (progress(lab) == before) {
            astray("the hint starts off the thing to take");
            player.up();
            return;
        }
        if ((to - from).length() < 2) {
            // A tap hint: the tap did it.
            player.up();
            return;
        }
        const bool rub = rubbing(lab.step());
        const std::vector<float> picked = progress(lab);
        const float workBefore = workDone(lab);
        for (int pass = 0; pass < (rub ? kRubPasses : 1); ++pass) {
            if (pass > 0) {
                // The hand goes back to its start unseen; the finger, still
                // down, goes back with it and follows the way again.
                while (rubbing(lab.step()) && !player.moveToward(from, 12)) {
                }
            }
            for (const Vec2& at : way) {
                if (rub ? !rubbing(lab.step()) : progress(lab) != picked) break;
                player.move(at);
            }
            if (rub && !rubbing(lab.step())) break;
        }
        if (rub ? workDone(lab) <= workBefore && rubbing(lab.step()) : progress(lab) == picked)
            astray("following the drag hint does nothing");
        if (player.isDown()) player.up();
    }

    ScienceLabScript script_{{}};
    std::set<std::vector<float>> followed_;  // once in each state of the lab
    std::set<int> steps_;                    // the steps whose hint was followed
    std::vector<std::string> astray_;
};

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
    HintFollower follower;
    TouchPlayer player(*lab, {.bannerPixels = banner, .checkPaint = false});
    const PlaythroughResult result = playToEnd(follower, player, 900);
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
