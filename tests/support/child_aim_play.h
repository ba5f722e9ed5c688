#pragma once

// A level played from its opening to Next by its script with a child's aim
// (support/child_aim.h), and the tries each step took, beside the exact
// script's. Every level's child_aim_test.cpp is one call of
// `expectChildAimFinishes`.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/child_aim.h"
#include "support/playthrough.h"

namespace testplay {

struct AimRun {
    std::uint32_t seed = 0;  // 0: the exact script's own aim
    PlaythroughResult result;
    TryCount tries;
    std::map<std::string, ChildAim::ToolMoves> toolMoves;  // the aim's moves with each tool in hand
    std::map<std::string, int> dropsMoved;                 // drops it let go on a place's picture, per step
    bool copiedHints = false;
    std::map<std::string, HintCopy::StepCopy> copies;  // what copying the hints did, per step
};

struct AimOptions {
    // Drags and rubs copy the hint hand (`HintCopy`), but at the steps
    // left to the script's aim.
    bool copyHints = false;
    std::set<std::string> leftToTheScript;
};

// Plays level `number` with its script on a 1024 x 768 frame, with a
// child's aim drawn from `seed` (0: the exact aim), within `limitSeconds`
// of game time.
AimRun playWithAim(int number, std::uint32_t seed, double limitSeconds, const AimOptions& options = {});

// A step's tries past what the exact script took there: the gestures a
// child wasted.
int extraTries(const AimRun& exact, const AimRun& aimed, const std::string& step);

// The table of a level's tries: a row a step, the exact script's and each
// aimed run's, and under it whether each run finished.
std::string triesTable(int number, const AimRun& exact, const std::vector<AimRun>& aimed);

// Plays level `number` once exactly and once for each seed with a child's
// aim, prints the table of tries and writes it to <build>/aim/<level>.txt,
// and expects every run to finish cleanly with no step taking more than
// `mostExtraTries` tries past the exact script's.
void expectChildAimFinishes(int number, const std::vector<std::uint32_t>& seeds = {1, 2, 3},
                            int mostExtraTries = 3, double limitSeconds = 1500);

// The same with the hints copied: the table, written to
// <build>/aim/<level>-copied.txt, gives each step's tries and what copying
// did there, and the steps whose hint, copied, could not do them. Every run
// must finish with no step past `mostExtraTries`, and no hint may be short
// but at the steps in `leftToTheScript`, which the script's aim plays.
void expectHintsCopied(int number, const std::set<std::string>& leftToTheScript = {},
                       const std::vector<std::uint32_t>& seeds = {1, 2, 3}, int mostExtraTries = 3,
                       double limitSeconds = 1500);

}  // namespace testplay
