// The bread and jam level played through both its scenes by the test player
// with the real assets: with no banner, under a 90-pixel banner on a
// 1920 x 1080 screen, and letting go of every tool early once; each run picks
// another of the three jams.

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "support/bread_jam_script.h"
#include "support/game_environment.h"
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
    int jam;
};

class BreadJamPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(BreadJamPlaythrough, ReachesTheBetweenLevelsScreen) {
    const Case& c = GetParam();
    GameEnvironment env({.framePixels = c.frame, .bannerPixels = c.banner, .assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 5;
    ASSERT_TRUE(openLevel(5));
    Bread_Jam_View* table = BreadJamScript::table();
    ASSERT_NE(table, nullptr);
    TouchPlayer player(*table, {.bannerPixels = c.banner, .checkPaint = true});
    BreadJamScript script({.letGoEarly = c.letGoEarly}, c.jam);
    engine::SceneManager::instance().stepFrame();
    expectFitUnderBanner(*table, c.frame, c.banner);

    // The jam on the slice, read when the sandwich is done.
    std::string jamOnSlice;
    auto& manager = engine::SceneManager::instance();
    const double start = manager.time();
    while (!script.finished() && manager.time() - start < kTimeLimit) {
        script.act(player);
        if (const bread_jam_view2* sandwich = BreadJamScript::sandwich();
            sandwich && sandwich->step() == bread_jam_view2::Step::Finished) {
            jamOnSlice = sandwich->plate().jam->texture()->name();
            EXPECT_EQ(sandwich->plate().jam->opacity(), 255);
            EXPECT_EQ(sandwich->plate().butter->opacity(), 255);
            EXPECT_EQ(sandwich->plate().face->opacity(), 255);
        }
    }
    manager.stepFrame();

    EXPECT_TRUE(script.finished()) << "stuck at " << script.where();
    EXPECT_EQ(LEVELNO, 6);
    EXPECT_EQ(jamOnSlice, "chocolate_on_bread" + std::to_string(c.jam) + ".png");
    expectBetweenLevelsScreen();
    expectPlayedCleanly(script.hintsAstray(), player, env);
    std::printf("[ bread_jam ] %s: %.1f s of play\n", c.name, manager.time() - start);
}

INSTANTIATE_TEST_SUITE_P(BreadJam, BreadJamPlaythrough,
                         ::testing::Values(Case{"NoBanner", {1024, 768}, 0, false, 1},
                                           Case{"BannerOnFullHd", {1920, 1080}, 90, false, 2},
                                           Case{"LettingGoEarly", {1024, 768}, 0, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
