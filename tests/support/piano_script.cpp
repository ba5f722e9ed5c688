/*
 * Plays the piano room one small gesture per call: act looks up the level's step and picks, taps,
 * drags or rubs what it needs. Picks and taps share one path, which waits for the hint hand,
 * passes the touch to tool_ and notes a hint that went astray. Drags and rubs share another,
 * through tool_ with a fixed stride. The wait for a hint is kept in members, as it runs over many
 * calls. frameFacts reads the same step to tell what is held and, outside the socket taps, relies
 * on pick having named what is awaited.
 */
#include "support/piano_script.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "support/hand_fingertip.h"
#include "support/script_helpers.h"

namespace testplay {

namespace {

// A child waits for the hint hand at most this long (a drag hint takes 90
// frames to come round), and watches it a little before acting.
constexpr int kHintPatience = 200;
constexpr int kHintLook = 6;
// How near the hint hand's fingertip must come to the thing to pick.
constexpr float kHintReach = 48;
// Also the distance at which rub stops travelling and starts swaying, so the sway must stay well
// below it.
constexpr float kStride = 25;
// Working tips, from the finger.
constexpr Vec2 kBroomTip{0, -140};
constexpr Vec2 kBlowerTip{-70, 50};
constexpr Vec2 kWrenchTip{60, 30};

// The first spot still to clean, or null. A cleared spot is parked far
// outside the frame.
template <class Spots>
const engine::Sprite* dirtLeft(const Spots& spots) {
    // Spots are worked in list order. One faded to an opacity of 10 counts as clean, as does one
    // parked at x 1024 or beyond; null tells the caller to wait for the level to move on.
    for (const engine::Sprite* spot : spots)
        if (spot->opacity() > 10 && spot->position().x < 1024) return spot;
    return nullptr;
}

}  // namespace

// Needs no running level, so a chore can be named for any step value.
std::string PianoScript::choreOf(Step step) {
    // A waiting step belongs to the chore its hint shows.
    return choreAt(step,
                   {
                       {Step::Sweeping, "floor"},
                       {Step::BlowingLid, "lid"},
                       {Step::Wiping, "stains"},
                       {Step::KeySet5Drag, "keyboard"},
                       {Step::CoverPiece4Drag, "cover"},
                   },
                   "strings");
}

std::string PianoScript::chore() const {
    const Piano_View* piano = level();
    return piano ? choreOf(piano->step()) : "done";
}

// The flag is only ever raised here: the fingertip has to come within reach once, and may travel
// on or hide afterwards. pick clears it for the next wait.
void PianoScript::watchHint(const engine::Sprite& target) {
    const engine::Sprite& hand = *level()->room().hintHand;
    if (!hand.isVisible()) return;
    const Vec2 tip = fingertipOf(hand);
    if (distanceToBox(tip, target.boundingBox()) <= kHintReach) hintReached_ = true;
}

// Without a level the facts stay empty, and without a finger nothing is reported as held, whatever
// the step.
FrameFacts PianoScript::frameFacts(std::optional<Vec2> finger) const {
    const Piano_View* piano = level();
    FrameFacts facts;
    if (!piano) return facts;
    const auto& blower = piano->blower();
    const auto& keyboard = piano->keyboard();
    const auto& cover = piano->cover();
    const auto& strings = piano->strings();
    facts.hintHand = piano->room().hintHand;
    facts.buttons = {piano->room().levelButton, piano->room().moreButton, piano->room().nextButton};
    facts.tools = {{"broom", {piano->floor().broom}},
                   {"blower", {blower.thumbnail, blower.inHand}},
                   {"towel", {piano->stains().towel}},
                   {"wrench", {strings.wrenchThumbnail, strings.wrenchInHand}}};
    for (const engine::Sprite* keys : keyboard.keySetButtons) facts.tools.push_back({"set of keys", {keys}});
    for (const engine::Sprite* piece : cover.buttons) facts.tools.push_back({"piece of the cover", {piece}});
    for (const engine::Sprite* string : strings.newStrings) facts.tools.push_back({"new string", {string}});
    if (piano->step() == Step::SocketTaps) {
        // Every socket still without its cable, tapped in any order.
        facts.awaitEach(keyboard.socketMarkers, [&keyboard](const engine::Sprite&, std::size_t c) {
            return keyboard.cableFlags[c] == 0;
        });
    } else if (const engine::Node* awaited = awaitedNow()) {
        facts.awaited.push_back(awaited);
    }
    if (!finger) return facts;
    // Every tool is held by the point under the finger.
    const auto held = [&](const char* tool, const engine::Node* picture) {
        facts.held = HeldFacts{tool, picture, *finger};
    };
    const int step = int(piano->step());
    const auto between = [&](Step first, Step last) { return step >= int(first) && step <= int(last); };
    if (piano->step() == Step::Sweeping) held("broom", piano->floor().broom);
    if (piano->step() == Step::BlowingLid || piano->step() == Step::BlowingKeys)
        held("blower", blower.inHand);
    if (piano->step() == Step::Wiping) held("towel", piano->stains().towel);
    // Drag steps lie two apart, so only even distances from the first one hold a set. KeySet3Drag
    // is 4 on, and 4 / 2 gives index 2, the third button; at odd distances nothing is held.
    if (between(Step::KeySet1Drag, Step::KeySet5Drag) && (step - int(Step::KeySet1Drag)) % 2 == 0)
        held("set of keys", keyboard.keySetButtons[std::size_t((step - int(Step::KeySet1Drag)) / 2)]);
    if (between(Step::CoverPiece1Drag, Step::CoverPiece4Drag) && (step - int(Step::CoverPiece1Drag)) % 2 == 0)
        held("piece of the cover", cover.buttons[std::size_t((step - int(Step::CoverPiece1Drag)) / 2)]);
    // Bolts and strings repeat every three steps, so here only distances 0, 3 and 6 count as
    // holding.
    if (between(Step::Bolt1Turning, Step::Bolt3Turning) && (step - int(Step::Bolt1Turning)) % 3 == 0)
        held("wrench", strings.wrenchInHand);
    if (between(Step::String1Drag, Step::String3Drag) && (step - int(Step::String1Drag)) % 3 == 0)
        held("new string", strings.newStrings[std::size_t((step - int(Step::String1Drag)) / 3)]);
    return facts;
}

void PianoScript::pick(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy) {
    // Named ahead of the early returns, so that frameFacts knows the awaited thing during the
    // whole wait. Where a separate picture stands for the touch area, the picture is what is
    // awaited.
    awaiting(paintedBy ? *paintedBy : target);
    // A finger left down by an earlier gesture comes up first, and that is all this call does; the
    // wait starts with the next one.
    if (player.isDown()) {
        player.up();
        return;
    }
    const Piano_View* piano = level();
    const int step = int(piano->step());
    // Each new step gets its own count and its own hint, so frames waited at one step never
    // shorten the wait at another.
    if (step != waitingStep_) {
        waitingStep_ = step;
        waitedFrames_ = 0;
        hintReached_ = false;
    }
    // A child waits for the hand to show what to do, until its fingertip has
    // come to the thing; a hint that never comes (one put away by an earlier
    // try does not come back) is not waited for long.
    watchHint(target);
    const engine::Sprite& hand = *piano->room().hintHand;
    // A hidden hand with actions still running counts as a hint too, since a hint may hide between
    // its showings. With neither, no hint is blamed below.
    const bool hintRunning = hand.isVisible() || hand.numberOfRunningActions() > 0;
    // A fingertip that arrives on frame 3 still leaves the child watching until 6 frames have
    // passed; one that never arrives costs 200 frames, and then the touch is made anyway.
    if (waitedFrames_ < kHintLook || (!hintReached_ && waitedFrames_ < kHintPatience)) {
        ++waitedFrames_;
        player.wait();
        return;
    }
    // The callback borrows this function's locals by reference, so it must not be kept beyond this
    // call.
    tool_.take(player, target, paintedBy, [&] {
        if (hintRunning && !hintReached_)
            hintsAstray_.push_back("step " + std::to_string(step) +
                                   ": the hand never pointed at the thing to pick");
        hintReached_ = false;
        // No step has this number, so the next pick begins a fresh wait even if the level comes
        // back to the same step, as it may after a tool is let go early.
        waitingStep_ = -1;
    });
}

void PianoScript::tap(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy) {
    pick(player, target, paintedBy);
    // While pick is still waiting the finger is up and nothing happens here; once it has touched,
    // the finger comes up within the same call.
    if (player.isDown()) player.up();
}

void PianoScript::drag(TouchPlayer& player, Vec2 goal) {
    // The step number goes along because letting go early happens once per step.
    tool_.work(player, int(level()->step()), goal, kStride);
}

void PianoScript::rub(TouchPlayer& player, const engine::Sprite& spot, Vec2 tip) {
    // The finger goes where the tool's tip will cover the spot: for a spot at (500, 300) and the
    // broom's tip of (0, -140), that is (500, 440).
    const Vec2 goal = spot.position() - tip;
    if ((player.finger() - goal).length() > kStride) {
        drag(player, goal);
        return;
    }
    // Close enough, the finger sways 8 to the left and 8 to the right of the goal on alternate
    // calls, so the tool keeps moving over the spot instead of resting on it.
    drag(player, goal + Vec2{(rubTurn_++ % 2) ? 8.0f : -8.0f, 0});
}

void PianoScript::act(TouchPlayer& player) {
    Piano_View* piano = levelToActOn(player, level());
    if (!piano) return;

    const auto& keyboard = piano->keyboard();
    const auto& cover = piano->cover();
    const auto& strings = piano->strings();
    const int s = int(piano->step());
    // For moments when the level has nothing to be done by hand: a finger still down is lifted
    // first, and later calls let frames pass.
    auto waitOrLift = [&] {
        if (player.isDown())
            player.up();
        else
            player.wait();
    };

    switch (piano->step()) {
        case Step::BroomPick:
            pick(player, *piano->floor().broom);
            return;
        case Step::Sweeping:
            if (const engine::Sprite* dust = dirtLeft(piano->floor().spots))
                return rub(player, *dust, kBroomTip);
            return waitOrLift();
        case Step::BlowerPick:
        case Step::KeyboardBlowerPick:
            pick(player, *piano->blower().thumbnail);
            return;
        case Step::BlowingLid:
            if (const engine::Sprite* dust = dirtLeft(piano->lid().spots))
                return rub(player, *dust, kBlowerTip);
            return waitOrLift();
        case Step::TowelPick:
            pick(player, *piano->stains().towel);
            return;
        case Step::Wiping:
            if (const engine::Sprite* stain = dirtLeft(piano->stains().spots))
                return rub(player, *stain, {0, 0});
            return waitOrLift();
        case Step::KeyboardTap:
            // The touch area takes the tap, but the broken keyboard's picture tells where it
            // paints. The cover and the string box are tapped in the same way.
            tap(player, *keyboard.tapArea, piano->piano().brokenKeyboard);
            return;
        case Step::BlowingKeys:
            if (const engine::Sprite* dirt = dirtLeft(keyboard.spots)) return rub(player, *dirt, kBlowerTip);
            return waitOrLift();
        case Step::SocketTaps:
            // Goes for the first socket whose flag is still 0, and keeps to it over the calls
            // until the flag changes.
            for (std::size_t c = 0; c < keyboard.cableFlags.size(); ++c) {
                if (keyboard.cableFlags[c] == 0) return tap(player, *keyboard.socketMarkers[c]);
            }
            return waitOrLift();
        case Step::KeySet1Pick:
        case Step::KeySet2Pick:
        case Step::KeySet3Pick:
        case Step::KeySet4Pick:
        case Step::KeySet5Pick:
            // Picks lie two steps apart: KeySet4Pick is 6 past the first, and 6 / 2 gives index 3.
            // The cover pieces below are counted alike.
            pick(player, *keyboard.keySetButtons[std::size_t(s - int(Step::KeySet1Pick)) / 2]);
            return;
        case Step::KeySet1Drag:
        case Step::KeySet2Drag:
        case Step::KeySet3Drag:
        case Step::KeySet4Drag:
        case Step::KeySet5Drag:
            drag(player, keyboard.keySetMarkers[std::size_t(s - int(Step::KeySet1Drag)) / 2]->position());
            return;
        case Step::CoverTap:
            tap(player, *cover.tapArea, piano->piano().brokenCover);
            return;
        case Step::CoverPiece1Pick:
        case Step::CoverPiece2Pick:
        case Step::CoverPiece3Pick:
        case Step::CoverPiece4Pick:
            pick(player, *cover.buttons[std::size_t(s - int(Step::CoverPiece1Pick)) / 2]);
            return;
        case Step::CoverPiece1Drag:
        case Step::CoverPiece2Drag:
        case Step::CoverPiece3Drag:
        case Step::CoverPiece4Drag:
            drag(player, cover.outlines[std::size_t(s - int(Step::CoverPiece1Drag)) / 2]->position());
            return;
        case Step::StringBoxTap:
            tap(player, *strings.tapArea, piano->piano().stringBox);
            return;
        case Step::Bolt1WrenchPick:
        case Step::Bolt2WrenchPick:
        case Step::Bolt3WrenchPick:
            pick(player, *strings.wrenchThumbnail);
            return;
        case Step::Bolt1Turning:
        case Step::Bolt2Turning:
        case Step::Bolt3Turning:
            // The finger stops short of the bolt by the wrench's tip: for a bolt at (400, 300) it
            // goes to (340, 270). Turning steps lie three apart, so distances 0, 3 and 6 give
            // bolts 0, 1 and 2.
            drag(player,
                 strings.boltMarkers[std::size_t(s - int(Step::Bolt1Turning)) / 3]->position() - kWrenchTip);
            return;
        case Step::String1Pick:
        case Step::String2Pick:
        case Step::String3Pick:
            pick(player, *strings.newStrings[std::size_t(s - int(Step::String1Pick)) / 3]);
            return;
        case Step::String1Drag:
        case Step::String2Drag:
        case Step::String3Drag:
            // The markers run against the order of the strings: new strings 0, 1 and 2 go to
            // markers 2, 1 and 0.
            drag(player, strings.stringMarkers[2 - std::size_t(s - int(Step::String1Drag)) / 3]->position());
            return;
        case Step::Finished:
            if (piano->room().nextButton->isVisible()) {
                // Set from the first call that sees the button, ahead of the touch itself, which
                // comes later because tap waits for a hint like any pick.
                nextTapped_ = true;
                tap(player, *piano->room().nextButton);
            } else {
                waitOrLift();
            }
            return;
        default:
            // The level is busy by itself; a finger still down comes up.
            waitOrLift();
            return;
    }
}

}  // namespace testplay
