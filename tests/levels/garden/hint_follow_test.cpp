// The garden played by a child who copies every hint of the hand with a
// finger, with and without a banner: each hint does what it shows, and the
// level can be finished that way.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/progress_bar.h"
#include "garden_steps.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/garden_script.h"
#include "support/hand_fingertip.h"
#include "support/hint_follower.h"
#include "support/playthrough.h"

namespace {

using namespace testplay;
using engine::Vec2;
using Step = Garden_Cleaning::Step;

Vec2 fingertip(const engine::Sprite& hand) { return testplay::fingertipOf(hand); }

// Flattens the level's state into one row of numbers, so that two moments can be compared with a
// plain vector comparison. The step comes first, then the main bar and the furrow target's x, then
// the counts and bars of each kind in a fixed order; a kind of work left out here would change
// nothing in the row.
std::vector<float> progress(const Garden_Cleaning& g) {
    std::vector<float> p{float(g.step()), g.frame().mainBar->percentage(), g.furrows().target.x};
    // A flower's opacity doubles as its state: picturedAt compares it with kDug to find the
    // flowers that can be taken.
    for (const auto& spot : g.flowerSpots()) p.push_back(spot.flower->opacity());
    for (int n : g.leaves().gathered) p.push_back(float(n));
    for (const engine::ProgressBar* bar : g.furrows().bars) p.push_back(bar->percentage());
    for (int n : g.seeds().sown) p.push_back(float(n));
    return p;
}

// Whether what is to be taken or tapped at this step paints under a
// fingertip at a point.
bool picturedAt(const Garden_Cleaning& g, Vec2 at) {
    // Whole units to each side, so a square of 9 by 9 points is tried and one painted point is
    // enough.
    constexpr int kFingertipRadius = 4;
    // The point is in the garden's coordinates. The box is tested in those directly, which holds
    // for sprites whose parent shares them; the paint is looked up in the sprite's own, reached
    // through world coordinates.
    const auto paints = [&](const engine::Sprite& s) {
        for (int dx = -kFingertipRadius; dx <= kFingertipRadius; ++dx) {
            for (int dy = -kFingertipRadius; dy <= kFingertipRadius; ++dy) {
                const Vec2 p = at + Vec2{float(dx), float(dy)};
                if (s.boundingBox().containsPoint(p) && s.paintsAt(s.toLocal(g.toWorld(p)))) return true;
            }
        }
        return false;
    };
    const auto& pipes = g.pipes().pipes;
    switch (g.step()) {
        case Step::SawPick:
            return paints(*g.tree().saw);
        case Step::PullerPick:
            return paints(*g.tree().puller);
        case Step::FirstLoadPick:
        case Step::SecondLoadPick:
        case Step::ThirdLoadPick:
        case Step::SmoothingPick:
        case Step::DigPick:
        case Step::RefillPick:
            return paints(g.shovel());
        case Step::LidTap:
            return paints(*g.bin().lid);
        case Step::FlowerPick:
            for (const auto& spot : g.flowerSpots()) {
                // Several flowers may be dug at once, and any of them will do; one in another
                // state doesn't count even if it paints there.
                if (spot.flower->opacity() == Garden_Cleaning::kDug && paints(*spot.flower)) return true;
            }
            return false;
        case Step::RakePick:
            return paints(*g.leaves().tool);
        case Step::FirstFurrowPick:
        case Step::SecondFurrowPick:
        case Step::ThirdFurrowPick:
            return paints(*g.furrows().plough);
        case Step::SeedBoxPick:
            return paints(*g.seeds().box);
        case Step::FirstPipePick:
        // The same hose is taken at the pick and tapped again at its row's step, so both steps
        // look at one sprite.
        case Step::FirstRowTap:
            return paints(*pipes[0]);
        case Step::SecondPipePick:
        case Step::SecondRowTap:
            return paints(*pipes[1]);
        case Step::ThirdPipePick:
        case Step::ThirdRowTap:
            return paints(*pipes[2]);
        default:
            // Steps with nothing to pick or tap, such as Sawing or the carries, pass at any point.
            // A new pick step passes unchecked too until it gets a case.
            return true;
    }
}

// Each function looks the level up anew when called instead of keeping a pointer. Only the hand
// copes with there being no level, by giving null; the others dereference it at once, so they may
// be called only while the garden is there.
HintedLevel garden() {
    return {.hand = []() -> const engine::Sprite* {
                const Garden_Cleaning* g = GardenScript::level();
                return g ? g->frame().hintHand : nullptr;
            },
            .fingertip = fingertip,
            .progress = [] { return progress(*GardenScript::level()); },
            .step = [] { return int(GardenScript::level()->step()); },
            .holding = [] { return toolInHand(GardenScript::level()->step()); },
            .picturedAt = [](Vec2 at) { return picturedAt(*GardenScript::level(), at); }};
}

class GardenHints : public ::testing::TestWithParam<int> {};

TEST_P(GardenHints, FollowingEachHintDoesWhatItShows) {
    // The parameter is the banner's height in pixels and also picks the frame: 0 gives 1024 by
    // 768, 90 gives 1920 by 1080.
    const int banner = GetParam();
    GameEnvironment env({.framePixels = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768},
                         .bannerPixels = banner,
                         .assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* level = GardenScript::level();
    // Must stop the test here, as the next line dereferences the level.
    ASSERT_NE(level, nullptr);
    TouchPlayer player(*level, {.bannerPixels = banner, .checkPaint = false});
    GardenScript script({});
    HintFollower follower(script, garden());
    const PlaythroughResult result = playToEnd(follower, player, 900);
    // Added without stopping, so one run reports every bad frame and the checks below still run.
    for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    // The test opened level 1, so 2 here means that finishing the garden moved the game on.
    EXPECT_EQ(LEVELNO, 2);
    // Every step a hint is shown for.
    EXPECT_EQ(follower.stepsFollowed(),
              (std::set<int>{1,  2,  6,  7,  10, 11, 13, 14, 16, 17, 19, 20, 23, 24, 27, 29, 34, 35, 39,
                             40, 44, 45, 47, 48, 50, 51, 55, 56, 60, 61, 65, 66, 70, 71, 74, 76, 78}));
    EXPECT_EQ(result.hintsAstray, std::vector<std::string>{});
    EXPECT_EQ(result.refusals, 0) << player.lastRefusal();
    std::printf("[ garden ] hints followed with a %d px banner: %.1f s of play\n", banner,
                result.gameSeconds);
}

// The value 0 reads as false and names the run NoBanner; any other value gets the one other name,
// so a second banner height would need its own, as test names must differ.
INSTANTIATE_TEST_SUITE_P(Garden, GardenHints, ::testing::Values(0, 90), [](const auto& info) {
    return info.param ? std::string("BannerOnFullHd") : std::string("NoBanner");
});

}  // namespace
