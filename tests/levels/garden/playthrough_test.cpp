// The garden played through by the test player with the real assets: with no
// banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go of
// every tool early once.

#include "support/garden_script.h"
#include "support/level_playthrough.h"

namespace {

using namespace testplay;

class GardenPlaythrough : public LevelPlaythrough {};

TEST_P(GardenPlaythrough, ReachesTheBetweenLevelsScreen) {
    Garden_Cleaning* garden = open<Garden_Cleaning>(1, /*iconAdLoaded=*/true);
    ASSERT_NE(garden, nullptr);
    // An icon ad is loaded; it is shown only over a banner of 21 pixels or more.
    EXPECT_EQ(garden->frame().iconAdFrame != nullptr, playCase().banner > 0);
    GardenScript script({.letGoEarly = playCase().letGoEarly});
    playThrough(script, 600);
}

INSTANTIATE_TEST_SUITE_P(Garden, GardenPlaythrough, ::testing::ValuesIn(usualPlaythroughs()),
                         playthroughName);

}  // namespace
