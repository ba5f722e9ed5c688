// Bread and jam played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BreadJamChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(5); }

// Copying the hint hand: every hint, copied, does its step, the crust knife's four cuts too (one step,
// each cut with its own hint).
TEST(BreadJamChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(5); }
