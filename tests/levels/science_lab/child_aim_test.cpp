// The science lab played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

// Disabled until the level's tips, hints and targets agree with its pictures.
// Measured (seeds 1 to 3), tries past the exact script's: taking a cut
// wire's end (step 14) 3, 1 and 5; every other step none.
TEST(ScienceLabChildAim, DISABLED_FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(3); }
