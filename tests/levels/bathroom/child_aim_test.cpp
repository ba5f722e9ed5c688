// The bathroom played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BathroomChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(7); }

// Copying the hint hand. Copied, the hints of the shelf, the tub's, basin's, faucet's and floor's tools show
// less than their steps need (<build>/aim/bathroom-copied.txt says what each shows): the script's aim plays
// those.
TEST(BathroomChildAim, FinishesCopyingTheHints) {
    testplay::expectHintsCopied(
        7, {"shelf 0, tub 50, basin 50, faucet 50, floor 50", "shelf 2, tub 3, basin 50, faucet 50, floor 50",
            "shelf 2, tub 7, basin 50, faucet 50, floor 50 (locked)",
            "shelf 2, tub 9, basin 50, faucet 50, floor 50 (locked)",
            "shelf 2, tub 15, basin 3, faucet 50, floor 50",
            "shelf 2, tub 15, basin 5, faucet 50, floor 50 (locked)",
            "shelf 2, tub 15, basin 100, faucet 4, floor 50",
            "shelf 2, tub 15, basin 100, faucet 8, floor 50 (locked)",
            "shelf 2, tub 15, basin 100, faucet 9, floor 1 (locked)",
            "shelf 2, tub 15, basin 100, faucet 9, floor 6 (locked)"});
}
