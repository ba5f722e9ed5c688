// Outside the bus: fill it with petrol, oil the front wheel, change the
// wheel and go in through the door.
#include <cmath>

#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

constexpr Vec2 kNozzleAtFlap{762.591675f, 220.800217f};
constexpr Vec2 kFuelBarIn{970, 380};
constexpr Vec2 kFuelBarOut{1500, 970};
constexpr float kFuelTick = 0.1f;
constexpr float kFuelStep = 4;

constexpr Vec2 kDropTarget{336.441f, 216.017f};
constexpr Vec2 kWrenchOnNut{337.388f, 232.703f};
constexpr Vec2 kNewWheelWaiting{105, 75};
constexpr Vec2 kWheelPlace{335.722f, 226};
constexpr Vec2 kNutPlace{336.378f, 226.62f};
constexpr Vec2 kNutInHandPlace{338.597f, 200.951f};
constexpr Vec2 kBusDoor{310, 388};
// The oil poured on a drop falls this far in this time, fading at the end.
constexpr float kPourFall = 0.45f;
constexpr float kPourFade = 0.2f;
constexpr float kPourDrop = 24;
// The new wheel and its nut go where the old wheel stood. The target marker
// at (270, 170) lies at the arch's lower left, so a wheel carried into the
// arch counted only if its way happened to cross that corner; the middle of
// the arch counts too, within this far of the hub.
constexpr float kWheelPlaceReach = 45;
// The door as the bus's picture draws it, above the wheel arch. The target
// marker's box at (310, 388) covers only its middle: a tap high or low on the
// door did nothing.
constexpr float kDoorLeft = 268, kDoorRight = 350, kDoorBottom = 300, kDoorTop = 505;

}  // namespace

bool busView::onBusDoor(Vec2 finger) const {
    const Vec2 low = frame_.at(kDoorLeft, kDoorBottom), high = frame_.at(kDoorRight, kDoorTop);
    return finger.x >= low.x && finger.x <= high.x && finger.y >= low.y && finger.y <= high.y;
}

bool busView::atWheelPlace(Vec2 finger) const {
    const Vec2 hub = frame_.at(kWheelPlace);
    return std::abs(finger.x - hub.x) <= kWheelPlaceReach * frame_.sx &&
           std::abs(finger.y - hub.y) <= kWheelPlaceReach * frame_.sy;
}

void busView::beganOutside() {
    if (ready(PickNozzle) && tapped(*tools_.nozzle.thumb)) {
        pickTool(tools_.nozzle, DragNozzle);
        tools_.nozzle.inHand->setPosition(touch_);
        outside_.fuelFlap->setScale(frame_.mean());
        bars_.fuel->run(moveTo(0.5f, frame_.at(kFuelBarIn)));
        bars_.fuelFrame->run(moveTo(0.5f, frame_.at(kFuelBarIn)));
    }
    if (ready(PickOil) && tapped(*tools_.oil.thumb)) {
        pickTool(tools_.oil, DripOil);
        for (loopIndex_ = 1; loopIndex_ <= 2; ++loopIndex_)
            outside_.dropMarkers[loopIndex_ - 1]->setVisible(true);
    }
    if (ready(PickWrench) && tapped(*tools_.wrench.thumb)) pickTool(tools_.wrench, LoosenNut);
    if (ready(TapOldWheel) && tapped(*outside_.oldWheel)) {
        tapPart(PickNewWheel);
        Sprite& old = *outside_.oldWheel;
        old.run(sequence(delay(0.5f), moveTo(1, {-1200 * frame_.sx, old.position().y})));
        outside_.newWheel->run(sequence(delay(1.5f), moveTo(1, frame_.at(kNewWheelWaiting))));
        dragHintAfter(*dragHand_, 2.5f, 1);
    }
    if (ready(PickNewWheel) && tapped(*outside_.newWheel)) pickObject(*outside_.newWheel, FitNewWheel);
    if (ready(PickNut) && tapped(*tools_.nut.thumb)) pickTool(tools_.nut, FitNut);
    if (ready(PickWrenchAgain) && tapped(*tools_.wrench.thumb)) pickTool(tools_.wrench, TightenNut);
    if (ready(TapBusDoor) && (tapped(*targetMarker_) || onBusDoor(touch_))) {
        tapPart(PickPicker);
        openPopup(*inside_.layer);
        scheduleOnce(&busView::PlateCome, 1.5f);
    }
}

