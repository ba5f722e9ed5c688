// The bathroom played through by the test player with the real assets: with
// no banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go
// of every tool early once.

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/bathroom_script.h"
#include "support/game_environment.h"
#include "support/playthrough.h"

namespace {

using namespace testplay;

constexpr double kTimeLimit = 900;

struct Case {
    const char* name;
    engine::Size frame;
    int banner;
    bool letGoEarly;
};

class BathroomPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(BathroomPlaythrough, ReachesTheBetweenLevelsScreen) {
    const Case& c = GetParam();
    GameEnvironment env({.framePixels = c.frame,
                         .bannerPixels = c.banner,
                         .iconAdLoaded = true,
                         .assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 7;
    ASSERT_TRUE(openLevel(7));
    bath_room_cleaning* bathroom = BathroomScript::level();
    ASSERT_NE(bathroom, nullptr);
    TouchPlayer player(*bathroom, {.bannerPixels = c.banner, .checkPaint = true});
    BathroomScript script({.letGoEarly = c.letGoEarly});
    engine::SceneManager::instance().stepFrame();
    if (c.banner > 0) {
        EXPECT_FLOAT_EQ(bathroom->scaleY(), 1 - float(c.banner) / c.frame.height);
    } else {
        EXPECT_EQ(bathroom->scaleY(), 1);
    }

    const PlaythroughResult result = playToEnd(script, player, kTimeLimit);

    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_EQ(LEVELNO, 8);
    if (c.letGoEarly) {
        // Every one of the fourteen tools, the things on the floor counted as one.
        EXPECT_EQ(script.lettingGo(), 14);
    }
    EXPECT_TRUE(result.hintsAstray.empty()) << result.hintsAstray.front();
    EXPECT_EQ(result.refusals, 0) << player.lastRefusal();
    for (const std::string& problem : env.problems()) ADD_FAILURE() << problem;
    std::printf("[ bathroom ] %s: %.1f s of play\n", c.name, result.gameSeconds);
}

INSTANTIATE_TEST_SUITE_P(Bathroom, BathroomPlaythrough,
                         ::testing::Values(Case{"NoBanner", {1024, 768}, 0, false},
                                           Case{"BannerOnFullHd", {1920, 1080}, 90, false},
                                           Case{"LettingGoEarly", {1024, 768}, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
