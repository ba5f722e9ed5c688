// The science lab played through by the test player with the real assets: with no
// banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go of
// every tool early once.

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/playthrough.h"
#include "support/playthrough_checks.h"
#include "support/science_lab_script.h"

namespace {

using namespace testplay;

constexpr double kTimeLimit = 900;

struct Case {
    const char* name;
    engine::Size frame;
    int banner;
    bool letGoEarly;
};

class ScienceLabPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(ScienceLabPlaythrough, ReachesTheBetweenLevelsScreen) {
    const Case& c = GetParam();
    GameEnvironment env({.framePixels = c.frame, .bannerPixels = c.banner, .assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {.bannerPixels = c.banner, .checkPaint = true});
    ScienceLabScript script({.letGoEarly = c.letGoEarly});
    engine::SceneManager::instance().stepFrame();
    expectFitUnderBanner(*lab, c.frame, c.banner);

    const PlaythroughResult result = playToEnd(script, player, kTimeLimit);

    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_EQ(LEVELNO, 4);
    expectBetweenLevelsScreen();
    expectPlayedCleanly(result.hintsAstray, player, env);
    std::printf("[ science lab ] %s: %.1f s of play\n", c.name, result.gameSeconds);
}

INSTANTIATE_TEST_SUITE_P(ScienceLab, ScienceLabPlaythrough,
                         ::testing::Values(Case{"NoBanner", {1024, 768}, 0, false},
                                           Case{"BannerOnFullHd", {1920, 1080}, 90, false},
                                           Case{"LettingGoEarly", {1024, 768}, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