void busView::movedOutside() {
    if (step_ == DragNozzle) {
        Sprite& nozzle = *tools_.nozzle.inHand;
        nozzle.setPosition(touch_);
        placeHitMarker(touch_ + frame_.scaled(kNozzleTip), kTipMarker);
        if (overlaps(*hitMarker_, *outside_.fuelFlap)) {
            step_ = Refuelling;
            nozzle.run(moveTo(0.2f, frame_.at(kNozzleAtFlap)));
            scheduleOnce(&busView::petrolFillMove, 0.5f);
        }
    }
    if (step_ == DripOil) {
        Sprite& oil = *tools_.oil.inHand;
        oil.setPosition(touch_);
        placeHitMarker(touch_ + frame_.scaled(kOilSpout), kTipMarker);
        bool hitOne = false;
        for (loopIndex_ = 1; loopIndex_ <= 2; ++loopIndex_) {
            Sprite& drop = *outside_.oilDrops[loopIndex_ - 1];
            if (!overlaps(*hitMarker_, drop) || drop.opacity() != 255) continue;
            hitOne = true;
            step_ = PickWrench;
            ++oilDropCount_;
            audio().play("drop_oil 2.mp3");
            outside_.dropMarkers[loopIndex_ - 1]->setScale(0);
            drop.setOpacity(254);
            drop.run(sequence(show(), moveTo(1, frame_.at(kDropTarget)), hide()));
        }
        if (hitOne) {
            // The oil runs from the spout onto the drop. The can leaves at
            // once; hung from its spout, the stream went with it, pouring
            // onto the road and the tray, so it stays and falls onto the
            // drop, and is gone before the can is back home.
            Sprite& pour = *tools_.oilPour;
            pour.stopAllActions();
            pour.setOpacity(255);
            pour.setPosition(touch_ + frame_.scaled(kOilSpout));
            pour.run(sequence(show(),
                              parallel(moveBy(kPourFall, {0, -kPourDrop * frame_.sy}),
                                       sequence(delay(kPourFall - kPourFade), fadeOut(kPourFade))),
                              hide(), place(kParked)));
            if (outside_.oilDrops[0]->opacity() == 254 && outside_.oilDrops[1]->opacity() == 254) {
                step_ = PickWrench;
                sendHome(oil, *tools_.oil.thumb);
                scheduleOnce(&busView::toolComplete, 0.5f);
                scheduleOnce(&busView::PlateOut, 1);
                scheduleOnce(&busView::PlateCome, 2.5f);
            } else {
                // One drop done: the can goes back to be taken again for the
                // other. The rule starts no hint here, and a child waited with
                // nothing to show that a second drop was wanted; the can's
                // hint shows the way to it.
                oil.run(sequence(moveTo(0.5f, home_), call([this] {
                                     tools_.oil.inHand->setVisible(false);
                                     tools_.oil.thumb->setVisible(true);
                                     busy_ = 0;
                                     step_ = PickOil;
                                     HandOneWay(OilPath);
                                 })));
            }
        }
    }
    if (step_ == LoosenNut || step_ == TightenNut) {
        Sprite& wrench = *tools_.wrench.inHand;
        wrench.setPosition(touch_);
        placeHitMarker(touch_, kTipMarker);
        const Node& target =
            step_ == LoosenNut ? static_cast<const Node&>(*outside_.wheelNut) : *tools_.nut.inHand;
        if (overlaps(*hitMarker_, target)) wrenchTurn(step_);
    }
    if (step_ == FitNewWheel) {
        outside_.newWheel->setPosition(touch_);
        hitMarker_->setPosition(touch_);
        if (overlaps(*hitMarker_, *targetMarker_) || atWheelPlace(touch_)) {
            step_ = PickNut;
            outside_.newWheel->run(parallel(moveTo(1, frame_.at(kWheelPlace)), jumpBy(1, {0, 0}, 10, 2)));
            scheduleOnce(&busView::toolComplete, 1);
            scheduleOnce(&busView::PlateCome, 2);
        }
    }
    if (step_ == FitNut) {
        Sprite& nut = *tools_.nut.inHand;
        nut.setPosition(touch_);
        hitMarker_->setPosition(touch_);
        if (overlaps(*hitMarker_, *targetMarker_) || atWheelPlace(touch_)) {
            step_ = PickWrenchAgain;
            outside_.wheelNut->setPosition(frame_.at(kNutPlace));
            outside_.wheelNut->setRotation(0);
            nut.run(sequence(parallel(moveTo(1, frame_.at(kNutInHandPlace)), jumpBy(1, {0, 0}, 2, 2)), hide(),
                             call([this] { outside_.wheelNut->setVisible(true); })));
            scheduleOnce(&busView::toolComplete, 1);
            scheduleOnce(&busView::PlateOut, 1);
            scheduleOnce(&busView::PlateCome, 2.5f);
        }
    }
}

