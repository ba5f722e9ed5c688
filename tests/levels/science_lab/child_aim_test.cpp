// The science lab played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(ScienceLabChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(3); }

// Copying the hint hand. Copied, the hints of the extinguisher, the burnt things, the spray, the wiper and
// the wires show less than their steps need (<build>/aim/science_lab-copied.txt says what each shows): the
// script's aim plays those.
TEST(ScienceLabChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(3, {"step 0", "step 3", "step 4", "step 6", "step 14"});
}
