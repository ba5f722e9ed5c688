/*
 * Builds endless action loops for a hint hand and works out where the hand must stand for its
 * fingertip to touch a spot. The loops use their points as given, so callers pass points placed
 * already. The down hand's functions reckon in design units and apply the frame's rule last.
 */
#include "common/hint_hand.h"

#include <cmath>
#include <numbers>

#include "common/design_frame.h"

namespace common {

namespace {

engine::Sequence legsOf(std::span<const HintLeg> legs) {
    engine::Sequence way;
    for (const HintLeg& leg : legs) way.add(engine::moveTo(leg.seconds, leg.to));
    return way;
}

}  // namespace

// There is no return leg: unless the last leg ends at the starting place, the next pass sets out
// from elsewhere.
engine::Repeat hintLoop(std::initializer_list<HintLeg> legs) {
    return engine::repeatForever(
        engine::sequence(engine::show(), legsOf(std::span<const HintLeg>(legs.begin(), legs.size()))));
}

engine::Repeat hintSweep(Vec2 start, std::initializer_list<HintLeg> legs, float backSeconds) {
    return hintSweep(start, std::span<const HintLeg>(legs.begin(), legs.size()), backSeconds);
}

// The way back runs while the hand is hidden, so backSeconds is also the gap between two sweeps.
engine::Repeat hintSweep(Vec2 start, std::span<const HintLeg> legs, float backSeconds) {
    return engine::repeatForever(
        engine::sequence(engine::show(), legsOf(legs), engine::hide(), engine::moveTo(backSeconds, start)));
}

// The hand must already stand visible at `from`, since the first pass drags before it shows or
// places anything. With a 1 s drag, 0.5 s rests and 0.5 s back, a pass lasts 3 s, the last 1 s of
// it hidden.
engine::Repeat hintRestingDrag(Vec2 from, Vec2 to, float dragSeconds, float restSeconds, float backSeconds) {
    return engine::repeatForever(engine::sequence(
        engine::delay(restSeconds), engine::moveTo(dragSeconds, to), engine::delay(restSeconds),
        engine::hide(), engine::moveTo(backSeconds, from), engine::delay(restSeconds), engine::show()));
}

engine::Repeat hintBlink(float shownSeconds, float hiddenSeconds) {
    return engine::repeatForever(engine::sequence(engine::show(), engine::delay(shownSeconds), engine::hide(),
                                                  engine::delay(hiddenSeconds)));
}

engine::Repeat hintTapPress(Vec2 lifted, Vec2 pressed) {
    constexpr float kPressSeconds = 0.2f;
    constexpr float kHoldSeconds = 0.1f;
    constexpr float kHiddenSeconds = 0.5f;
    // One pass takes 0.2 + 0.1 + 0.2 + 0.5 = 1 s.
    return engine::repeatForever(engine::sequence(
        engine::show(), engine::moveTo(kPressSeconds, pressed), engine::delay(kHoldSeconds),
        engine::moveTo(kPressSeconds, lifted), engine::hide(), engine::delay(kHiddenSeconds)));
}

void restartHint(engine::Node& hand) {
    hand.stopAllActions();
    hand.setVisible(true);
}

void dismissHint(engine::Node& hand) {
    // A loop left running would show the hand again on its next pass.
    hand.stopAllActions();
    hand.setVisible(false);
}

// Turns the tip's offset from the hand's position clockwise by `rotation` degrees, scales it and
// steps back from the fingertip by it. A tip of (0, 10) at 90 degrees and scale 2 becomes (20, 0),
// so a fingertip at (100, 100) puts the hand at (80, 100).
Vec2 handPlaceFor(Vec2 fingertip, Vec2 tip, float rotation, float scale) {
    const float turn = rotation * std::numbers::pi_v<float> / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    const Vec2 turned{tip.x * c + tip.y * s, -tip.x * s + tip.y * c};
    return fingertip - turned * scale;
}

Vec2 downHandPlace(Vec2 hintPlace) {
    return handPlaceFor(hintPlace + kFingertipBelowOldPlace, kHandFingertip, kDownHandTurn, 1);
}

engine::Sprite& addDownHand(engine::Node& layer, int z) {
    // Where the levels' first hand waited, out of sight.
    constexpr Vec2 kWaiting{395.72f, 200.40f};
    engine::Sprite& hand = addSprite(layer, "HandIndicatork.png", kWaiting, z);
    // The same turn downHandPlace reckons with; if they differed, the fingertip would miss its
    // spot.
    hand.setRotation(kDownHandTurn);
    hand.setVisible(false);
    return hand;
}

void showDownHandDrag(engine::Sprite& hand, Vec2 from, Vec2 to) {
    const DesignFrame f = DesignFrame::current();
    // The sweep's first leg starts wherever the hand stands, so it is put at the start beforehand.
    hand.setPosition(f.at(downHandPlace(from)));
    hand.run(hintSweep(f.at(downHandPlace(from)), {{f.at(downHandPlace(to)), 1}}, 0.5f));
}

// A single round, not a loop, reckoned as if the hand starts at `from`. With 2 rubs a spot takes
// 0.1 + 4 x 0.2 + 0.1 = 1 s; the half swings cover half the way in half the time, so the rubbing
// keeps one speed.
engine::Sequence downHandRound(Vec2 from, std::span<const Vec2> over, float swing, int rubs) {
    constexpr float kPace = 600;           // units a second between spots
    constexpr float kSwingSeconds = 0.2f;  // one swing from side to side
    constexpr float kRestSeconds = 0.3f;   // on the tool, before each round
    const DesignFrame f = DesignFrame::current();
    engine::Sequence way;
    way.add(engine::show());
    way.add(engine::delay(kRestSeconds));
    Vec2 at = from + kFingertipBelowOldPlace;
    const auto to = [&](Vec2 tip, float seconds) {
        way.add(engine::moveTo(seconds, f.at(handPlaceFor(tip, kHandFingertip, kDownHandTurn, 1))));
        at = tip;
    };
    // Time follows distance from the last fingertip spot: 300 units take 0.5 s.
    const auto travel = [&](Vec2 tip) { to(tip, (tip - at).length() / kPace); };
    const Vec2 side{swing, 0};
    for (const Vec2 tip : over) {
        travel(tip);
        to(tip + side, kSwingSeconds / 2);
        for (int rub = 0; rub < rubs; ++rub) {
            to(tip - side, kSwingSeconds);
            to(tip + side, kSwingSeconds);
        }
        to(tip, kSwingSeconds / 2);
    }
    travel(from + kFingertipBelowOldPlace);
    return way;
}

}  // namespace common
