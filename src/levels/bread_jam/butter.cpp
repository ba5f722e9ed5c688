// Butter spread on the slice with the butter knife.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/bread_jam/bread_jam_view2.h"
#include "levels/bread_jam/sandwich_places.h"

using common::DesignFrame;
using common::Easing;
using engine::Vec2;
using namespace sandwich_places;

void bread_jam_view2::butterCome() {
    const DesignFrame f = DesignFrame::current();
    // Goes through come_object and not straight back here, so that the call made after
    // ButterLeaving reaches the jam chore.
    auto driver = [this] { come_object(0); };
    switch (step_) {
        case Step::PlateMoving:
            step_ = Step::ButterArriving;
            cue(1, 0.6f);
            butter_.block->run(common::slideTo(f.at(kButterRest), 1, Easing::BackOut, driver));
            break;
        case Step::ButterArriving:
            step_ = Step::ButterKnifePick;
            frame_.barFrame->run(common::slideTo(f.at(kBarIn), 0.3f, Easing::BackOut));
            cue(1, 0.6f);
            // The slide ends in effect_random and not in the driver, because the script now waits
            // for the player. The step is already ButterKnifePick, so the knife can be taken while
            // it is still sliding in.
            butter_.knife->run(
                common::slideTo(f.at(kButterKnifeRest), 1, Easing::BackOut, [this] { effect_random(0); }));
            break;
        case Step::ButterDone:
            step_ = Step::ButterKnifeLeaving;
            starBurst();
            cue(2, 0.5f);
            butter_.knife->stopAllActions();
            butter_.knife->run(engine::sequence(engine::moveTo(0.3f, f.at(kButterKnifeRest)),
                                                engine::moveTo(0.3f, f.at(kButterKnifeAway)),
                                                engine::call(driver)));
            break;
        case Step::ButterKnifeLeaving:
            step_ = Step::ButterLeaving;
            // spread() adds to whatever the bar holds, so it is emptied here for the next spread.
            frame_.bar->setPercentage(0);
            cue(2, 0.3f);
            butter_.block->run(engine::moveTo(0.5f, f.at(kButterParked)));
            // Only this move carries the driver; giving it to the block as well would run the next
            // stage twice.
            frame_.barFrame->run(common::slideTo(f.at(kBarParked), 0.5f, Easing::BackIn, driver));
            break;
        default:
            break;
    }
}

void bread_jam_view2::butterTouchBegan(Point point) {
    if (step_ != Step::ButterKnifePick || !butter_.knife->boundingBox().containsPoint(point)) return;
    takeKnife(*butter_.knife, Step::Buttering);
    butter_.knife->setTexture("butter_knife2.png");
}

void bread_jam_view2::butterTouchMoved(Point point) {
    if (step_ != Step::Buttering) return;
    // The same offset serves marker and sparkle, so the sparkle sits at the tip that is tested
    // against the plate.
    spread(point, {butter_.knife, plate_.butter, kSpreadKnifeTip, sauce_.spreadSparkle, kSpreadKnifeTip,
                   Step::ButterDone, false});
}

void bread_jam_view2::butterTouchEnded() {
    // If the spread was finished with the finger still down, the step is already past Buttering,
    // so lifting the finger does not call the knife back from its way out.
    if (step_ != Step::Buttering) return;
    letGo(*butter_.knife, *sauce_.spreadSparkle, kButterKnifeRest, "butter_knife1.png",
          Step::ButterKnifePick);
}
