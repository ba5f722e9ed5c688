// The bus played through by the test player with the real assets: with no
// banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go of
// every tool early once.

#include "support/bus_script.h"
#include "support/level_playthrough.h"

namespace {

using namespace testplay;

class BusPlaythrough : public LevelPlaythrough {};

TEST_P(BusPlaythrough, ReachesTheBetweenLevelsScreen) {
    busView* bus = open<busView>(8);
    ASSERT_NE(bus, nullptr);
    BusScript script({.letGoEarly = playCase().letGoEarly});
    playThrough(script, 900);
}

INSTANTIATE_TEST_SUITE_P(Bus, BusPlaythrough, ::testing::ValuesIn(usualPlaythroughs()), playthroughName);

}  // namespace
