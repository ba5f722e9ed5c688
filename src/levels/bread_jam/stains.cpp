// Two stains on the cloth: one scrubbed off with the soapy sponge, one wiped
// away with the towel.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/particle_system.h"
#include "levels/bread_jam/bread_jam_view.h"
#include "levels/bread_jam/kitchen.h"
#include "levels/bread_jam/table_places.h"

using common::DesignFrame;
using common::Easing;
using engine::Vec2;
using namespace table_places;

namespace {

// Added to the stain's opacity on each touch move that finds the tool's tip over it, so the
// cleaning is counted in moves, not in seconds.
constexpr double kRubStep = -2;
// A stain is clean after 120 strokes: 255 down by 2 a stroke to 15, the first
// value under 16. The rule's 0.9 a stroke filled the bar at the 112th, with
// eight strokes still to go and nothing to show where; the bar now gains its
// share of the 120, so that it is full just when the stain is gone.
constexpr int kStrokesToClean = 120;
// In floating point, so a share is about 0.833 and 120 of them may miss 100 by a rounding error;
// the last stroke therefore sets the bar to 100 outright.
constexpr double kRubPercent = 100.0 / kStrokesToClean;
// Far outside the 1024 x 768 design frame, so the foam is out of sight without its visible flag
// being touched.
constexpr Vec2 kFoamParked{20000, 20000};

// The rubbing hint: from its start round the stain and back, 0.3 s a leg, for ever.
engine::Repeat rubbingHint(const std::array<Vec2, 4>& points) {
    // The loop has no leg to points[0] at its start: the caller must first place the hand there.
    // It then visits 1, 2, 3 and 0, so a lap takes 4 x 0.3 = 1.2 s and the next one begins where
    // the hand stands, without a jump.
    const DesignFrame f = DesignFrame::current();
    return engine::repeatForever(engine::sequence(engine::moveTo(0.3f, f.at(kitchen::handOver(points[1]))),
                                                  engine::moveTo(0.3f, f.at(kitchen::handOver(points[2]))),
                                                  engine::moveTo(0.3f, f.at(kitchen::handOver(points[3]))),
                                                  engine::moveTo(0.3f, f.at(kitchen::handOver(points[0])))));
}

}  // namespace

// Picks up the sponge or the towel. step_ decides which of them may be taken, and a touch outside
// that tool's box changes nothing.
void Bread_Jam_View::stainsTouchBegan(Point point) {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& hand = *frame_.hintHand;
    // The pick-up shared by both tools; they differ in the sound loop, the hint's points and the
    // step that stainsTouchMoved then works at.
    auto pick = [&](engine::Sprite& tool, const char* loop, const std::array<Vec2, 4>& hint, Step inHand) {
        cancelPendingReturn();
        common::playOnce("button_sound.mp3");
        // Started paused, so nothing is heard on the way to the stain; stainsTouchMoved resumes it
        // at the first contact and stainsTouchEnded pauses it again.
        workLoop_.start(loop, common::WorkLoop::Start::Paused);
        // Noted now because the first move puts the tool under the finger and its resting position
        // would be lost.
        restPoint_ = tool.position();
        hand.stopAllActions();
        hand.setVisible(true);
        hand.setPosition(f.at(kitchen::handOver(hint[0])));
        hand.run(rubbingHint(hint));
        // The tool keeps its wiggle while it is in hand.
        tool.setLocalZOrder(kToolInHandZ);
        step_ = inHand;
    };
    if (step_ == Step::SpongePick && stains_.sponge->boundingBox().containsPoint(point)) {
        pick(*stains_.sponge, "rubbing_soap.mp3", kSpongeHint, Step::SpongeInHand);
    } else if (step_ == Step::TowelPick && stains_.towel->boundingBox().containsPoint(point)) {
        pick(*stains_.towel, "towel.mp3", kTowelHint, Step::TowelInHand);
    }
}

// Works the tool in hand. The drop zone, set at the tool's tip by placeTip, is what must meet the
// stain, not the tool's picture, so placeTip has to come before the overlap test.
void Bread_Jam_View::stainsTouchMoved(Point point) {
    engine::Sprite& hand = *frame_.hintHand;
    if (step_ == Step::SpongeInHand) {
        stains_.sponge->setPosition(point);
        placeTip(point, kSpongeTip.scale, kSpongeTip.offset);
        // The foam takes the drop zone's new position, so it follows the sponge's tip even where
        // there is no stain below.
        stains_.foam->setPosition(frame_.dropZone->position());
        stains_.foam->setVisible(true);
        engine::Sprite& stain = *stains_.sponged;
        if (!common::overlaps(*frame_.dropZone, stain)) return;
        common::dismissHint(hand);
        // A stain already under the limit takes no more strokes, so the completion below cannot
        // run twice for it.
        if (stain.opacity() < kStainCleanBelow) return;
        workLoop_.resume();
        stain.setOpacity(common::rubbedOpacity(stain.opacity(), kRubStep));
        common::addToBar(*frame_.bar, kRubPercent);
        // The stain is read again after the stroke: at 17 it stays above the limit and the rubbing
        // goes on, at 15 it falls through to the end of the work.
        if (stain.opacity() >= kStainCleanBelow) return;

        // Clean: a return still under way must not take the step back.
        cancelPendingReturn();
        stains_.foam->setDuration(0.1f);
        stains_.foam->setPosition(kFoamParked);
        // Stops the rubbing loop with every other sound, so the praise has to start after it; here
        // it follows 0.1 s later.
        engine::audio().stopAll();
        scheduleOnce(&Bread_Jam_View::appreciate_sound, 0.1f);
        stains_.sponge->setLocalZOrder(kToolZ);
        // Set before tool_completed, because stainsCompleted chooses its case by step_. It also
        // makes the coming release of the finger a no-op in stainsTouchEnded.
        step_ = Step::SpongeStainClean;
        // Removes the faint rest, 15 of 255, that the last stroke leaves.
        stain.setOpacity(0);
        frame_.bar->setPercentage(100);
        tool_completed(0);
    } else if (step_ == Step::TowelInHand) {
        stains_.towel->setPosition(point);
        placeTip(point, kTowelTip.scale, kTowelTip.offset);
        engine::Sprite& stain = *stains_.towelled;
        if (!common::overlaps(*frame_.dropZone, stain)) return;
        // Unlike the sponge's branch, the sound resumes before the stain's opacity is looked at.
        workLoop_.resume();
        common::dismissHint(hand);
        if (stain.opacity() < kStainCleanBelow) return;
        stain.setOpacity(common::rubbedOpacity(stain.opacity(), kRubStep));
        common::addToBar(*frame_.bar, kRubPercent);
        if (stain.opacity() >= kStainCleanBelow) return;

        cancelPendingReturn();
        engine::audio().stopAll();
        // Must follow stopAll, which would cut the praise off at once.
        praiseNow();
        stains_.towel->setLocalZOrder(kToolZ);
        step_ = Step::TowelStainClean;
        stain.setOpacity(0);
        frame_.bar->setPercentage(100);
        tool_completed(0);
    }
}

