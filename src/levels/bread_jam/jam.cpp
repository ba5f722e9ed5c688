// The jam: a popup offers three jars, the chosen jar comes and opens, and
// its jam is spread over the butter with the jam knife.

#include <string>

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

// Leads the jam stage from the popup to the leaving jar. jamCome is entered through come_object
// when an action or a timer ends, and its cases name the step that has just finished. The child
// has the lead twice: at JamPick a tap stores jam_.choice, and from JamKnifePick the knife is
// taken up and spread works towards JamDone. The stored choice later names the pictures of the
// knife and of the jam on the bread, so it must be set before the knife can be picked.
constexpr std::array kChoiceDelays{0.1f, 0.3f, 0.6f};
// Degrees of the first lean. The middle jar has the opposite sign, so it tilts to -4 while its
// neighbours tilt to 4, and then they change over.
constexpr std::array kChoiceWobble{4.0f, -4.0f, 4.0f};

// Builds a scaling that may end in a call. BackIn gets the pull-back start; whatever other easing
// is passed gets the overshooting end of backOut. An empty `then` adds no call, which is why
// nullptr may be passed for it.
engine::Sequence scaleEased(float seconds, float to, Easing easing, std::function<void()> then = {}) {
    engine::Sequence out;
    const engine::ScaleTo scale = engine::scaleTo(seconds, to);
    if (easing == Easing::BackIn) {
        out.add(engine::backIn(scale));
    } else {
        out.add(engine::backOut(scale));
    }
    if (then) out.add(engine::call(std::move(then)));
    return out;
}

}  // namespace

void bread_jam_view2::jamCome() {
    const DesignFrame f = DesignFrame::current();
    const float mean = f.mean();
    auto driver = [this] { come_object(0); };
    switch (step_) {
        case Step::ButterLeaving:
            step_ = Step::PopupGrowing;
            cue(5, 0.3f);
            jam_.popup->run(scaleEased(0.5f, mean, Easing::BackOut, driver));
            break;
        case Step::PopupGrowing:
            step_ = Step::ChoicesGrowing;
            soundSelector_ = 6;
            schedule(&bread_jam_view2::sound_manage, 0.5f, 1, 0.5f);
            // The jars finish growing at 1.1, 1.3 and 1.6 s. The last one has the longest delay,
            // so its call to the driver comes when the others already stand at full size, and
            // JamPick cannot open on a jar still growing.
            for (std::size_t k = 0; k < jam_.choices.size(); ++k) {
                engine::Sequence grow = engine::sequence(engine::delay(kChoiceDelays[k]));
                grow.add(scaleEased(1, mean, Easing::BackOut));
                if (k + 1 == jam_.choices.size()) grow.add(engine::call(driver));
                jam_.choices[k]->run(grow);
            }
            break;
        case Step::ChoicesGrowing:
            step_ = Step::JamPick;
            for (std::size_t k = 0; k < jam_.choices.size(); ++k) {
                const float lean = kChoiceWobble[k];
                jam_.choices[k]->run(engine::repeatForever(
                    engine::sequence(engine::rotateTo(0.5f, lean), engine::rotateTo(0.5f, -lean))));
            }
            break;
        case Step::JamChosen:
            step_ = Step::ChoicesShrinking;
            praiseNow();
            for (std::size_t k = 0; k < jam_.choices.size(); ++k) {
                engine::Sprite& choice = *jam_.choices[k];
                // The wobble repeats for ever and would go on tilting the jar as it shrinks;
                // stopping it can leave any angle between the two leans, hence the reset to 0.
                choice.stopAllActions();
                choice.setRotation(0);
                // One jar alone may call the driver. They shrink together, and three calls would
                // push the script on by three steps instead of one. The cast below is needed
                // because a lambda and nullptr share no type for the conditional.
                const bool last = k + 1 == jam_.choices.size();
                choice.run(
                    scaleEased(0.5f, 0, Easing::BackIn, last ? std::function<void()>(driver) : nullptr));
            }
            break;
        case Step::ChoicesShrinking:
            step_ = Step::PopupShrinking;
            cue(5, 0.1f);
            jam_.popup->run(scaleEased(0.5f, 0, Easing::BackIn, driver));
            break;
        case Step::PopupShrinking:
            step_ = Step::CapOpening;
            frame_.barFrame->run(common::slideTo(f.at(kBarIn), 0.3f, Easing::BackOut));
            common::playOnce("earOpen.mp3");
            jam_.cap->run(engine::sequence(engine::delay(0.1f), engine::moveTo(0.5f, f.at(kCapOpen)),
                                           engine::call(driver)));
            break;
        case Step::CapOpening:
            step_ = Step::JamKnifePick;
            cleanBurst_ = &common::addEffect(*this, "clean.plist", kCapBurst);
            cleanBurst_->setDuration(0.6f);
            cue(2, 0.3f);
            jam_.knife->run(engine::sequence(engine::moveTo(0.5f, f.at(kJamKnifeRest)),
                                             engine::call([this] { effect_random(0); })));
            break;
        // The cap (0.1 + 0.5 s) and the knife (0.6 s) both call the driver, and both calls are
        // needed: one moves JamKnifeLeaving on to JarLeaving, the other lets sandwichCome move
        // JarLeaving on to TopSliceTap. Taking either away would leave the script waiting at
        // JarLeaving.
        case Step::JamDone: {
            step_ = Step::JamKnifeLeaving;
            jam_.cap->run(engine::sequence(engine::delay(0.1f), engine::moveTo(0.5f, f.at(kCapClosed)),
                                           engine::call(driver)));
            frame_.barFrame->run(common::slideTo(f.at(kBarParked), 0.5f, Easing::BackIn));
            cue(1, 0.3f);
            // The knife leaves straight down from wherever the spreading ended, so the way out is
            // measured from its present position rather than from a fixed place.
            const Vec2 at = jam_.knife->position();
            jam_.knife->run(common::slideTo({at.x, at.y - kJamAway * f.sy}, 0.6f, Easing::BackIn, driver));
            break;
        }
        case Step::JamKnifeLeaving: {
            // The first of the cap's and the knife's calls; the other finds
            // the next step and brings the top slice.
            step_ = Step::JarLeaving;
            cue(1, 0.3f);
            const Vec2 at = jam_.jar->position();
            // The jar's exit calls nothing: arriving once the top slice may
            // already have been tapped, a call would run that tap's reward
            // before the slice has been laid, and the script would run ahead.
            jam_.jar->run(common::slideTo({at.x - kJamAway * f.sx, at.y}, 0.6f, Easing::BackIn));
            break;
        }
        default:
            break;
    }
}

