// Steps 13 to 20: the broken desk. A tap opens a close-up of it; a tap on the
// sagging desk top lifts it into place; the child carries a screw onto the
// turning ring at the joint and hammers it in. The room picture turns to the
// mended one while the close-up closes.

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/classroom/classroom.h"

using common::DesignFrame;
using engine::Vec2;

namespace {

constexpr Vec2 kLoosePart{1050, 353};
// The close-up waits 1 s after the desk's tap, then grows to full size in 1 s.
constexpr float kCloseUpWaits = 1;
constexpr float kCloseUpGrows = 1;
// The desk top's tap hint shows once the close-up is open. It used to show
// at 0.9 s, before the close-up began to grow: the hand blinked over the
// room's broken desk, where a tap does nothing, and its next showing came
// with the close-up still growing under it.
constexpr float kDeskTopHint = kCloseUpWaits + kCloseUpGrows;
constexpr float kLoosePartLifted = 5;  // degrees, clockwise about its top-right corner
constexpr Vec2 kScrewRing{325.07f, 273.60f};
constexpr float kRingTurnSeconds = 2.5f;
constexpr Vec2 kScrewParking{200000, 20000};
constexpr Vec2 kScrewStart{-451.44f, 160.80f};
constexpr Vec2 kScrewRest{151.44f, 160.80f};
constexpr Vec2 kScrewInRing{379, 205};
constexpr float kScrewThrowHeight = 200;
constexpr Vec2 kDrivenScrew{406, 218};
constexpr Vec2 kHammerStart{-596.45f, 176.40f};
constexpr Vec2 kHammerRest{96.45f, 176.40f};
constexpr float kHammerHead = 90;  // the hammer strikes this far above the finger
constexpr Vec2 kHammerSwing{313.19f, 165.17f};
constexpr Vec2 kHammerLeaves{1000, 0};
constexpr Vec2 kDeskBurst{350, 284};

}  // namespace

void Classroom_Cleaning::buildFurnitureCloseUp() {
    const DesignFrame f = DesignFrame::current();
    auto zoom = engine::Layer::create();
    zoom->setScale(0);
    furniture_.zoomLayer = &addChild(std::move(zoom));
    furniture_.zoomBackground = &common::addSprite(*furniture_.zoomLayer, "zoom_bgk.png", {512, 384});
    furniture_.loosePart = &common::addSprite(*furniture_.zoomLayer, "upk.png", kLoosePart);
    furniture_.loosePart->setAnchorPoint({1, 1});

    furniture_.screwRing = &common::addSprite(*this, "Roundk.png", kScrewRing);
    furniture_.screwRing->setVisible(false);
    furniture_.screwRing->run(engine::repeatForever(engine::rotateBy(kRingTurnSeconds, 360)));
    for (int i = 1; i <= 2; ++i) {
        engine::Sprite& screw =
            common::addSprite(*this, "screw" + std::to_string(i) + "k.png", kScrewParking);
        screw.setAnchorPoint({1, 0});
        screw.setVisible(false);
        (i == 1 ? furniture_.screw : furniture_.drivenScrew) = &screw;
    }
    furniture_.screw->setPosition(f.at(kScrewStart));
    furniture_.screw->setVisible(true);
    furniture_.drivenScrew->setPosition(f.at(kDrivenScrew));
    furniture_.hammer = &common::addSprite(*this, "hammerk.png", kHammerStart);
    furniture_.hammer->setScale(1);
    furniture_.hammerMarker = &common::addSprite(*this, "Roundk.png", kHammerStart);
    furniture_.hammerMarker->setScale(1);
    furniture_.hammerMarker->setVisible(false);
}

