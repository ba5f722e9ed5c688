// The garden played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(GardenChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(1); }

// Copying the hint hand, every step gets done: each hint shows the whole
// gesture its step takes (<build>/aim/garden-copied.txt says what each shows).
TEST(GardenChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(1); }
