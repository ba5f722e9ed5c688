// The piano room played through by the test player with the real assets: with
// no banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go
// of every tool early once. Its Next leads on to the bathroom.

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/piano_script.h"
#include "support/playthrough.h"
#include "support/playthrough_checks.h"

namespace {

using namespace testplay;

constexpr double kTimeLimit = 600;

struct Case {
    const char* name;
    engine::Size frame;
    int banner;
    bool letGoEarly;
};

class PianoPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(PianoPlaythrough, ReachesTheBetweenLevelsScreenAndLeadsToTheBathroom) {
    const Case& c = GetParam();
    GameEnvironment env({.framePixels = c.frame, .bannerPixels = c.banner, .assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 6;
    ASSERT_TRUE(openLevel(6));
    Piano_View* piano = PianoScript::level();
    ASSERT_NE(piano, nullptr);
    TouchPlayer player(*piano, {.bannerPixels = c.banner, .checkPaint = true});
    PianoScript script({.letGoEarly = c.letGoEarly});
    engine::SceneManager::instance().stepFrame();
    expectFitUnderBanner(*piano, c.frame, c.banner);

    const PlaythroughResult result = playToEnd(script, player, kTimeLimit);

    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_EQ(LEVELNO, 7);
    expectBetweenLevelsScreen();
    expectPlayedCleanly(result.hintsAstray, player, env);
    std::printf("[ piano ] %s: %.1f s of play\n", c.name, result.gameSeconds);
}

INSTANTIATE_TEST_SUITE_P(Piano, PianoPlaythrough,
                         ::testing::Values(Case{"NoBanner", {1024, 768}, 0, false},
                                           Case{"BannerOnFullHd", {1920, 1080}, 90, false},
                                           Case{"LettingGoEarly", {1024, 768}, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
