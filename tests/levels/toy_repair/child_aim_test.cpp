// The toy repair played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(ToyRepairChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(4); }

// Copying the hint hand: every step's hint, copied, does it
// (<build>/aim/toy_repair-copied.txt says what each shows).
TEST(ToyRepairChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(4, {}); }
