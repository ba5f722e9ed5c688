// The stains: the towel wipes three stains off the piano with its whole
// cloth.

#include "common/design_frame.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using namespace piano;

namespace {
// Net -3 a hit: 82 hits take a stain from 255 to 10.
constexpr double kTowelStep = -2.94;
}  // namespace

void Piano_View::stainsTouchBegan(Point point) {
    if (!at(Step::TowelPick) || !stains_.towel->boundingBox().containsPoint(point)) return;
    common::playOnce(kClick);
    common::takeInHand({stains_.towel});  // it may still be sliding in, or back
    stains_.loop.start(kTowelLoop, common::WorkLoop::Start::Paused);
    hideHint();
    setStep(Step::Wiping);
}

void Piano_View::stainsTouchMoved(Point point) {
    if (at(Step::Wiping)) {
        stains_.towel->setPosition(point);
        rub(stains_, *stains_.towel, kTowelStep, stains_.loop);
    }
    cleanUp(stains_);
    if (!stageDone(stains_)) return;

    setStep(Step::StainsWiped);
    for (engine::Sprite* stain : stains_.spots) stain->setOpacity(0);
    const common::DesignFrame f = common::DesignFrame::current();
    stains_.towel->run(
        engine::sequence(engine::moveTo(1, f.at(kTowelRest)), engine::moveBy(1, f.scaled(kSlideOut))));
    stains_.loop.stop();
    barLeaves(stains_, false);
    scheduleOnce(&Piano_View::GenVar_7, 3.1f);
    rewardThenHint(1, 3);
}

void Piano_View::stainsTouchEnded() {
    if (!at(Step::Wiping)) return;
    setStep(Step::TowelPick);
    common::playOnce(kToolReturns);
    stains_.towel->run(engine::moveTo(0.5f, common::DesignFrame::current().at(kTowelRest)));
    stains_.loop.stop();
}
