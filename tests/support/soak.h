#pragma once

// The restless child: a level played with the script mixed with seeded
// random taps, drags, early releases, double taps, pauses, visits to the
// background, second fingers, two-second stalls, lost focus and exit popups
// answered with No; then the script alone must still finish the level.

#include <cstdint>
#include <string>

namespace testplay {

struct SoakResult {
    std::uint32_t seed = 0;
    bool finished = false;
    std::string stuckAt;  // where the level was when the time ran out
    double gameSeconds = 0;
    int toolsReturned = 0;  // times the level went back a step (a tool let go, a dig or refill ending)
    int exitPopups = 0;     // exit popups answered No
};

struct SoakOptions {
    int level = 1;
    std::string assetFolder;      // empty: next to the program
    double restlessSeconds = 90;  // game time of mixed play before the script goes on alone
    double limitSeconds = 900;    // game time after which a level counts as stuck
};

// One run, from the level's opening; draws and decodes nothing. Odd seeds
// play on a 1920 x 1080 screen under a 90-pixel banner.
SoakResult soakRun(std::uint32_t seed, const SoakOptions& options);

}  // namespace testplay
