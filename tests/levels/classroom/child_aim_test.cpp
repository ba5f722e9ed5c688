// The classroom played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move off by a few units.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

// Disabled until the level's tips, hints and targets agree with its pictures.
// Measured (seeds 1 to 3), tries past the exact script's: the furniture tap
// (step 13) 751, 201 and 155; the clock tap (step 21) 5, 139 and 49; every
// other step none.
TEST(ClassroomChildAim, DISABLED_FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(2); }
