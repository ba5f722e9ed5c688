// The bathroom played through by the test player with the real assets: with no
// banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go of
// every tool early once.

#include "support/bathroom_script.h"
#include "support/level_playthrough.h"

namespace {

using namespace testplay;

class BathroomPlaythrough : public LevelPlaythrough {};

TEST_P(BathroomPlaythrough, ReachesTheBetweenLevelsScreen) {
    bath_room_cleaning* bathroom = open<bath_room_cleaning>(7, /*iconAdLoaded=*/true);
    ASSERT_NE(bathroom, nullptr);
    BathroomScript script({.letGoEarly = playCase().letGoEarly});
    playThrough(script, 900);
    if (playCase().letGoEarly) {
        // The script let go once of every one of the fourteen tools, the
        // things on the floor counted as one...
        ASSERT_EQ(script.lettingGo(), 14);
        // ...and the level sent each back with its return cue: 14, and one
        // more from the sponge, which goes home with that cue when its work
        // is done.
        EXPECT_EQ(env().audio().started("return_tool.mp3"), 14 + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bathroom, BathroomPlaythrough, ::testing::ValuesIn(usualPlaythroughs()),
                         playthroughName);

}  // namespace
