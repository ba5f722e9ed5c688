// The classroom played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(ClassroomChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(2); }

// Copying the hint hand: every hint, copied, does its step. The vacuums', the spray's and the sponge's
// hints go round every spot, and the trash's and the old sheets' come back for each one left
// (<build>/aim/classroom-copied.txt gives what each step took).
TEST(ClassroomChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(2); }
