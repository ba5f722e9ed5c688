// The level played from its opening to the between-levels screen, by touch
// alone, with the real pictures and sounds.
#include "support/playthrough.h"
#include "bus_player.h"
#include "shell/game_state.h"
#include "support/bus_script.h"

namespace bus_test {
namespace {

TEST_F(BusTest, PlaysThroughWithoutABanner) {
    openLevel(0);
    ASSERT_TRUE(playToEnd(false)) << "stuck at step " << (level() ? level()->step() : -1);
    EXPECT_EQ(LEVELNO, 9);
    EXPECT_EQ(missingFiles(), std::vector<std::string>{});
}

TEST_F(BusTest, PlaysThroughUnderANinetyPixelBanner) {
    openLevel(90, 1920, 1080);
    step(1.1);
    ASSERT_LT(level()->scaleY(), 1.0f);
    ASSERT_TRUE(playToEnd(false)) << "stuck at step " << (level() ? level()->step() : -1);
    EXPECT_EQ(missingFiles(), std::vector<std::string>{});
}

TEST_F(BusTest, PlaysThroughAfterLettingGoOfEveryToolEarly) {
    openLevel(0);
    ASSERT_TRUE(playToEnd(true)) << "stuck at step " << (level() ? level()->step() : -1);
    EXPECT_GT(letGoDone_.size(), 30u);
    EXPECT_EQ(missingFiles(), std::vector<std::string>{});
}

// The shared test player with the bus's script: it picks only where a thing
// paints, and every tap hint points at the part to tap.
TEST_F(BusTest, TheTestPlayerFinishesItWhereTheHintsPoint) {
    for (int banner : {0, 90}) {
        openLevel(banner);
        testplay::BusScript script({.letGoEarly = banner == 90});
        testplay::TouchPlayer player(*level(), {.bannerPixels = banner, .checkPaint = true});
        const testplay::PlaythroughResult result = testplay::playToEnd(script, player, 900);
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_EQ(result.refusals, 0) << player.lastRefusal();
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace bus_test
