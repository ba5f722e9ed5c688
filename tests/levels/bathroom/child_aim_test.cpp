// The bathroom played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BathroomChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(7); }

// Copying the hint hand does every step: each drag hint comes back for the
// next thing, spot or crack, and a tool that rubs is shown rubbing over every
// place still to do (<build>/aim/bathroom-copied.txt gives what each shows).
TEST(BathroomChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(7, {}); }
