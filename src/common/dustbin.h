#pragma once

// Things the child drags, one by one and in any order, onto a dustbin's
// front: a thing that touches the front jumps in; one let go of elsewhere
// glides back to where it lay. What a level times around it (its sounds,
// its sparkles, its praise, what comes next) stays the level's: each call
// here does the shared part and hands the thing's index back.

#include <functional>
#include <span>

#include "common/design_frame.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace common {

// Where each thing to bin is; all are AllBinned once the last is in.
enum class Carried : int { InPlace = 0, InHand = 1, Binned = 2, AllBinned = 3 };

// A level's things to bin, by its own arrays.
struct BinChore {
    std::span<engine::Sprite* const> things;
    std::span<Carried> flags;
    // Where each thing is held from the finger while carried, set at the
    // pick; empty where a thing hangs from the finger by its anchor.
    std::span<Vec2> grips;
    int heldZ = 0;  // the thing in hand's z order; the others go to 0
    // Whether the thing taken is raised before the others are lowered, or
    // all are set in their order. Either way the taken one is drawn on top
    // while held; once the level lowers it again, it sorts among the others
    // by when its order was set: under them all when raised first, else in
    // its own place.
    bool raiseFirst = false;
};

// Takes every thing in place that `point` is on (things that overlap there
// are all taken at once): it is in hand, stops whatever moved it, is drawn
// over the others and clicks; then `taken(index)`.
void takeToBin(const BinChore& chore, Vec2 point, const std::function<void(int)>& taken);

// Moves every thing in hand with the finger; one whose box then touches
// `binFront` is Binned and `binned(index)` throws it in.
void carryToBin(const BinChore& chore, Vec2 point, const engine::Node& binFront,
                const std::function<void(int)>& binned);

// Once every thing is Binned, marks them all AllBinned and is true.
bool allBinnedNow(std::span<Carried> flags);

// Every thing in hand goes back in place: the drop cue, a 0.5 s glide to
// `rest(index)` (a design point), then `released(index)`.
void letGoOfBin(const BinChore& chore, const std::function<Vec2(int)>& rest,
                const std::function<void(int)>& released);

// A thing's jump into the bin, in 1 s, to `landing` (placed), `height` high.
engine::JumpTo jumpIntoBin(Vec2 landing, float height);

// The bin's shake as a thing lands: after 1 s, 5 degrees each way and back.
engine::Sequence binShake();

// The bin and its things leave, 1 s after the last is in: a 1 s move by
// `by` that draws back before it goes.
engine::Sequence binLeaves(Vec2 by);

// What follows a thing thrown into the bin, timed on `level` by its own
// timers: the throw's cue at 0.5 s; at 1 s the clatter, the bin's shake, the
// reward step and the bin's sparkle; the thing's own hint sparkles stop;
// and, once it has landed, the hint shows the next thing.
template <class Level>
void timeTheThrow(Level& level, engine::Node& binBack, engine::Node& binFront,
                  void (Level::*thingsSparkle)(float)) {
    level.scheduleOnce(&Level::ThrowTrash_Sound, 0.5f);
    level.scheduleOnce(&Level::Dustbin_Sound, 1);
    binBack.run(binShake());
    binFront.run(binShake());
    level.scheduleOnce(&Level::Etc_Method, 1);
    level.scheduleOnce(&Level::Dustbin_Particle, 1);
    level.unschedule(thingsSparkle);
    level.scheduleOnce(&Level::hintNextThing, 1);
}

// The pulse of a thing waiting to be binned: up to `grown` and back to
// `rest`, a second a beat.
engine::Repeat thingPulse(float rest, float grown);

}  // namespace common
