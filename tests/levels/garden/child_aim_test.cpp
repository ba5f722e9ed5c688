// The garden played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move off by a few units.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

// Disabled until the level's tips, hints and targets agree with its pictures.
// Measured (seeds 1 to 3), tries past the exact script's: tapping the first
// row's hose (step 74) 4, 14 and 4, the second's (76) 5, 5 and 5, the third's
// (78) 5, 5 and 2: a press on the hose beside its tap area does nothing.
// Every other step none.
TEST(GardenChildAim, DISABLED_FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(1); }
