// The floor: the broom sweeps five patches of dust. Its tip is 140 units
// below the finger; a puff of dust rises every second it is held.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using namespace piano;

namespace {
// Net -5 a hit: 49 hits take a patch from 255 to 10.
constexpr double kBroomStep = -4.9;
}  // namespace

void Piano_View::floorTouchBegan(Point point) {
    if (!at(Step::BroomPick) || !floor_.broom->boundingBox().containsPoint(point)) return;
    common::playOnce(kClick);
    // Taken again while it still goes back: the way back stops, so that it
    // no longer pulls the broom from the finger.
    common::takeInHand({floor_.broom, floor_.broomMarker});
    schedule(&Piano_View::BroomParticle_Method, 1);
    floor_.loop.start(kBroomLoop, common::WorkLoop::Start::Paused);
    hideHint();
    setStep(Step::Sweeping);
}

void Piano_View::floorTouchMoved(Point point) {
    if (at(Step::Sweeping)) {
        floor_.broom->setPosition(point);
        floor_.broomMarker->setPosition(point + common::DesignFrame::current().scaled(kBroomTip));
        rub(floor_, *floor_.broomMarker, kBroomStep, floor_.loop);
    }
    cleanUp(floor_);
    if (!stageDone(floor_)) return;

    setStep(Step::BlowerPick);
    for (engine::Sprite* dust : floor_.spots) dust->setOpacity(0);
    unschedule(&Piano_View::BroomParticle_Method);
    const common::DesignFrame f = common::DesignFrame::current();
    floor_.broom->run(
        engine::sequence(engine::moveTo(1, f.at(kBroomRest)), engine::moveBy(1, f.scaled(kSlideOut))));
    floor_.loop.stop();
    barLeaves(floor_, true);
    slideIn(*blower_.thumbnail, 2);
    for (engine::Sprite* indicator : lid_.indicators)
        indicator->run(engine::sequence(engine::delay(3), engine::show()));
    rewardThenHint(1, 3);
}

void Piano_View::floorTouchEnded() {
    if (!at(Step::Sweeping)) return;
    setStep(Step::BroomPick);
    common::playOnce(kToolReturns);
    unschedule(&Piano_View::BroomParticle_Method);
    floor_.broom->run(engine::moveTo(0.5f, common::DesignFrame::current().at(kBroomRest)));
    floor_.loop.stop();
}
