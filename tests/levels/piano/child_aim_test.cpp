// The piano played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(PianoChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(6); }

// Copying the hint hand: every step is done by copying it (<build>/aim/piano-copied.txt says what each
// hint shows).
TEST(PianoChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(6, {}); }
