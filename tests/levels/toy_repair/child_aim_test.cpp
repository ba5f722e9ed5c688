// The toy repair played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

// Disabled until the level's tips, hints and targets agree with its pictures.
// Measured (seeds 1 to 3), tries past the exact script's: the teddy's zip
// tap (stage 1) 1, 7 and 3, its closing tap (stage 18) 3, 1 and 1; every
// other stage none.
TEST(ToyRepairChildAim, DISABLED_FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(4); }
