// The bus played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BusChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(8); }
