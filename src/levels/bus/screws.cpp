// The screwdriver at the four screws of a close-up's cover, the gear box's
// lid and the air conditioner's front: one screw a pick, in their order, out
// and later back in. Each picked screwdriver's marker shows the screw whose
// turn it is.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"

using namespace engine;

namespace {

// A screw's loose twin tells how far it has come: in, out, back in.
constexpr std::uint8_t kScrewIn = 255;
constexpr std::uint8_t kScrewOut = 254;
constexpr std::uint8_t kScrewBackIn = 253;
// Where a loose screw falls from the frame, for either cover.
constexpr std::array kFallX{219.0f, 216.0f, 811.0f, 812.0f};

}  // namespace

const busView::ScrewWork busView::kLidScrews{
    PickScrewdriverForLid,
    PickScrewdriverForLidAgain,
    TapLid,
    TapMusicUnit,
    5,
    10,
    {Vec2{128, 585}, Vec2{128, 250}, Vec2{720, 250}, Vec2{720, 585}},
    {Vec2{128, 540}, Vec2{128, 210}, Vec2{720, 210}, Vec2{720, 540}},
    &busView::gearBoxShut,
};

const busView::ScrewWork busView::kAcFrontScrews{
    PickScrewdriverForAc,
    PickScrewdriverForAcAgain,
    TapAcFront,
    Finished,
    12,
    23,
    {Vec2{66, 559}, Vec2{158, 230}, Vec2{676, 230}, Vec2{768, 559}},
    {Vec2{66, 559}, Vec2{158, 230}, Vec2{676, 230}, Vec2{768, 559}},
    &busView::levelEnd,
};

void busView::pickScrewdriver(FourScrews& cover, const ScrewWork& work) {
    for (int pick : {work.pickOut, work.pickIn}) {
        if (!ready(pick) || !tapped(*tools_.screwdriver.thumb)) continue;
        pickTool(tools_.screwdriver, pick + 1);
        if (screwIndex_ <= 3) cover.indicators[screwIndex_]->setVisible(true);
    }
}

void busView::driveScrews(FourScrews& cover, const ScrewWork& work) {
    if (step_ != work.pickOut + 1 && step_ != work.pickIn + 1) return;
    const bool out = step_ == work.pickOut + 1;
    tools_.screwdriver.inHand->setPosition(touch_);
    for (int k = 1; k <= 4; ++k) {
        const Sprite& test = out ? *cover.screws[k - 1] : *cover.looseScrews[k - 1];
        const std::uint8_t needed = out ? kScrewIn : kScrewOut;
        if (screwIndex_ == k - 1 && cover.looseScrews[k - 1]->opacity() == needed &&
            overlaps(*tools_.screwdriver.inHand, test)) {
            screwTurned(cover, work, k, out);
        }
    }
}

void busView::screwTurned(FourScrews& cover, const ScrewWork& work, int k, bool out) {
    screwIndex_ = k;
    Sprite& screw = *cover.screws[k - 1];
    Sprite& loose = *cover.looseScrews[k - 1];
    loose.setOpacity(out ? kScrewOut : kScrewBackIn);
    step_ = out ? work.opened : work.shut;
    cover.indicators[k - 1]->setVisible(false);

    turnScrew(k, screw, loose, (out ? work.driverOut : work.driverIn)[k - 1], out);

    if (k < 4) {
        const int pick = out ? work.pickOut : work.pickIn;
        const int hint = work.hintPath;
        delayRunner_->run(sequence(delay(2.5f), call([this, &cover, pick, hint, k] {
                                       busy_ = 0;
                                       step_ = pick;
                                       cover.indicators[k]->setVisible(true);
                                       // The rule starts no hint for the
                                       // screws after the first; the
                                       // screwdriver's shows the way to this one.
                                       HandOneWay(hint);
                                   })));
        return;
    }
    scheduleOnce(&busView::PlateOut, 2);
    if (!out) {
        (this->*work.whenShut)();
        return;
    }
    delayRunner_->run(sequence(delay(2.5f), call([this] { screwIndex_ = 0; })));
    tapHintAfter(*tapHand_, 3, work.openedHint);
}

// The screwdriver's turn at screw k of a close-up: a screw undone spins and
// its loose twin falls off the frame; one done up spins in and shows. The
// tool goes home, and the stage driver runs once the turn is over.
void busView::turnScrew(int k, Sprite& screw, Sprite& loose, Vec2 driverAt, bool out) {
    tools_.screwdriver.inHand->run(
        sequence(moveTo(0.1f, frame_.at(driverAt)),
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
