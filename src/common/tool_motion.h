#pragma once

// How tools come and go: a tool slides in from outside the frame to its rest
// place with the arrival cue, slides out with the departure cue when its work
// is done, and goes back to its rest place with the return cue when it is let
// go too early. The levels differ in times, easings and cues, so these build
// the moves and leave the numbers to the level.

#include <functional>
#include <string>

#include "engine/action.h"
#include "engine/node.h"

namespace common {

using engine::Vec2;

enum class Easing { None, BackOut, BackIn, BounceOut };

// A move to `to` in `seconds` with the easing, then `then` (if any).
engine::Sequence slideTo(Vec2 to, float seconds, Easing easing, std::function<void()> then = {});

// Plays a sound file once, at full volume.
void playOnce(const std::string& file);

// Plays `file` once after `seconds`, timed by an action on `runner` (the
// level's layer, as a rule), so that pausing the level holds the cue back too.
void playAfter(engine::Node& runner, float seconds, std::string file);

}  // namespace common
