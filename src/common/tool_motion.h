#pragma once

// How tools come and go: a tool slides in from outside the frame to its rest
// place with the arrival cue, slides out with the departure cue when its work
// is done, and goes back to its rest place with the return cue when it is let
// go too early. The levels differ in times, easings and cues, so these build
// the moves and leave the numbers to the level.

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace common {

using engine::Vec2;

enum class Easing { None, BackOut, BackIn, BounceOut };

// A move to `to` in `seconds` with the easing, then `then` (if any).
engine::Sequence slideTo(Vec2 to, float seconds, Easing easing, std::function<void()> then = {});

// The finger takes a tool. The tool may still be on its way: sliding in,
// going back after an early release, or leaving. The pick takes it from
// wherever that move has it now and stops everything that runs on it: the
// move, and what the move would do at its end (hide it, show it again at
// rest, call back a hint), so that from the finger's first move only the
// finger places the tool and nothing hides it or sends it home while it is
// held. `parts` are the tool and every picture that moves with it. What a
// level needs done at the end of a stopped move (a step set, a hint shown)
// it does at the pick itself.
void takeInHand(std::initializer_list<engine::Node*> parts);

// The same for a tool drawn by two pictures, one at rest and one in hand.
// The in-hand picture takes over where the tool is seen now: where it is
// itself when it is still on its way back, else at the rest picture. The
// rest picture hides and waits at `restPlace`, so that the tool shows again
// where the child will look for it when it is let go, however early in its
// arrival it was taken.
void takeInHand(engine::Sprite& atRest, engine::Sprite& inHand, Vec2 restPlace);

// A tool let go of goes home: its in-hand picture makes `way` and hides, and
// its rest picture (if any) shows again as the in-hand picture gets there.
// It is one sequence on the in-hand picture, so that a pick on the way home
// (takeInHand on the in-hand picture) stops all of it, the rest picture's
// coming back included, while a slide that still brings the rest picture to
// its place goes on.
void sendHome(engine::Sprite& inHand, const engine::Action& way, engine::Sprite* atRest);

// Plays a sound file once, at full volume.
void playOnce(const std::string& file);

// Plays `file` once after `seconds`, timed by an action on `runner` (the
// level's layer, as a rule), so that pausing the level holds the cue back too.
void playAfter(engine::Node& runner, float seconds, std::string file);

}  // namespace common
