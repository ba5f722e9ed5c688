// The garden played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(GardenChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(1); }

// Copying the hint hand. Copied, the hints of sawing, the loads' and the pipes' carries, digging, taking the
// first flower and refilling show less than their steps need (<build>/aim/garden-copied.txt says what each
// shows): the script's aim plays those. The carries and the sawing miss by a few units, so which of them
// miss depends on the seed.
TEST(GardenChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(1, {"step 2", "step 11", "step 14", "step 17", "step 24", "step 29",
                                    "step 35", "step 61", "step 66", "step 71"});
}
