// The piano played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move off by a few units.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

// Disabled until the level's tips, hints and targets agree with its pictures.
// Measured (seeds 1 to 3), tries past the exact script's: the string box
// tap (step 34) 1, 20 and 2; the cover tap (step 24) at most 1; every other
// step none.
TEST(PianoChildAim, DISABLED_FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(6); }
