#pragma once

// Plays a level from its opening to the between-levels screen with the test
// player alone, and says how it went.

#include <cstdint>
#include <string>
#include <vector>

#include "support/level_script.h"
#include "support/touch_player.h"

namespace testplay {

struct PlaythroughResult {
    bool finished = false;
    std::string stuckAt;  // where the level was when the time ran out
    double gameSeconds = 0;
    std::vector<std::string> hintsAstray;
    int refusals = 0;
    // What the checks of every frame found (support/frame_checks.h).
    std::vector<std::string> frameFailures;
};

// Whether the between-levels screen runs.
bool handedOver();

// Runs `script` with `player` until the level hands over or `limitSeconds`
// of game time have passed, with the checks of every frame watching; `run`
// names the play in their failures.
PlaythroughResult playToEnd(LevelScript& script, TouchPlayer& player, double limitSeconds,
                            const std::string& run = "a playthrough");

// The level's name by its number ("garden", ...), as its folder is named.
std::string levelName(int level);

// Lets a frame pass and says what keeps the level `level` from having handed
// over as it should (empty when nothing does): the between-levels screen
// runs, the game is not paused, no popup is up and the next level's number
// is set. Whoever tapped Next, the script or the restless child.
std::string handOverProblem(const LevelScript& script, int level);

}  // namespace testplay
