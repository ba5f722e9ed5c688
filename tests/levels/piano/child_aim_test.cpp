// The piano played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(PianoChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(6); }

// Copying the hint hand. Copied, the hints of the broom, the blower (twice) and the towel show less than
// their steps need (<build>/aim/piano-copied.txt says what each shows): the script's aim plays those.
TEST(PianoChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(6, {"step 0", "step 2", "step 4", "step 8"});
}
