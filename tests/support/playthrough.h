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
};

// Runs `script` with `player` until the level hands over or `limitSeconds`
// of game time have passed.
PlaythroughResult playToEnd(LevelScript& script, TouchPlayer& player, double limitSeconds);

}  // namespace testplay
