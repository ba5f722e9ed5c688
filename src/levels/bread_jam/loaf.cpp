// The loaf comes, the bread knife is dragged to it and cuts a slice off.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/bread_jam/bread_jam_view2.h"
#include "levels/bread_jam/sandwich_places.h"

using common::DesignFrame;
using common::Easing;
using engine::Vec2;
using namespace sandwich_places;

// Moves the loaf stage on, a step for each call of the come_object driver: the loaf arrives, the
// knife arrives, the cut slice is praised, the loaf fades and the plate comes. Between
// BreadKnifePick and SliceCut the touch handlers have the lead: the knife follows the finger until
// it meets the hit marker, and from there a fixed sequence cuts and ends by calling the driver
// again. Actions that run side by side give that call to one of them, so that a step is not
// skipped.
void bread_jam_view2::loafCome() {
    const DesignFrame f = DesignFrame::current();
    auto driver = [this] { come_object(0); };
    switch (step_) {
        case Step::Start:
            step_ = Step::LoafArriving;
            cue(1, 0.6f);
            loaf_.loaf->run(common::slideTo(f.at(kLoafRest), 1, Easing::BackOut, driver));
            break;
        case Step::LoafArriving:
            step_ = Step::BreadKnifePick;
            cue(1, 0.6f);
            loaf_.knife->run(
                common::slideTo(f.at(kBreadKnifeRest), 1, Easing::BackOut, [this] { effect_random(0); }));
            break;
        case Step::SliceCut:
            step_ = Step::SliceReward;
            praiseNow();
            starBurst();
            run(engine::sequence(engine::delay(0.3f), engine::call(driver)));
            break;
        case Step::SliceReward:
            step_ = Step::LoafFading;
            common::playOnce("magical_stars.mp3");
            // Loaf and slice fade over the same 1.1 s; the driver's call hangs on the slice's
            // sequence alone.
            loaf_.loaf->run(engine::sequence(engine::delay(0.1f), engine::fadeOut(1)));
            loaf_.sliced->run(
                engine::sequence(engine::delay(0.1f), engine::fadeOut(1), engine::call(driver)));
            break;
        case Step::LoafFading:
            // The slice comes on its plate, and its crusts show on it.
            step_ = Step::PlateArriving;
            cue(1, 0.3f);
            plate_.plate->run(engine::sequence(engine::moveTo(0.5f, f.at(kPlateRest)), engine::call(driver)));
            // Shown after 0.5 s, the time the plate takes to arrive, so the strips do not appear
            // on the table ahead of it.
            for (engine::Sprite* strip : crusts_.strips)
                strip->run(engine::sequence(engine::delay(0.5f), engine::show()));
            break;
        default:
            break;
    }
}

void bread_jam_view2::loafTouchBegan(Point point) {
    if (step_ != Step::BreadKnifePick || !loaf_.knife->boundingBox().containsPoint(point)) return;
    hideHint();
    common::takeInHand({loaf_.knife});
    loaf_.knife->setRotation(0);
    common::playOnce("tool_picked.mp3");
    step_ = Step::BreadKnifeInHand;
}

void bread_jam_view2::loafTouchMoved(Point point) {
    if (step_ != Step::BreadKnifeInHand) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& knife = *loaf_.knife;
    knife.setPosition(point);
    if (!common::overlaps(knife, *frame_.hitMarker)) return;

    // Out of the way until crustsTouchBegan places the same marker for the crust knife.
    frame_.hitMarker->setPosition(kMarkerParkedByKnife);
    // Played twice, at 0.5 s and at 1.2 s, and read from the selector each time. The knife's
    // sequence takes 0.5 + 0.5 + 0.3 + 0.3 = 1.6 s, so loafCome sets no new selector before the
    // second sound.
    soundSelector_ = 3;
    run(engine::sequence(engine::delay(0.5f), engine::call([this] { sound_manage(0); }), engine::delay(0.7f),
                         engine::call([this] { sound_manage(0); })));
    step_ = Step::SliceCut;
    hideHint();
    knife.setPosition(f.at(kCutFrom));
    // The slice picture appears when the blade is through at 0.5 s and changes when it is out at 1
    // s. The finger no longer counts, since the step has left BreadKnifeInHand.
    knife.run(engine::sequence(
        engine::moveTo(0.5f, f.at(kCutThrough)), engine::call([this] { loaf_.sliced->setVisible(true); }),
        engine::moveTo(0.5f, f.at(kCutOut)),
        engine::call([this] { loaf_.sliced->setTexture("big_bread_cut_3.png"); }),
        engine::moveTo(0.3f, f.at(kBreadKnifeRest)), engine::moveTo(0.3f, f.at(kBreadKnifeAway)),
        engine::call([this] { come_object(0); })));
}

void bread_jam_view2::loafTouchEnded() {
    // A knife let go before it met the marker returns to rest and can be picked again; after the
    // cut has begun, the release is ignored.
    if (step_ != Step::BreadKnifeInHand) return;
    step_ = Step::BreadKnifePick;
    loaf_.knife->setRotation(0);
    returnTool(*loaf_.knife, kBreadKnifeRest, 0.5f);
}
