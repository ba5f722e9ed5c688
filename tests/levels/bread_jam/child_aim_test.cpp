// Bread and jam played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BreadJamChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(5); }

// Copying the hint hand. The crust knife's step is left to the script's aim: the four cuts are one
// step, and each cut's hint shows its own crust, but the copy copies the first cut's showing for all four,
// pressing again on the knife's place at once while the knife is still on its way back. No one way can
// start all four cuts: with the knife level, its box 64 high, the first and second cuts' targets (100
// high) stand 216 apart, one above the other. Every other hint, copied, does its step.
TEST(BreadJamChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(5, {"sandwich step 8"}); }
