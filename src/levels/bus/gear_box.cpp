// A new glass on the navigation box and its black wire plugged in, then the
// gear box, close up: four screws out, the lid open, and after the wiring the
// lid shut and the four screws back in.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"

using namespace engine;

namespace {

constexpr Vec2 kGpsPlace{900, 330};
constexpr Vec2 kDustbinIn{130, 100};
constexpr std::array kScrewdriverOut{Vec2{128, 585}, Vec2{128, 250}, Vec2{720, 250}, Vec2{720, 585}};
constexpr std::array kScrewdriverIn{Vec2{128, 540}, Vec2{128, 210}, Vec2{720, 210}, Vec2{720, 540}};
constexpr std::array kFallX{219.0f, 216.0f, 811.0f, 812.0f};
constexpr std::array kScrewBack{Vec2{219, 530}, Vec2{216, 197}, Vec2{811, 197}, Vec2{812, 530}};
constexpr std::uint8_t kScrewIn = 255;
constexpr std::uint8_t kScrewOut = 254;
constexpr std::uint8_t kScrewBackIn = 253;

}  // namespace

void busView::beganGearBox() {
    if (ready(PickNewGlass) && tapped(*tools_.glass.thumb)) pickTool(tools_.glass, FitNewGlass);
    if (ready(TapBlackWire) && tapped(*inside_.blackWire)) {
        tapPart(TapBrokenGear);
        inside_.blackWire->setScale(0);
        inside_.pluggedBlackWire->setScale(frame_.mean());
        inside_.gpsBox->setVisible(false);
        delayRunner_->run(sequence(delay(0.5f), call([this] {
                                       busy_ = 0;
                                       HandIndication(9);
                                   })));
    }
    if (ready(TapBrokenGear) && tapped(*inside_.brokenGear)) {
        inside_.newGpsGlass->setVisible(true);
        tools_.glass.inHand->setVisible(false);
        tapPart(PickScrewdriverForLid);
        openPopup(*gearBox_.layer);
        scheduleOnce(&busView::PlateCome, 1);
    }
    for (int pick : {int(PickScrewdriverForLid), int(PickScrewdriverForLidAgain)}) {
        if (!ready(pick) || !tapped(*tools_.screwdriver.thumb)) continue;
        pickTool(tools_.screwdriver, pick + 1);
        if (screwIndex_ <= 3) gearBox_.indicators[screwIndex_]->setVisible(true);
    }
    if (ready(TapLid) && tapped(*gearBox_.lid)) {
        tapPart(PickOldWire);
        gearBox_.lid->setVisible(false);
        gearBox_.openLid->setVisible(true);
        dustbinBack_->run(sequence(delay(1), parallel(moveTo(0.5f, frame_.at(kDustbinIn.x, kDustbinIn.y)),
                                                      call([] { audio().play("tool_come.mp3"); }))));
        dustbinFront_->run(sequence(delay(1), moveTo(0.5f, frame_.at(kDustbinIn.x, kDustbinIn.y))));
        dragHand_->run(sequence(delay(1.5f), call([this] {
                                    HandOneWay(6);
                                    busy_ = 0;
                                })));
    }
    if (ready(TapOpenLid) && tapped(*gearBox_.openLid)) {
        tapPart(PickScrewdriverForLidAgain);
        gearBox_.openLid->setVisible(false);
        gearBox_.lid->setVisible(true);
        for (int k = 0; k < 4; ++k) {
            gearBox_.looseScrews[k]->run(
                sequence(delay(0.5f * float(k + 1)), show(),
                         parallel(moveTo(0.5f, frame_.at(kScrewBack[k].x, kScrewBack[k].y)),
                                  call([] { audio().play("tool_come.mp3"); }))));
        }
        scheduleOnce(&busView::PlateCome, 3);
        dragHand_->run(sequence(delay(4), call([this] {
                                    HandOneWay(5);
                                    busy_ = 0;
                                })));
    }
}