// Sends an unfinished tool back. The stain's opacity and the bar are left as they are, so the next
// pick-up goes on from there: 60 strokes done leave 60 to do.
void Bread_Jam_View::stainsTouchEnded() {
    if (step_ != Step::SpongeInHand && step_ != Step::TowelInHand) return;
    // Remembered up front, so that the choices below do not depend on step_ staying the same
    // through the calls.
    const bool sponge = step_ == Step::SpongeInHand;
    frame_.hintHand->setVisible(false);
    workLoop_.pause();
    common::playOnce("tool_back_to_place.mp3");
    restartEffectTimer();
    if (sponge) stains_.foam->setVisible(false);
    (sponge ? stains_.sponge : stains_.towel)->setLocalZOrder(kToolZ);
    // The tool turns for half a second on its way, and returnItem is given the step at which the
    // same tool can be picked up again.
    returnItem(sponge ? *stains_.sponge : *stains_.towel, engine::rotateTo(0.5f, 360),
               sponge ? Step::SpongePick : Step::TowelPick);
}

// Moves the scene on when an animation or a stain is finished. Each tool goes through arriving,
// bar in, then the child's rubbing, then leaving and bar out; the sponge's last step starts the
// towel's arrival. Each helper sets the next step before starting the animation whose end calls
// back here.
void Bread_Jam_View::stainsCompleted() {
    const DesignFrame f = DesignFrame::current();
    auto arrive = [&](engine::Sprite& tool, Step arriving) {
        // Emptied while the bar's frame is still outside, so the child does not see the last
        // tool's full bar drop.
        frame_.bar->setPercentage(0);
        step_ = arriving;
        cue(2, 0.3f);
        tool.run(common::slideTo(f.at(kToolRest), 0.5f, Easing::BackOut, [this] {
            effect_random(0);
            tool_completed(0);
        }));
    };
    auto barIn = [&](Step pick) {
        step_ = pick;
        cue(2, 0.3f);
        // No callback here: the pick step waits for a touch, not for the slide to end.
        frame_.barFrame->run(common::slideTo(f.at(kBarIn), 0.5f, Easing::BackOut));
    };
    auto leave = [&](engine::Sprite& tool, Step leaving) {
        step_ = leaving;
        praiseNow();
        starBurst();
        cue(2, 0.3f);
        // Ends the tool's wiggle and whatever else moves it, so that only the exit below drives
        // its position: 0.2 s to the resting place, then 0.3 s out to the left.
        tool.stopAllActions();
        tool.run(engine::sequence(engine::moveTo(0.2f, f.at(kToolRest)),
                                  engine::moveTo(0.3f, f.at(kToolExit)),
                                  engine::call([this] { tool_completed(0); })));
    };
    auto barOut = [&](Step next) {
        step_ = next;
        frame_.barFrame->run(
            common::slideTo(f.at(kBarOut), 0.5f, Easing::None, [this] { tool_completed(0); }));
        cue(1, 0.2f);
    };
    switch (step_) {
        case Step::SprayBarLeaving:
            arrive(*stains_.sponge, Step::SpongeArriving);
            break;
        case Step::SpongeArriving:
            barIn(Step::SpongePick);
            break;
        case Step::SpongeStainClean:
            leave(*stains_.sponge, Step::SpongeLeaving);
            break;
        case Step::SpongeLeaving:
            barOut(Step::SpongeBarLeaving);
            break;
        case Step::SpongeBarLeaving:
            arrive(*stains_.towel, Step::TowelArriving);
            break;
        case Step::TowelArriving:
            barIn(Step::TowelPick);
            break;
        case Step::TowelStainClean:
            leave(*stains_.towel, Step::TowelLeaving);
            break;
        case Step::TowelLeaving:
            barOut(Step::TowelBarLeaving);
            break;
        // Steps that belong to the touches or to other tasks are left alone, and so is
        // TowelBarLeaving, where this chain ends.
        default:
            break;
    }
}
