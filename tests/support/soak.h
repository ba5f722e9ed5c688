#pragma once

// The restless child: a level played from its opening to Next by the script,
// with a burst of seeded random moves at every step it comes to, in every
// scene, and now and then one in the middle of a step: taps, drags, early
// releases, double taps, pauses, visits to the background, second fingers,
// two-second stalls, lost focus and exit popups answered with No, and moves
// aimed at races (a tool taken while it slides, taken again a frame or two
// after it was let go, a second tap on what was just tapped, a tap where two
// things touch). The checks of every frame watch the whole run. A run is
// finished once the between-levels screen runs, unpaused, with no popup up
// and the next level's number set.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace testplay {

struct SoakResult {
    std::uint32_t seed = 0;
    bool finished = false;
    std::string stuckAt;  // where the level was when the time ran out
    double gameSeconds = 0;
    double longestStall = 0;  // the most game time between two steps first come to
    int toolsReturned = 0;    // times the level went back a step (a tool let go, a dig or refill ending)
    int exitPopups = 0;       // exit popups answered No
    std::set<std::string> restlessAt;        // the steps random moves came at
    std::vector<std::string> frameFailures;  // what the checks of every frame found
    // With the hints copied: the steps a copied hint moved on, and those it could not do.
    std::set<std::string> copiedAt;
    std::set<std::string> shortAt;
};

struct SoakOptions {
    int level = 1;
    std::string assetFolder;  // empty: next to the program
    // A level counts as stuck once it has come to no step it had not been at
    // before for `stallSeconds` of game time, or has run `ceilingSeconds`.
    // (The child lets go of a tool again and again, so a long chore can take
    // many minutes, but each time it comes back the work done stays.)
    double stallSeconds = 1200;
    double ceilingSeconds = 6000;
    // The script plays with a child's aim drawn from the seed
    // (support/child_aim.h); the pictures are decoded for it.
    bool childAim = false;
    // And its drags and rubs copy the hint hand (support/child_aim.h).
    bool copyHints = false;
};

// One run, from the level's opening; draws and decodes nothing. Odd seeds
// play on a 1920 x 1080 screen under a 90-pixel banner.
SoakResult soakRun(std::uint32_t seed, const SoakOptions& options);

}  // namespace testplay
