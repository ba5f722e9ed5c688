// Four sticky spots, sprayed one at a time; the spray goes back to its place
// after each one.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/animation.h"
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

constexpr float kSprayedPercent = 25;
constexpr float kCleanBurstScale = 0.5f;
constexpr int kLastSpot = 3;  // the done count before the fourth spot
constexpr const char* kSprayIdle = "tool_1_spary_1.png";

}  // namespace

void Bread_Jam_View::stopSpray() {
    spraying_.spray->stopAllActions();
    // The trigger lets go with the press. The rule only stops the spray's
    // actions, which could leave it showing its pressed picture, mist and
    // all, back at its place; it shows the idle one again.
    spraying_.pressing = false;
    spraying_.spray->setTexture(kSprayIdle);
}

Bread_Jam_View::Point Bread_Jam_View::spotHintPlace(std::size_t k) const {
    const DesignFrame f = DesignFrame::current();
    const engine::Sprite& hint = *spraying_.spotHints[k];
    return common::handPlaceFor(f.at(spotHintFingertip(kSpots[k])), kitchen::kHandFingertip, hint.rotation(),
                                hint.scaleX());
}

void Bread_Jam_View::sprayTouchBegan(Point point) {
    if (step_ != Step::SprayPick || !spraying_.spray->boundingBox().containsPoint(point)) return;
    step_ = Step::SprayInHand;
    common::playOnce("button_sound.mp3");
    stopSpray();
    spraying_.spray->setRotation(0);
    spraying_.spray->setLocalZOrder(kToolInHandZ);
    for (std::size_t k = 0; k < spraying_.spots.size(); ++k) {
        if (spraying_.spots[k]->opacity() != kWaiting) continue;
        engine::Sprite& hint = *spraying_.spotHints[k];
        hint.stopAllActions();
        hint.setVisible(true);
        hint.run(bob(spotHintPlace(k)));
    }
}

void Bread_Jam_View::sprayTouchMoved(Point point) {
    if (step_ != Step::SprayInHand) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& spray = *spraying_.spray;
    spray.setPosition(point);
    placeTip(point, kSprayTip.scale, kSprayTip.offset);
    for (std::size_t k = 0; k < spraying_.spots.size(); ++k) {
        engine::Sprite& spot = *spraying_.spots[k];
        if (!common::overlaps(*frame_.dropZone, spot)) continue;
        for (engine::Sprite* hint : spraying_.spotHints) hint->setVisible(false);
        // The trigger is pressed over any spot, sprayed or not. The rule starts
        // the endless press animation on every move over a spot, so a spray
        // held there gathered one more each frame; one press runs at a time
        // now, until the spray is let go or put back.
        if (!spraying_.pressing) {
            spraying_.pressing = true;
            spray.run(engine::repeatForever(
                engine::animate(engine::Animation({kSprayIdle, "tool_1_spary_2.png"}, 0.1f))));
        }
        if (spot.opacity() != kWaiting) continue;

        common::addToBar(*frame_.bar, kSprayedPercent);
        // Not kept: the stop of every sound once the spot is done ends it.
        engine::audio().play("cleaningSpray.mp3", true, 1);
        spot.setOpacity(kDone);
        sprayBurst_ = &common::addEffect(*this, "cleaningSpray.plist", kSpots[k].burst);
        sprayBurst_->setDuration(0.8f);
        spraying_.sprayedSpot = spot.position();
        spot.run(
            engine::sequence(engine::fadeOut(kSpots[k].fadeSeconds), engine::moveTo(0.1f, common::kParked)));
        spray.setPosition(f.at(kSpots[k].spraying));
        spray.setLocalZOrder(kToolZ);
        spray.run(engine::sequence(engine::delay(0.8f), engine::call([this] { tool_completed(0); })));
        step_ = Step::SpotSprayed;
        return;
    }
}

void Bread_Jam_View::sprayTouchEnded() {
    if (step_ != Step::SprayInHand) return;
    const DesignFrame f = DesignFrame::current();
    common::playOnce("tool_back_to_place.mp3");
    step_ = Step::SprayPick;
    for (engine::Sprite* hint : spraying_.spotHints) hint->setVisible(false);
    stopSpray();
    spraying_.spray->setLocalZOrder(kToolZ);
    spraying_.spray->run(
        engine::sequence(engine::moveTo(0.5f, f.at(kToolRest)), engine::call([this] { effect_random(0); })));
}

void Bread_Jam_View::sprayCompleted() {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& spray = *spraying_.spray;
    switch (step_) {
        case Step::BasketLeaving:
            step_ = Step::SprayArriving;
            cue(2, 0.3f);
            spray.run(common::slideTo(f.at(kToolRest), 0.5f, Easing::BackOut, [this] {
                effect_random(0);
                tool_completed(0);
            }));
            break;
        case Step::SprayArriving:
            step_ = Step::SprayPick;
            cue(2, 0.3f);
            frame_.barFrame->run(common::slideTo(f.at(kBarIn), 0.5f, Easing::BackOut));
            break;
        case Step::SpotSprayed: {
            dropBurst_ = &common::addEffect(*this, "clean.plist", spraying_.sprayedSpot, 0,
                                            common::Scaling::mean(kCleanBurstScale));
            dropBurst_->setDuration(0.5f);
            engine::audio().stopAll();
            praiseNow();
            stopSpray();
            spray.run(engine::sequence(engine::moveTo(0.3f, f.at(kToolRest)),
                                       engine::call([this] { effect_random(0); })));
            const bool fourth = doneCount_ >= kLastSpot;
            ++doneCount_;
            step_ = Step::SprayPick;
            if (!fourth) break;
            step_ = Step::SprayLeaving;
            doneCount_ = 0;
            starBurst();
            cue(1, 0.3f);
            stopSpray();
            spray.run(engine::sequence(engine::moveTo(0.2f, f.at(kToolRest)),
                                       engine::moveTo(0.3f, f.at(kToolExit)),
                                       engine::call([this] { tool_completed(0); })));
            break;
        }
        case Step::SprayLeaving:
            step_ = Step::SprayBarLeaving;
            frame_.barFrame->run(
                common::slideTo(f.at(kBarOut), 0.5f, Easing::None, [this] { tool_completed(0); }));
            cue(1, 0.2f);
            break;
        default:
            break;
    }
}
