// The bus played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BusChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(8); }

// Copying the hint hand. Copied, the hints of the oil can, the glass piece, the welder, the old wire and the
// screwdriver (four times) show less than their steps need (<build>/aim/bus-copied.txt says what each shows):
// the script's aim plays those.
TEST(BusChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(
        8, {"step 3", "step 34", "step 45", "step 51", "step 54", "step 64", "step 85", "step 97"});
}