// The wrench turns the nut a full turn: loose at first, tight the second time.
void busView::wrenchTurn(int step) {
    const bool loosen = step == LoosenNut;
    step_ = loosen ? TapOldWheel : TapBusDoor;
    Sprite& wrench = *tools_.wrench.inHand;
    const auto screwCue = [] { audio().play("Screw Fitting.mp3"); };
    wrench.run(sequence(moveTo(0.1f, frame_.at(kWrenchOnNut)), parallel(rotateTo(0.5f, 90), call(screwCue)),
                        rotateTo(0.5f, 180), parallel(rotateTo(0.5f, 270), call(screwCue)),
                        rotateTo(0.5f, 360)));
    Sprite& nut = *outside_.wheelNut;
    if (loosen) {
        nut.run(sequence(delay(0.1f), rotateBy(0.5f, 90), rotateBy(0.5f, 90), rotateBy(0.5f, 90),
                         rotateBy(0.5f, 90), moveTo(1, {nut.position().x, -1200 * frame_.sy}), hide()));
    } else {
        nut.run(sequence(delay(0.1f), rotateBy(0.5f, 90), rotateBy(0.5f, 90), rotateBy(0.5f, 90),
                         rotateBy(0.5f, 90)));
    }
    wrench.run(sequence(delay(2.2f),
                        parallel(moveTo(0.5f, home_), call([] { audio().play("tool_back_to_place.mp3"); })),
                        call([this] {
                            tools_.wrench.inHand->setVisible(false);
                            tools_.wrench.thumb->setVisible(true);
                        })));
    scheduleOnce(&busView::toolComplete, 2.5f);
    scheduleOnce(&busView::PlateOut, 3.5f);
    if (loosen) {
        Sprite& old = *outside_.oldWheel;
        old.run(sequence(delay(3), moveBy(1, {0, -50 * frame_.sy})));
        tapHintAfter(*tapHand_, 4, 0);
    } else {
        targetMarker_->setPosition(frame_.at(kBusDoor));
        tapHintAfter(*tapHand_, 4, 1);
    }
}

void busView::petrolFillMove(float) {
    clipId_ = audio().play("water pouring sound.mp3", true);
    schedule(&busView::petrolFill, kFuelTick);
}

void busView::petrolFill(float) {
    ProgressBar& fuel = *bars_.fuel;
    if (fuel.percentage() <= kFull) common::addToBar(fuel, kFuelStep);
    if (fuel.percentage() <= kFull) return;

    audio().stop(clipId_);
    unschedule(&busView::petrolFill);
    scheduleOnce(&busView::toolComplete, 0.5f);
    outside_.fuelFlap->setScale(0);
    fuel.setPercentage(100);
    step_ = PickOil;
    fuel.run(sequence(delay(0.5f), moveTo(0.5f, frame_.at(kFuelBarOut))));
    bars_.fuelFrame->run(sequence(delay(0.5f), moveTo(0.5f, frame_.at(kFuelBarOut))));
    sendHome(*tools_.nozzle.inHand, *tools_.nozzle.thumb);
    tools_.nozzle.thumb->run(sequence(delay(1), parallel(moveTo(1, {-1200 * frame_.sx, home_.y}),
                                                         call([] { audio().play("tool_back.mp3"); }))));
    scheduleOnce(&busView::PlateCome, 2);
}
