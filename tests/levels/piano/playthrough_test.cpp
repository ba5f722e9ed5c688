// The piano room played through by the test player with the real assets: with
// no banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go
// of every tool early once. Its Next leads on to the bathroom.

#include "support/level_playthrough.h"
#include "support/piano_script.h"

namespace {

using namespace testplay;

class PianoPlaythrough : public LevelPlaythrough {};

TEST_P(PianoPlaythrough, ReachesTheBetweenLevelsScreenAndLeadsToTheBathroom) {
    Piano_View* piano = open<Piano_View>(6);
    ASSERT_NE(piano, nullptr);
    PianoScript script({.letGoEarly = playCase().letGoEarly});
    playThrough(script, 600);
}

INSTANTIATE_TEST_SUITE_P(Piano, PianoPlaythrough, ::testing::ValuesIn(usualPlaythroughs()), playthroughName);

}  // namespace