void bread_jam_view2::jamTouchBegan(Point point) {
    if (step_ == Step::JamPick) {
        for (std::size_t k = 0; k < jam_.choices.size(); ++k) {
            engine::Sprite& choice = *jam_.choices[k];
            if (!choice.boundingBox().containsPoint(point)) continue;
            // Changed at once, so that a second tap during the half second before come_object runs
            // cannot choose another jar.
            step_ = Step::JamChosen;
            // Counted from 1 to match the picture names: the second jar has k = 1 and gives
            // "chocolate_knife2.png".
            jam_.choice = int(k) + 1;
            choice.stopAllActions();
            common::playOnce("item_selection_1.mp3");
            cleanBurst_ = &common::addEffect(*this, "clean.plist", common::placedAt(choice));
            cleanBurst_->setDuration(0.6f);
            jam_.jar->setVisible(true);
            jam_.fillings[k]->setVisible(true);
            scheduleOnce(&bread_jam_view2::come_object, 0.5f);
            return;
        }
    } else if (step_ == Step::JamKnifePick && jam_.knife->boundingBox().containsPoint(point)) {
        takeKnife(*jam_.knife, Step::Jamming);
        const std::string n = std::to_string(jam_.choice);
        // Dressed at each pick-up, because jamTouchEnded hands letGo the plain "jam_knife.png" for
        // a knife put down before the jam is done.
        jam_.knife->setTexture("chocolate_knife" + n + ".png");
        plate_.jam->setTexture("chocolate_on_bread" + n + ".png");
    }
}

void bread_jam_view2::jamTouchMoved(Point point) {
    if (step_ != Step::Jamming) return;
    spread(point, {jam_.knife, plate_.jam, kSpreadKnifeTip, sauce_.spreadSparkle, kSpreadKnifeTip,
                   Step::JamDone, false});
}

void bread_jam_view2::jamTouchEnded() {
    // Once the step has gone on to JamDone, lifting the finger does nothing here, and the knife's
    // exit belongs to jamCome.
    if (step_ != Step::Jamming) return;
    letGo(*jam_.knife, *sauce_.spreadSparkle, kJamKnifeRest, "jam_knife.png", Step::JamKnifePick);
}
