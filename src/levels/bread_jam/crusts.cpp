// The four crusts of the slice, trimmed one after another with the crust
// knife: each time the knife is dragged to where the cut starts, slides along
// the crust, and the strip falls away.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/particle_system.h"
#include "levels/bread_jam/bread_jam_view2.h"
#include "levels/bread_jam/kitchen.h"
#include "levels/bread_jam/sandwich_places.h"

using common::DesignFrame;
using common::Easing;
using engine::Vec2;
using namespace sandwich_places;

namespace {

// Runs the trimming as a small state machine on step_. crustsCome is this stage's part of the
// come_object driver, so its cases name the step just ended and start the one after it. A touch
// takes the knife from CrustKnifePick to CrustKnifeInHand; meeting the hit marker starts
// CrustSliding, and the end of that slide leads to finishCut. crusts_.cutCounter chooses the row
// of kCutTable and, until it reaches kCuts, sends the knife back to wait for another crust.
constexpr float kCutBurstScale = 0.5f;

}  // namespace

void bread_jam_view2::crustsCome() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::PlateArriving:
            step_ = Step::CrustKnifePick;
            cue(1, 0.3f);
            crusts_.knife->run(engine::sequence(engine::moveTo(0.5f, f.at(kCrustKnifeRest)),
                                                engine::call([this] { effect_random(0); })));
            break;
        case Step::CrustSliding:
            finishCut();
            break;
        case Step::CrustKnifeLeaving:
            step_ = Step::PlateMoving;
            cue(1, 0.1f);
            plate_.plate->run(engine::sequence(engine::moveTo(0.3f, f.at(kPlateWorking)),
                                               engine::call([this] { come_object(0); })));
            break;
        default:
            break;
    }
}

// Ends one cut. It prepares another round first, with the step back at CrustKnifePick and the
// knife on its way to rest, and overrides both if the counter has now reached kCuts.
void bread_jam_view2::finishCut() {
    const DesignFrame f = DesignFrame::current();
    cleanBurst_ =
        &common::addEffect(*this, "clean.plist", crusts_.cutPoint, 0, common::Scaling::mean(kCutBurstScale));
    cleanBurst_->setDuration(0.5f);
    praiseNow();
    ++crusts_.cutCounter;
    step_ = Step::CrustKnifePick;
    cue(1, 0.1f);
    engine::Sprite& knife = *crusts_.knife;
    knife.run(engine::sequence(engine::moveTo(0.2f, f.at(kCrustKnifeRest)),
                               engine::call([this] { effect_random(0); })));
    if (crusts_.cutCounter < kCuts) return;

    // All four are off: the knife goes.
    crusts_.cutCounter = 0;
    step_ = Step::CrustKnifeLeaving;
    // Drops the return begun above, whose closing effect_random call would otherwise still come
    // while the knife is leaving.
    knife.stopAllActions();
    knife.setRotation(0);
    knife.run(engine::sequence(engine::moveTo(0.1f, f.at(kCrustKnifeRest)),
                               engine::moveTo(0.3f, f.at(kCrustKnifeParked)),
                               engine::call([this] { come_object(0); })));
    starBurst();
}

void bread_jam_view2::crustsTouchBegan(Point point) {
    if (step_ != Step::CrustKnifePick || !crusts_.knife->boundingBox().containsPoint(point)) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& knife = *crusts_.knife;
    hideHint();
    common::playOnce("tool_picked.mp3");
    common::takeInHand({&knife});
    step_ = Step::CrustKnifeInHand;
    const Cut& cut = kCutTable[std::size_t(crusts_.cutCounter)];
    knife.setRotation(cut.rotation);
    // The bread knife's taller target is the plain hit area again.
    common::applyScaling(*frame_.hitMarker, common::Scaling::mean());
    // Placed anew at each pick-up, since the row changes from cut to cut and crustsTouchMoved
    // parks the marker after a hit.
    frame_.hitMarker->setPosition(f.at(cut.marker));
}

void bread_jam_view2::crustsTouchMoved(Point point) {
    if (step_ != Step::CrustKnifeInHand) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& knife = *crusts_.knife;
    knife.setPosition(point);
    if (!common::overlaps(knife, *frame_.hitMarker)) return;

    frame_.hitMarker->setPosition(kMarkerParkedByCut);
    hideHint();
    common::playOnce("first_tune_up.mp3");
    // The finger loses its hold here: later moves and the release fail their step checks, so they
    // cannot disturb the slide.
    step_ = Step::CrustSliding;
    const Cut& cut = kCutTable[std::size_t(crusts_.cutCounter)];
    knife.setPosition(f.at(cut.slideFrom));
    knife.run(
        engine::sequence(engine::moveTo(0.5f, f.at(cut.slideTo)), engine::call([this] { come_object(0); })));
    // The table numbers strips from 1, so strip 1 is strips[0].
    engine::Sprite& strip = *crusts_.strips[std::size_t(cut.strip - 1)];
    // Kept before the strip drops, because finishCut comes half a second later and puts its burst
    // where the crust was.
    crusts_.cutPoint = strip.position();
    const Vec2 at = strip.position();
    // The wait equals the knife's 0.5 s slide, so the crust falls once the blade has passed.
    strip.run(engine::sequence(engine::delay(0.5f), engine::moveTo(0.5f, {at.x, at.y - kStripDrop * f.sy})));
}

void bread_jam_view2::crustsTouchEnded() {
    if (step_ != Step::CrustKnifeInHand) return;
    step_ = Step::CrustKnifePick;
    crusts_.knife->setRotation(0);
    returnTool(*crusts_.knife, kCrustKnifeRest, 0.5f);
}
