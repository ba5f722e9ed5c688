// Bread and jam played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BreadJamChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(5); }

// Copying the hint hand. Copied, the hints of the dust, the dish, and the crust, butter, jam and sauce knives
// show less than their steps need (<build>/aim/bread_jam-copied.txt says what each shows): the script's aim
// plays those.
TEST(BreadJamChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(5, {"sandwich step 8", "sandwich step 14", "sandwich step 26",
                                    "sandwich step 34", "table step 1", "table step 4"});
}