void busView::movedGearBox() {
    if (step_ == FitNewGlass) {
        Sprite& glass = *tools_.glass.inHand;
        glass.setPosition(touch_);
        if (overlaps(glass, *inside_.gpsBox)) {
            step_ = TapBlackWire;
            glass.run(moveTo(0.5f, frame_.at(kGpsPlace.x, kGpsPlace.y)));
            scheduleOnce(&busView::PlateOut, 0.5f);
            scheduleOnce(&busView::toolComplete, 0.5f);
            tapHand_->run(sequence(delay(1), call([this] {
                                       busy_ = 0;
                                       HandIndication(8);
                                   })));
        }
    }
    if (step_ == UnscrewLid || step_ == ScrewLid) {
        const bool out = step_ == UnscrewLid;
        tools_.screwdriver.inHand->setPosition(touch_);
        for (int k = 1; k <= 4; ++k) {
            const Sprite& test = out ? *gearBox_.screws[k - 1] : *gearBox_.looseScrews[k - 1];
            const std::uint8_t needed = out ? kScrewIn : kScrewOut;
            if (screwIndex_ == k - 1 && gearBox_.looseScrews[k - 1]->opacity() == needed &&
                overlaps(*tools_.screwdriver.inHand, test)) {
                gearBoxScrew(k, out);
            }
        }
    }
}

void busView::gearBoxScrew(int k, bool out) {
    screwIndex_ = k;
    Sprite& screw = *gearBox_.screws[k - 1];
    Sprite& loose = *gearBox_.looseScrews[k - 1];
    loose.setOpacity(out ? kScrewOut : kScrewBackIn);
    step_ = out ? TapLid : TapMusicUnit;
    gearBox_.indicators[k - 1]->setVisible(false);

    turnScrew(k, screw, loose, (out ? kScrewdriverOut : kScrewdriverIn)[k - 1], out);

    if (k < 4) {
        const int pick = out ? PickScrewdriverForLid : PickScrewdriverForLidAgain;
        delayRunner_->run(sequence(delay(2.5f), call([this, pick, k] {
                                       busy_ = 0;
                                       step_ = pick;
                                       gearBox_.indicators[k]->setVisible(true);
                                       // The rule starts no hint for the
                                       // screws after the first; the
                                       // screwdriver's shows the way to this one.
                                       HandOneWay(5);
                                   })));
        return;
    }
    scheduleOnce(&busView::PlateOut, 2);
    if (out) {
        delayRunner_->run(sequence(delay(2.5f), call([this] { screwIndex_ = 0; })));
        tapHand_->run(sequence(delay(3), call([this] {
                                   busy_ = 0;
                                   HandIndication(10);
                               })));
    } else {
        delayRunner_->run(sequence(delay(2.5f), call([this] {
                                       inside_.brokenGear->setVisible(false);
                                       inside_.gear->setVisible(true);
                                       screwIndex_ = 0;
                                   })));
        closePopup(*gearBox_.layer, 3, "pop_up_open.mp3");
        tapHand_->run(sequence(delay(4), call([this] {
                                   busy_ = 0;
                                   HandIndication(12);
                               })));
    }
}

// The screwdriver's turn at screw k of a close-up: a screw undone spins and
// its loose twin falls off the frame; one done up spins in and shows. The
// tool goes home, and the stage driver runs once the turn is over.
void busView::turnScrew(int k, Sprite& screw, Sprite& loose, Vec2 driverAt, bool out) {
    tools_.screwdriver.inHand->run(
        sequence(moveTo(0.1f, frame_.at(driverAt.x, driverAt.y)),
                 parallel(axisRotateBy(0.5f, 5, 5), call([] { audio().play("Screw Fitting.mp3"); })),
                 axisRotateBy(0.5f, -5, -5), delay(0.2f), moveTo(0.5f, home_), call([this] {
                     tools_.screwdriver.inHand->setVisible(false);
                     tools_.screwdriver.thumb->setVisible(true);
                 })));
    if (out) {
        screw.run(sequence(delay(0.1f), rotateBy(0.5f, 30), rotateBy(0.5f, -30), hide()));
        const float x = kFallX[k - 1] * frame_.sx;
        loose.run(sequence(delay(1.1f), show(), delay(0.2f), moveTo(0.5f, {x, -500 * frame_.sy}), hide(),
                           moveTo(0.5f, {x, 1200 * frame_.sy})));
    } else {
        screw.run(sequence(delay(1.1f), show()));
        loose.run(sequence(delay(0.1f), rotateBy(0.5f, 5), rotateBy(0.5f, -5), hide()));
    }
    scheduleOnce(&busView::toolComplete, 1.5f);
}
