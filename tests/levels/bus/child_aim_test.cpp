// The bus played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(BusChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(8); }

// Copying the hint hand: every drag hint, copied, does its step, the welder's
// over all three spots and the screwdriver's on each screw in its turn
// (<build>/aim/bus-copied.txt says what each showed). The oil drops, glass
// pieces, old wire pieces and screws are done one drag each at one step
// number; each has its own hint, watched afresh.
TEST(BusChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(8); }
