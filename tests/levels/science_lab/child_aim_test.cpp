// The science lab played through with a child's aim: presses anywhere on what it
// takes, its tools worked by their drawn tips, every move a few units off.

#include <gtest/gtest.h>

#include "support/child_aim_play.h"

TEST(ScienceLabChildAim, FinishesWithAtMostThreeTriesAStep) { testplay::expectChildAimFinishes(3); }

// Copying the hint hand: every hint, copied, does its step. The rubbing tools' hints go round every fire
// and spill, and the burnt things' and the wires' come back for each one left
// (<build>/aim/science_lab-copied.txt gives what each step took).
TEST(ScienceLabChildAim, FinishesCopyingTheHints) { testplay::expectHintsCopied(3); }