void Classroom_Cleaning::furnitureTouchBegan(Point point) {
    const DesignFrame f = DesignFrame::current();
    if (step_ == Step::FurnitureTap && furniture_.tapBox->boundingBox().containsPoint(point)) {
        step_ = Step::ZoomOpening;
        furniture_.zoomLayer->run(
            engine::sequence(engine::delay(kCloseUpWaits), engine::scaleTo(kCloseUpGrows, 1)));
        common::playOnce("button_touch_Woodk.mp3");
        common::playOnce("tool_aayuk.mp3");
        hintOff();
        scheduleOnce(&Classroom_Cleaning::GenVar_15, 1);
        // By then the step is 15: a tap on the desk top before it comes
        // asks for the screw's hint, which takes this timer's place.
        scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, kDeskTopHint);
    }
    // The desk top is tested at its full size in the close-up's own space,
    // also while the close-up is still growing.
    if (step_ == Step::LoosePartTap && furniture_.zoomLayer->scaleX() > 0 &&
        furniture_.loosePart->boundingBox().containsPoint(furniture_.zoomLayer->toLocal(toWorld(point)))) {
        step_ = Step::ScrewPick;
        furniture_.loosePart->setRotation(kLoosePartLifted);
        common::playOnce("button_touch123k.mp3");
        furniture_.screw->run(engine::moveTo(1, f.at(kScrewRest)));
        furniture_.screwRing->run(engine::sequence(engine::delay(1), engine::show()));
        scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
        hintOff();
        scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 1.9f);
    }
    if (step_ == Step::ScrewPick && furniture_.screw->boundingBox().containsPoint(point)) {
        step_ = Step::ScrewCarry;
        // Taken while it still slides (in, or back from the last try): the
        // slide used to go on moving it for up to a second, after the
        // finger's move in each frame, so the tool floated away from the
        // finger. It stops where it is.
        common::takeInHand({furniture_.screw});
        furniture_.screwGrip = gripOf(*furniture_.screw, point);
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
    if (step_ == Step::HammerPick && furniture_.hammer->boundingBox().containsPoint(point)) {
        step_ = Step::Hammering;
        common::takeInHand({furniture_.hammer});
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
}

void Classroom_Cleaning::furnitureTouchMoved(Point point) {
    const DesignFrame f = DesignFrame::current();
    if (step_ == Step::ScrewCarry) {
        furniture_.screw->setPosition(point + furniture_.screwGrip);
        if (common::overlaps(*furniture_.screw, *furniture_.screwRing)) {
            step_ = Step::HammerPick;
            furniture_.screwRing->setVisible(false);
            furniture_.screw->run(engine::jumpTo(1, f.at(kScrewInRing), kScrewThrowHeight * f.sy, 1));
            furniture_.hammer->run(engine::sequence(engine::delay(1), engine::moveTo(1, f.at(kHammerRest))));
            scheduleOnce(&Classroom_Cleaning::ThrowTrash_Sound, 0.5f);
            scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
            hintOff();
            scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 2.5f);
        }
    }
    if (step_ == Step::Hammering) {
        furniture_.hammer->setPosition(point);
        furniture_.hammerMarker->setPosition({point.x, point.y + kHammerHead * f.sy});
        if (common::overlaps(*furniture_.hammerMarker, *furniture_.screw)) {
            step_ = Step::FurnitureDone;
            // Three tilts about the horizontal axis: the blows.
            furniture_.hammer->run(engine::sequence(
                engine::moveTo(1, f.at(kHammerSwing)), engine::rotate3DTo(1, 20, 0, 0),
                engine::rotate3DTo(0.5f, 0, 0, 0), engine::rotate3DTo(0.5f, 20, 0, 0),
                engine::rotate3DTo(0.5f, 0, 0, 0), engine::rotate3DTo(0.5f, 20, 0, 0),
                engine::rotate3DTo(0.5f, 0, 0, 0), engine::moveBy(1, {kHammerLeaves.x * f.sx, 0})));
            schedule(&Classroom_Cleaning::Hammer_Sound, 1, 2, 2);
            furniture_.screw->run(engine::sequence(engine::delay(2.5f), engine::hide()));
            furniture_.drivenScrew->run(
                engine::sequence(engine::delay(2.5f), engine::show(), engine::delay(2.5f), engine::hide()));
            frame_.damagedRoom->setVisible(false);
            frame_.repairedRoom->setVisible(true);
            furniture_.loosePart->run(engine::sequence(engine::delay(5), engine::fadeOut(1)));
            furniture_.zoomBackground->run(
                engine::sequence(engine::delay(5), engine::backIn(engine::scaleTo(1, 0))));
            scheduleOnce(&Classroom_Cleaning::Etc_Method, 5);
            hintOff();
            scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 5.9f);
            scheduleOnce(&Classroom_Cleaning::GenVar_21, 6);
        }
    }
}

void Classroom_Cleaning::furnitureTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    if (step_ == Step::ScrewCarry) {
        step_ = Step::ScrewPick;
        common::playOnce("general_tools_back_to_place123k.mp3");
        furniture_.screw->run(engine::moveTo(0.5f, f.at(kScrewRest)));
    }
    if (step_ == Step::Hammering) {
        step_ = Step::HammerPick;
        common::playOnce("general_tools_back_to_place123k.mp3");
        furniture_.hammer->run(engine::moveTo(0.5f, f.at(kHammerRest)));
    }
}

void Classroom_Cleaning::furnitureReward() {
    if (step_ == Step::ScrewPick || step_ == Step::HammerPick) {
        praiseSoon();
        scheduleOnce(&Classroom_Cleaning::ToolCome_Sound, 1);
    }
    if (step_ == Step::FurnitureDone) {
        rewardBurst("Gen_Park.plist", kDeskBurst, 1);
        praiseSoon();
    }
}
