// The lid: the blower blows two patches of dust off it. The blower is the
// one tool whose noise runs from the moment it is picked. The keyboard's
// dirt is blown with the same blower (keyboard.cpp).

#include "common/design_frame.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using namespace piano;

namespace {
// Net -2 a hit: 123 hits take a patch from 255 to 10, so the bar fills
// before both are gone.
constexpr double kBlowerStep = -1.96;
}  // namespace

void Piano_View::pickBlower(common::WorkLoop& loop) {
    // Taken as it slides in, or again while the last try still goes back:
    // the way back no longer hides the blower in the child's hand.
    common::takeInHand({blower_.air});
    common::takeInHand(*blower_.thumbnail, *blower_.inHand, kBlowerRest);
    blower_.air->setVisible(true);
    loop.start(kBlowerLoop, common::WorkLoop::Start::Playing);
    common::playOnce(kBlowerSwitch);
    common::playOnce(kClick);
    hideHint();
}

void Piano_View::moveBlower(Point point, engine::Sprite& marker) {
    const common::DesignFrame f = common::DesignFrame::current();
    blower_.inHand->setPosition(point);
    blower_.air->setPosition(point + f.scaled(kBlowerAir));
    marker.setPosition(point + f.scaled(kBlowerTip));
}

// The blower in hand and its air go back to its rest place, taking `seconds`.
void Piano_View::blowerGoesBack(float seconds) {
    const common::DesignFrame f = common::DesignFrame::current();
    blower_.air->run(engine::sequence(engine::hide(), engine::moveTo(seconds, f.at(kBlowerAirRest))));
    blower_.inHand->run(engine::sequence(engine::moveTo(seconds, f.at(kBlowerRest)), engine::hide()));
}

void Piano_View::returnBlower(common::WorkLoop& loop) {
    common::playOnce(kToolReturns);
    blowerGoesBack(0.5f);
    blower_.thumbnail->run(engine::sequence(engine::delay(0.5f), engine::show()));
    loop.stop();
}

void Piano_View::blowerLeaves(common::WorkLoop& loop, engine::Sprite& marker) {
    marker.setPosition(common::kParked);
    blowerGoesBack(1);
    blower_.thumbnail->run(
        engine::sequence(engine::delay(1), engine::show(),
                         engine::moveBy(kSlideSeconds, common::DesignFrame::current().scaled(kSlideOut))));
    loop.stop();
}

void Piano_View::lidTouchBegan(Point point) {
    if (!at(Step::BlowerPick) || !blower_.thumbnail->boundingBox().containsPoint(point)) return;
    pickBlower(lid_.loop);
    setStep(Step::BlowingLid);
}

void Piano_View::lidTouchMoved(Point point) {
    if (at(Step::BlowingLid)) {
        moveBlower(point, *lid_.blowerMarker);
        rub(lid_, *lid_.blowerMarker, kBlowerStep, lid_.loop);
    }
    cleanUp(lid_);
    if (!stageDone(lid_)) return;

    setStep(Step::TowelPick);
    for (engine::Sprite* indicator : lid_.indicators) indicator->setVisible(false);
    blowerLeaves(lid_.loop, *lid_.blowerMarker);
    barLeaves(lid_, true);
    slideIn(*stains_.towel, 2);
    for (engine::Sprite* indicator : stains_.indicators)
        indicator->run(engine::sequence(engine::delay(3), engine::show()));
    rewardThenHint(1, 3);
}

void Piano_View::lidTouchEnded() {
    if (!at(Step::BlowingLid)) return;
    setStep(Step::BlowerPick);
    returnBlower(lid_.loop);
}
