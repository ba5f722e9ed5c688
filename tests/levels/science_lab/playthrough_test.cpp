// The science lab played through by the test player with the real assets: with
// no banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go
// of every tool early once.

#include "support/level_playthrough.h"
#include "support/science_lab_script.h"

namespace {

using namespace testplay;

class ScienceLabPlaythrough : public LevelPlaythrough {};

TEST_P(ScienceLabPlaythrough, ReachesTheBetweenLevelsScreen) {
    ScienceLab_View* lab = open<ScienceLab_View>(3);
    ASSERT_NE(lab, nullptr);
    ScienceLabScript script({.letGoEarly = playCase().letGoEarly});
    playThrough(script, 900);
}

INSTANTIATE_TEST_SUITE_P(ScienceLab, ScienceLabPlaythrough, ::testing::ValuesIn(usualPlaythroughs()),
                         playthroughName);

}  // namespace
