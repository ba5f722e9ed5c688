// The toy repair played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(ToyRepairChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(4); }

// Copying the hint hand. Copied, the hints of the towels, the cracked key, the new key, the cracked label,
// the sticker, the phone's cream and the cotton show less than their steps need
// (<build>/aim/toy_repair-copied.txt says what each shows): the script's aim plays those.
TEST(ToyRepairChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(
        4, {"ball stage 2", "phone stage 2", "phone stage 7", "phone stage 10", "phone stage 13",
            "phone stage 16", "phone stage 20", "teddy stage 4", "teddy stage 15"});
}
