// The top slice is laid on, a face is drawn on it in sauce, and the finale
// brings the Next button.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/particle_system.h"
#include "levels/bread_jam/bread_jam_view2.h"
#include "levels/bread_jam/sandwich_places.h"

using common::DesignFrame;
using common::Easing;
using engine::Vec2;
using namespace sandwich_places;

namespace {

// Closes the level: the top slice waits for a tap, is laid and praised, then the sauce bottle
// comes for the face and the finale follows. sandwichCome starts what comes after a finished step,
// while the touch handlers lead at TopSliceTap, SaucePick and Drawing. Drawing goes through the
// same spread and letGo helpers as the jam, with the bottle as the tool and FaceDone as the goal.
constexpr Vec2 kNozzle{-10, -170};
constexpr Vec2 kSauceSparkle{-10, -180};
// One below the full opacity of 255: the eye sees no difference, yet the value can tell a slice
// that has arrived from one at full opacity.
constexpr std::uint8_t kTopSliceArrived = 254;
constexpr float kFinaleSeconds = 5;

}  // namespace

void bread_jam_view2::sandwichCome() {
    const DesignFrame f = DesignFrame::current();
    auto driver = [this] { come_object(0); };
    switch (step_) {
        case Step::JarLeaving:
            // The tap is open from this moment, though the slice needs 0.1 + 1 + 0.1 s to come in
            // and call effect_random.
            step_ = Step::TopSliceTap;
            cue(1, 0.6f);
            plate_.topSlice->run(engine::sequence(
                engine::delay(0.1f), engine::moveTo(1, f.at(kTopSliceWaits)),
                engine::fadeTo(0.1f, kTopSliceArrived), engine::call([this] { effect_random(0); })));
            break;
        case Step::TopSliceLaying:
            step_ = Step::TopSliceReward;
            plate_.topSlice->stopAllActions();
            praiseNow();
            starBurst();
            run(engine::sequence(engine::delay(0.6f), engine::call(driver)));
            break;
        case Step::TopSliceReward:
            step_ = Step::SaucePick;
            // The jam stage slid in this same bar frame, so the bar is emptied before it shows
            // again.
            frame_.bar->setPercentage(0);
            cue(1, 0.2f);
            frame_.barFrame->run(common::slideTo(f.at(kBarIn), 0.3f, Easing::BackOut));
            sauce_.bottle->run(engine::sequence(engine::moveTo(0.5f, f.at(kSauceRest)),
                                                engine::call([this] { effect_random(0); })));
            break;
        case Step::FaceDone:
            step_ = Step::SauceLeaving;
            praiseNow();
            frame_.barFrame->run(common::slideTo(f.at(kBarParked), 0.5f, Easing::BackIn));
            cue(1, 0.3f);
            // Goes by way of the rest place, where the plain picture is put back.
            // sandwichTouchEnded cannot do that here, because with the step past Drawing it
            // returns before letGo.
            sauce_.bottle->run(
                engine::sequence(engine::moveTo(0.3f, f.at(kSauceRest)),
                                 engine::call([this] { sauce_.bottle->setTexture("sauce.png"); }),
                                 engine::moveTo(0.3f, f.at(kSauceAway)), engine::call(driver)));
            break;
        case Step::SauceLeaving:
            // Last step of the script: no case here leads on from it, so a late call of the driver
            // changes nothing.
            step_ = Step::Finished;
            finaleBurst_ = &common::addEffect(*this, "dressblink-ipad.plist", kCentre);
            finaleBurst_->setDuration(kFinaleSeconds);
            frame_.nextButton->run(engine::sequence(engine::delay(0.5f), engine::show()));
            common::playOnce("cheer.mp3");
            break;
        default:
            break;
    }
}

void bread_jam_view2::sandwichTouchBegan(Point point) {
    const DesignFrame f = DesignFrame::current();
    // A tap anywhere on the background will do; the slice itself need not be hit.
    if (step_ == Step::TopSliceTap && frame_.background->boundingBox().containsPoint(point)) {
        step_ = Step::TopSliceLaying;
        hideHint();
        common::playOnce("change_background_button.mp3");
        // An early tap can find the slice still coming in. Its arrival has to stop, or two moves
        // would pull at the slice and effect_random would be called while it is being laid.
        plate_.topSlice->stopAllActions();
        plate_.topSlice->run(engine::sequence(engine::moveTo(1, f.at(kTopSliceLaid)),
                                              engine::call([this] { come_object(0); })));
    } else if (step_ == Step::SaucePick && sauce_.bottle->boundingBox().containsPoint(point)) {
        // Started paused, so that just picking up the bottle does not sound like drawing.
        workLoop_.start("spa_facial_cleanser.mp3", common::WorkLoop::Start::Paused);
        common::takeInHand({sauce_.bottle});
        step_ = Step::Drawing;
        hideHint();
        common::playOnce("tool_picked.mp3");
    }
}

void bread_jam_view2::sandwichTouchMoved(Point point) {
    if (step_ != Step::Drawing) return;
    spread(point,
           {sauce_.bottle, plate_.face, kNozzle, sauce_.sauceSparkle, kSauceSparkle, Step::FaceDone, true});
}

void bread_jam_view2::sandwichTouchEnded() {
    if (step_ != Step::Drawing) return;
    letGo(*sauce_.bottle, *sauce_.sauceSparkle, kSauceRest, "sauce.png", Step::SaucePick);
}
