// The classroom played through by the test player with the real assets: with
// no banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting go
// of every tool early once.

#include "support/classroom_script.h"
#include "support/level_playthrough.h"

namespace {

using namespace testplay;

class ClassroomPlaythrough : public LevelPlaythrough {};

TEST_P(ClassroomPlaythrough, ReachesTheBetweenLevelsScreen) {
    Classroom_Cleaning* classroom = open<Classroom_Cleaning>(2);
    ASSERT_NE(classroom, nullptr);
    ClassroomScript script({.letGoEarly = playCase().letGoEarly});
    playThrough(script, 600);
}

INSTANTIATE_TEST_SUITE_P(Classroom, ClassroomPlaythrough, ::testing::ValuesIn(usualPlaythroughs()),
                         playthroughName);

}  // namespace
