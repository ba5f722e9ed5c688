#pragma once

// The hint hand: a hand sprite that shows the child the next gesture. A drag
// hint travels from the tool to its target and comes back; a tap hint bobs,
// blinks or pulses over the thing to tap. A pick-up or a tap puts it away.
//
// The motions are plain action values, so a level builds each hint from its
// own points and times and runs it on its own hand.

#include <initializer_list>
#include <span>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace common {

using engine::Vec2;

// One stretch of a hint's way: a move to `to` taking `seconds`.
struct HintLeg {
    Vec2 to;
    float seconds;
};

// Shows the hand, then moves it along the legs, for ever. With a last leg that
// ends where the hand started, it goes to and fro (a bob, or a drag there and
// back).
engine::Repeat hintLoop(std::initializer_list<HintLeg> legs);

// Shows the hand, moves it along the legs, hides it and takes it back to
// `start` unseen in `backSeconds`, for ever: a drag that starts over.
engine::Repeat hintSweep(Vec2 start, std::initializer_list<HintLeg> legs, float backSeconds);
engine::Repeat hintSweep(Vec2 start, std::span<const HintLeg> legs, float backSeconds);

// A drag that rests at both ends: the hand waits `restSeconds` at `from`,
// moves to `to` in `dragSeconds`, waits again, hides, goes back to `from`
// unseen in `backSeconds` and shows after a last rest, for ever.
engine::Repeat hintRestingDrag(Vec2 from, Vec2 to, float dragSeconds, float restSeconds, float backSeconds);

// Shows the hand for `shownSeconds`, then hides it for `hiddenSeconds`, for ever.
engine::Repeat hintBlink(float shownSeconds, float hiddenSeconds);

// A tap: the hand shows at `lifted`, comes down onto `pressed` in 0.2 s, rests
// there 0.1 s, lifts again in 0.2 s and hides for 0.5 s, for ever.
engine::Repeat hintTapPress(Vec2 lifted, Vec2 pressed);

// The start every hint shares: whatever the hand was doing stops and it shows.
void restartHint(engine::Node& hand);

// A pick or a tap: the hand stops and hides.
void dismissHint(engine::Node& hand);

// The hint hand picture, one drawing under every name the levels load it by:
// a glove pointing up, kHandSize units, with its fingertip kHandFingertip from
// the picture's centre (unturned and unscaled, y up). A level that turns or
// scales its hand still places it by this one point.
inline constexpr Vec2 kHandSize{96, 128};
inline constexpr Vec2 kHandFingertip{0, 58};

// Where a hand picture must stand so that its fingertip is at `fingertip`:
// `tip` is the fingertip's place from the picture's centre, unturned and
// unscaled; the picture is turned by `rotation` degrees (clockwise) and scaled
// by `scale`. A hint that shows where the finger goes is placed by this.
Vec2 handPlaceFor(Vec2 fingertip, Vec2 tip, float rotation, float scale);

// The hand that points down (the classroom's, the science lab's). Their hint
// places are given where their first hand picture stood, turned a quarter
// so that its fingertip was 72 below that place; this hand, turned 180,
// rests its own fingertip on that same point.
inline constexpr float kDownHandTurn = 180;
inline constexpr Vec2 kFingertipBelowOldPlace{0, -72};
// Where the hand's picture stands (a design point) for a hint place.
Vec2 downHandPlace(Vec2 hintPlace);
// The hint place whose fingertip is at the design point `fingertip`.
constexpr Vec2 hintPlaceOver(Vec2 fingertip) { return fingertip - kFingertipBelowOldPlace; }
// The hand, hidden, at z order `z` of the level's layer, until a hint shows it.
engine::Sprite& addDownHand(engine::Node& layer, int z);
// A drag from the hint place `from` to `to` in 1 s, hidden on the way back
// in 0.5 s, for ever, from a hand put at its start.
void showDownHandDrag(engine::Sprite& hand, Vec2 from, Vec2 to);
// A round that shows a tool's work over many spots: from the hint place
// `from`, on the tool at rest, after a rest there, to each spot in turn (the
// fingertip's design points `over`), rubbing `rubs` times to and fro by
// `swing` to each side there, and back to the tool; shown all the while.
// The tool's working end, not the finger, must be on a spot: `over` gives
// the fingertip where the working end covers it.
engine::Sequence downHandRound(Vec2 from, std::span<const Vec2> over, float swing, int rubs);

}  // namespace common
