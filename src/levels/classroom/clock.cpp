// Steps 21 to 24: the wall clock has stopped. A tap opens a close-up of its
// back with the battery box open; the child carries the battery in, it
// settles with a little shake, and the close-up shrinks away.

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/classroom/classroom.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;

namespace {

constexpr Vec2 kCloseUp{512, 384};
constexpr Vec2 kBatteryRest{576.00f, 187.20f};
constexpr Vec2 kBatteryAnchor{0.8f, 0.5f};
constexpr float kBatteryInHandScale = 1.1f;
constexpr Vec2 kBatteryIn{582.31f, 447.60f};

}  // namespace

void Classroom_Cleaning::buildClockCloseUp() {
    // The dimmer covers the frame from the start and fades in and out: scaled
    // up with the close-up, it showed as a dark box with hard edges growing
    // over the room.
    clock_.dimmer = &common::addSprite(*this, "bgk.png", kCloseUp);
    clock_.dimmer->setOpacity(0);
    clock_.closeUp = &common::addSprite(*this, "watch_popk.png", kCloseUp, 0, Scaling::mean(0));
    clock_.battery = &common::addSprite(*this, "cellk.png", kBatteryRest, 0, Scaling::mean(0));
    clock_.battery->setAnchorPoint(kBatteryAnchor);
    clock_.batteryInHand =
        &common::addSprite(*this, "cell_usek.png", kBatteryRest, 0, Scaling::mean(kBatteryInHandScale));
    clock_.batteryInHand->setAnchorPoint(kBatteryAnchor);
    clock_.batteryInHand->setVisible(false);
}

void Classroom_Cleaning::clockTouchBegan(Point point) {
    const float mean = DesignFrame::current().mean();
    if (step_ == Step::ClockTap && clock_.tapArea->boundingBox().containsPoint(point)) {
        step_ = Step::BatteryPick;
        common::playOnce("button_touch_Woodk.mp3");
        common::playOnce("tool_aayuk.mp3");
        clock_.dimmer->run(engine::fadeIn(1));
        clock_.closeUp->run(engine::backOut(engine::scaleTo(1, mean)));
        clock_.battery->run(engine::sequence(engine::delay(1), engine::backOut(engine::scaleTo(1, mean))));
        hintOff();
        scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 2);
    }
    if (step_ == Step::BatteryPick && clock_.battery->boundingBox().containsPoint(point)) {
        step_ = Step::BatteryCarry;
        // A pick while the last try is still on its way back takes the
        // battery from where it is: neither half of the swap is left to undo it.
        common::takeInHand(*clock_.battery, *clock_.batteryInHand, DesignFrame::current().at(kBatteryRest));
        if (clock_.battery->scaleX() < mean) clock_.battery->setScale(mean);
        clock_.batteryGrip = gripOf(*clock_.batteryInHand, point);
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
}

void Classroom_Cleaning::clockTouchMoved(Point point) {
    const DesignFrame f = DesignFrame::current();
    if (step_ != Step::BatteryCarry) return;
    clock_.batteryInHand->setPosition(point + clock_.batteryGrip);
    if (!common::overlaps(*clock_.batteryInHand, *clock_.slotBox)) return;

    step_ = Step::ClockDone;
    // The battery settles in its box and shrinks away with the clock's back,
    // towards its middle, as if drawn on it: it used to vanish as the back
    // began to shrink, which then showed the box empty.
    clock_.batteryInHand->run(engine::sequence(
        engine::moveTo(1, f.at(kBatteryIn)), engine::moveBy(0.1f, {-5 * f.sx, 0}),
        engine::moveBy(0.1f, {10 * f.sx, 0}), engine::moveBy(0.1f, {-10 * f.sx, 0}),
        engine::moveBy(0.1f, {5 * f.sx, 0}), engine::scaleTo(0.1f, f.mean()), engine::delay(1),
        engine::backIn(engine::moveTo(1, f.at(kCloseUp))), engine::hide()));
    clock_.batteryInHand->run(engine::sequence(engine::delay(2.5f), engine::backIn(engine::scaleTo(1, 0))));
    clock_.slotBox->setPosition(common::kParked);
    scheduleOnce(&Classroom_Cleaning::Touchwood_Sound, 1.3f);
    const auto close = engine::sequence(engine::delay(2.5f), engine::backIn(engine::scaleTo(1, 0)));
    clock_.closeUp->run(close);
    clock_.dimmer->run(engine::sequence(engine::delay(2.5f), engine::fadeOut(1)));
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 1.5f);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 3.5f);
    scheduleOnce(&Classroom_Cleaning::GenVar_25, 3.6f);
}

void Classroom_Cleaning::clockTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    if (step_ != Step::BatteryCarry) return;
    step_ = Step::BatteryPick;
    common::playOnce("general_tools_back_to_place123k.mp3");
    clock_.batteryInHand->run(engine::sequence(engine::moveTo(0.5f, f.at(kBatteryRest)), engine::hide()));
    clock_.battery->run(engine::sequence(engine::delay(0.5f), engine::show()));
}

void Classroom_Cleaning::clockReward() {
    if (step_ != Step::ClockDone) return;
    rewardBurst("Gen_Park.plist", kCloseUp, 1);
    praiseSoon();
}
