// The things on the floor go back on the shelf, each to its own shadow.
#include <array>

#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/string_format.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"

using namespace engine;
using namespace bathroom;

namespace {
constexpr std::uint8_t kOnTheFloor = 255;
constexpr std::uint8_t kInHand = 254;
constexpr std::uint8_t kOnTheShelf = 253;

// Each floor picture is its shelf picture lying down, on a shadow: turned by
// this many degrees and drawn at this size. A placed thing takes its shelf
// picture, lying as it lay (its shadow stays on the floor), and turns upright
// and grows to its shelf size on its way up, so that it lands as the shelf
// picture that takes its place.
struct Lying {
    float turn;
    float size;
};
constexpr std::array<Lying, 7> kLying{{
    {18, 1.125f * 0.86f},
    {80, 1.125f * 0.86f},
    {72, 1.1f * 0.86f},
    {75, 0.86f},
    {24, 0.86f},
    {40, 0.86f},
    {104, 1.125f * 0.86f},
}};
// A small hop: the shelf is high on the wall, and a higher one would take
// the thing out of the frame.
constexpr float kHop = 12;
constexpr float kFlight = 0.5f;
}  // namespace

// The rules' hint runs from the first thing on the floor to its place; it
// now runs from the first thing still on the floor to its own place, the
// same way, so that it comes back for each thing in turn.
HintPoints bath_room_cleaning::shelfHint() const {
    for (std::size_t k = 0; k < kShelfThings.size(); ++k) {
        if (shelf_.floorThings[k]->opacity() != kOnTheFloor) continue;
        return {kShelfHint.from + kShelfThings[k].floor - kShelfThings[0].floor,
                kShelfHint.to + kShelfThings[k].shelf - kShelfThings[0].shelf};
    }
    return kShelfHint;
}

void bath_room_cleaning::table_object_scalling(float) {
    const float mean = frame_.mean();
    for (Sprite* thing : shelf_.floorThings)
        thing->run(repeatForever(sequence(scaleTo(0.5f, 0.9f * mean), scaleTo(0.5f, mean))));
}

void bath_room_cleaning::beganShelf() {
    for (int k = 0; k < 7 && shelfStage_ == int(ShelfStage::Pick); ++k) {
        Sprite& thing = *shelf_.floorThings[k];
        if (!tapped(thing) || thing.opacity() != kOnTheFloor) continue;
        hideHint();
        audio().play("button_touch.mp3");
        unschedule(&bath_room_cleaning::table_object_scalling);
        for (Sprite* other : shelf_.floorThings) {
            other->stopAllActions();
            other->setScale(frame_.mean());
        }
        shelf_.home = thing.position();
        shelf_.picked = k + 1;
        shelf_.shadows[k]->setVisible(true);
        thing.setOpacity(kInHand);
        touchLock_ = 1;
        shelfStage_ = int(ShelfStage::Dragging);
    }
}

void bath_room_cleaning::movedShelf() {
    if (shelfStage_ != int(ShelfStage::Dragging)) return;
    const int k = shelf_.picked - 1;
    Sprite& thing = *shelf_.floorThings[k];
    Sprite& shadow = *shelf_.shadows[k];
    thing.setPosition(touch_);
    thing.setLocalZOrder(5);
    if (common::overlaps(thing, shadow) && thing.opacity() == kInHand) {
        ++shelf_.placedCount;
        audio().play("pop_up_open.mp3");
        thing.setOpacity(kOnTheShelf);
        // It flies up whole and visible, where the rules had it shrink to
        // nothing on a jump that left the frame.
        thing.setTexture(formatString("plate_object_%d.png", k + 1));
        thing.setRotation(kLying[k].turn);
        thing.setScale(frame_.mean() * kLying[k].size);
        thing.run(sequence(parallel(jumpTo(kFlight, shadow.position(), kHop, 1),
                                    scaleTo(kFlight, frame_.mean()), rotateTo(kFlight, 0)),
                           hide()));
        shelf_.placed[k]->run(sequence(delay(0.5f), show()));
        shadow.run(sequence(delay(0.5f), hide()));
        shelfStage_ = int(ShelfStage::Placed);
        stageAfter(1, shelfStage_, int(ShelfStage::Pick));
        scheduleOnce(&bath_room_cleaning::touch_manage, 0.6f);
        ParticleSystem& burst = addBurst("okicon.plist", kParkedOut, 0.5f);
        burst.setPosition(shadow.position());
        burst.setVisible(false);
        burst.run(sequence(delay(0.5f), show()));
        run(sequence(delay(0.5f), call([] { audio().play("coloring_selected.mp3"); })));
        scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.5f);
        if (shelf_.placedCount != 7) {
            scheduleOnce(&bath_room_cleaning::table_object_scalling, 3);
            // Back for the next thing as it can be taken.
            dragHint(shelfHint(), 1);
        }
    }
    if (shelf_.placedCount == 7) {
        shelf_.placedCount = 8;
        tapHint(kTubTapHintA, kTubTapHintB, 1.5f);
        stageAfter(1, shelfStage_, int(ShelfStage::Placed));
        tubStage_ = int(TubStage::TapTub);
        scheduleOnce(&bath_room_cleaning::touch_manage, 1.6f);
    }
}

void bath_room_cleaning::endedShelf() {
    if (shelfStage_ != int(ShelfStage::Dragging)) return;
    const int k = shelf_.picked - 1;
    Sprite& thing = *shelf_.floorThings[k];
    audio().play("return_tool.mp3");
    run(sequence(delay(0.5f), call([&thing] { thing.setLocalZOrder(0); })));
    thing.setOpacity(kOnTheFloor);
    rearm(shelfHint(), true);
    shelf_.shadows[k]->setVisible(false);
    thing.run(backInOut(moveTo(0.5f, shelf_.home)));
    scheduleOnce(&bath_room_cleaning::touch_manage, 0.6f);
    scheduleOnce(&bath_room_cleaning::table_object_scalling, 3);
    shelfStage_ = int(ShelfStage::Pick);
}
