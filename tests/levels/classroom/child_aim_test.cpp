// The classroom played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(ClassroomChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(2); }

// Copying the hint hand. Copied, the hints of the trash, the floor and wall vacuuming, the spray, the sponge,
// scrubbing and the old sheets show less than their steps need (<build>/aim/classroom-copied.txt says what
// each shows): the script's aim plays those.
TEST(ClassroomChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(2, {"step 0", "step 2", "step 3", "step 8", "step 10", "step 11", "step 27"});
}
