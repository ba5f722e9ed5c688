// The classroom played by a child who copies every hint of the hand with a
// finger, with and without a banner: each hint does what it shows, and the
// level can be finished that way. What the hints leave to do is the
// classroom script's.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/progress_bar.h"
#include "shell/game_state.h"
#include "support/classroom_script.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/hint_follower.h"
#include "support/playthrough.h"

namespace {

using namespace testplay;
using engine::Vec2;
using Step = Classroom_Cleaning::Step;

Vec2 fingertip(const engine::Sprite& hand) { return testplay::fingertipOf(hand); }

// Flattens the level's state into one row of floats: the step first, then each bar's percentage,
// then the carried flags of the trash and of the notices. A change in any of these shows up as a
// different row.
std::vector<float> progress(const Classroom_Cleaning& c) {
    std::vector<float> p{float(c.step())};
    for (const engine::ProgressBar* bar : c.frame().bars) p.push_back(bar->percentage());
    for (Classroom_Cleaning::Carried flag : c.trash().flags) p.push_back(float(flag));
    for (Classroom_Cleaning::Carried flag : c.notices().flags) p.push_back(float(flag));
    return p;
}

// True for the steps where something is carried or worked in the hand. A step not listed falls to
// the default and counts as not holding, so a new carrying step has to be added here by hand.
bool holding(Step s) {
    switch (s) {
        case Step::FloorVacuuming:
        case Step::WallVacuuming:
        case Step::Dusting:
        case Step::Spraying:
        case Step::Scrubbing:
        case Step::ScrewCarry:
        case Step::Hammering:
        case Step::BatteryCarry:
        case Step::PaperCarry:
        case Step::PinCarry:
            return true;
        default:
            return false;
    }
}

// Each lambda asks for the level anew and keeps no pointer to it. With no level, the hand is null
// and the step is -1, while progress and holding dereference the level and so need one.
HintedLevel classroomHints() {
    return {.hand = []() -> const engine::Sprite* {
                const Classroom_Cleaning* c = ClassroomScript::level();
                return c ? c->frame().hintHand : nullptr;
            },
            .fingertip = fingertip,
            .progress = [] { return progress(*ClassroomScript::level()); },
            .step = [] { return ClassroomScript::level() ? int(ClassroomScript::level()->step()) : -1; },
            .holding = [] { return holding(ClassroomScript::level()->step()); }};
}

class ClassroomHints : public ::testing::TestWithParam<int> {};

TEST_P(ClassroomHints, FollowingEachHintDoesWhatItShows) {
    const int banner = GetParam();
    // A banner of 0 gives a 1024 x 768 frame, and 90 gives 1920 x 1080.
    GameEnvironment env({.framePixels = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768},
                         .bannerPixels = banner,
                         .assetFolder = TAVRELO_ASSET_DIR});
    // Set before the level opens, so that the 3 checked after the run shows the count went up by
    // one.
    LEVELNO = 2;
    ASSERT_TRUE(openLevel(2));
    Classroom_Cleaning* level = ClassroomScript::level();
    ASSERT_NE(level, nullptr);
    TouchPlayer player(*level, {.bannerPixels = banner, .checkPaint = false});
    ClassroomScript script({});
    HintFollower follower(script, classroomHints());
    const PlaythroughResult result = playToEnd(follower, player, 900);
    // ADD_FAILURE does not stop the test, so every frame failure is listed along with the checks
    // below.
    for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_EQ(LEVELNO, 3);
    // Every step a hint is shown for.
    EXPECT_EQ(follower.stepsFollowed(),
              (std::set<int>{0, 1, 3, 6, 8, 10, 13, 15, 16, 18, 21, 22, 25, 27, 28, 30}));
    // Compared with an empty list rather than by size, so a failure prints the stray hints
    // themselves.
    EXPECT_EQ(result.hintsAstray, std::vector<std::string>{});
    EXPECT_EQ(result.refusals, 0) << player.lastRefusal();
}

// The parameter is the banner's height in pixels; 0 becomes the test name NoBanner, 90
// BannerOnFullHd.
INSTANTIATE_TEST_SUITE_P(Classroom, ClassroomHints, ::testing::Values(0, 90), [](const auto& info) {
    return info.param ? std::string("BannerOnFullHd") : std::string("NoBanner");
});

}  // namespace
