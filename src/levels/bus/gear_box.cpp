// A new glass on the navigation box and its black wire plugged in, then the
// gear box, close up: four screws out, the lid open, and after the wiring the
// lid shut and the four screws back in.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"

using namespace engine;

namespace {

constexpr Vec2 kGpsPlace{900, 330};
// Entry k is where looseScrews[k] lands, so the two lists must keep the same order.
constexpr std::array kScrewBack{Vec2{219, 530}, Vec2{216, 197}, Vec2{811, 197}, Vec2{812, 530}};

}  // namespace

void busView::beganGearBox() {
    if (ready(PickNewGlass) && tapped(*tools_.glass.thumb)) pickTool(tools_.glass, FitNewGlass);
    if (ready(TapBlackWire) && tapped(*inside_.blackWire)) {
        tapPart(TapBrokenGear);
        // The two pictures swap by scale, not visibility; the plugged wire gets frame_.mean()
        // because a plain 1 would ignore the frame's scaling.
        inside_.blackWire->setScale(0);
        inside_.pluggedBlackWire->setScale(frame_.mean());
        inside_.gpsBox->setVisible(false);
        tapHintAfter(*delayRunner_, 0.5f, 9);
    }
    if (ready(TapBrokenGear) && tapped(*inside_.brokenGear)) {
        // Until this tap the glass seen on the box is still the in-hand sprite that movedGearBox
        // slid there; the fixed picture takes over here.
        inside_.newGpsGlass->setVisible(true);
        tools_.glass.inHand->setVisible(false);
        tapPart(PickScrewdriverForLid);
        openPopup(*gearBox_.layer);
        scheduleOnce(&busView::PlateCome, 1);
    }
    pickScrewdriver(gearBox_, kLidScrews);
    if (ready(TapLid) && tapped(*gearBox_.lid)) {
        tapPart(PickOldWire);
        gearBox_.lid->setVisible(false);
        gearBox_.openLid->setVisible(true);
        // The bin sets off after 1 second and slides for 0.5, so it arrives at 1.5, just as the
        // hint shows and clears busy_.
        bringDustbin(1);
        dragHintAfter(*dragHand_, 1.5f, 6);
    }
    if (ready(TapOpenLid) && tapped(*gearBox_.openLid)) {
        tapPart(PickScrewdriverForLidAgain);
        gearBox_.openLid->setVisible(false);
        gearBox_.lid->setVisible(true);
        for (int k = 0; k < 4; ++k) {
            // Screw k waits 0.5 * (k + 1) seconds and travels for 0.5: the first lands at 1, the
            // last at 2.5, ahead of the plate at 3 and the hint at 4.
            gearBox_.looseScrews[k]->run(
                sequence(delay(0.5f * float(k + 1)), show(),
                         parallel(moveTo(0.5f, frame_.at(kScrewBack[k].x, kScrewBack[k].y)),
                                  call([] { audio().play("tool_come.mp3"); }))));
        }
        scheduleOnce(&busView::PlateCome, 3);
        dragHintAfter(*dragHand_, 4, 5);
    }
}

void busView::movedGearBox() {
    if (step_ == FitNewGlass) {
        Sprite& glass = *tools_.glass.inHand;
        glass.setPosition(touch_);
        if (overlaps(glass, *inside_.gpsBox)) {
            // Leaving FitNewGlass at the first overlap keeps later moves from dragging the glass
            // off its slide or scheduling the follow-ups again.
            step_ = TapBlackWire;
            glass.run(moveTo(0.5f, frame_.at(kGpsPlace)));
            scheduleOnce(&busView::PlateOut, 0.5f);
            scheduleOnce(&busView::toolComplete, 0.5f);
            tapHintAfter(*tapHand_, 1, 8);
        }
    }
    driveScrews(gearBox_, kLidScrews);
}

// The lid shut: the gear box's gear is mended, and the close-up closes.
void busView::gearBoxShut() {
    delayRunner_->run(sequence(delay(2.5f), call([this] {
                                   inside_.brokenGear->setVisible(false);
                                   inside_.gear->setVisible(true);
                                   // The air conditioner's screws use the same index, and
                                   // screwToTurn finds no screw outside 0 to 3, so it goes back to
                                   // 0 here.
                                   screwIndex_ = 0;
                               })));
    closePopup(*gearBox_.layer, 3, "pop_up_open.mp3");
    tapHintAfter(*tapHand_, 4, 12);
}
