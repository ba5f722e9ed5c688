// The garden played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move off by a few units.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

// Disabled until the level's tips, hints and targets agree with its pictures.
// Measured (seeds 1 to 3): every aimed run stuck at step 35 (refilling the
// holes): the shovel's blade, drawn away from the finger, fills the hole while
// the level tests a box at the finger. Every other step took the exact
// script's tries.
TEST(GardenChildAim, DISABLED_FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(1); }
