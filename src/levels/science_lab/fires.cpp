// Seven fires burn in the lab. The child sweeps the extinguisher's jet over
// them; each move over a fire weakens it, a weak one goes out (some leave
// smoke), and the fire bar fills. A full bar puts out the rest, sends the
// extinguisher away and brings the dustbin.

#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/science_lab/science_lab.h"

using common::DesignFrame;
using common::Easing;
using common::Scaling;
using engine::Vec2;

namespace {

struct FirePlace {
    Vec2 box;
    Vec2 flame;
    bool smokes;
};

constexpr std::array<FirePlace, 7> kFires{
    FirePlace{{279.44f, 161}, {279.44f, 156}, true},
    FirePlace{{269.52f, 474.20f}, {269.52f, 469.20f}, false},
    FirePlace{{690.48f, 494.60f}, {690.48f, 489.60f}, false},
    FirePlace{{668.85f, 222.20f}, {668.85f, 217.20f}, true},
    FirePlace{{415.55f, 137}, {415.55f, 132}, true},
    FirePlace{{652.62f, 110.60f}, {652.62f, 105.60f}, true},
    FirePlace{{882.48f, 176.60f}, {882.48f, 171.60f}, true},
};

// A fire is put out where its box is. The rules give a box of 32 x 32 at the
// foot of its flames, which lick some 75 units up from there and 40 to each
// side: a child sweeping the jet through the flames, as they are drawn, put
// out only those it crossed at their very foot, and swept on over the rest,
// their flames under the foam, to no effect. The box keeps the rules' place
// 24 units above its foot and stands 80 wide and 96 tall, over the flames.
constexpr Vec2 kFireBoxScale{1.25f, 1.5f};  // of a 64 x 64 picture
constexpr Vec2 kFireBoxAnchor{0.5f, 0.25f};
constexpr Vec2 kExtinguisherStart{-547.77f, 128.40f};
constexpr Vec2 kExtinguisherRest{47.77f, 128.40f};
constexpr Vec2 kExtinguisherAnchor{0.1f, 0.5f};
constexpr Vec2 kJetRest{173.07f, 198};
constexpr Vec2 kJetFromTouch{130, 70};
constexpr Vec2 kJetBoxFromTouch{220, 80};

constexpr std::uint8_t kFullStrength = 255;
constexpr int kWeakening = 16;
constexpr std::uint8_t kGoesOutBelow = 21;
constexpr double kFireBarStep = 0.972644376899696;
constexpr Vec2 kBinPlace{110.87f, 40.80f};

}  // namespace

void ScienceLab_View::buildFires() {
    for (std::size_t k = 0; k < kFires.size(); ++k) {
        fires_.boxes[k] = &common::addSprite(*this, "Gen_efaultk.png", kFires[k].box, 0, Scaling::axes());
        fires_.boxes[k]->setScale(kFireBoxScale.x * fires_.boxes[k]->scaleX(),
                                  kFireBoxScale.y * fires_.boxes[k]->scaleY());
        fires_.boxes[k]->setAnchorPoint(kFireBoxAnchor);
        fires_.boxes[k]->setOpacity(kFullStrength);
    }
    for (std::size_t k = 0; k < kFires.size(); ++k) {
        fires_.flames[k] = &common::addEffect(*this, "FireFinalk.plist", kFires[k].flame);
    }
    for (std::size_t k = 0; k < kFires.size(); ++k) {
        if (!kFires[k].smokes) continue;
        fires_.smoke[k] = &common::addEffect(*this, "Olvayeluk.plist", kFires[k].flame);
        fires_.smoke[k]->setVisible(false);
    }
    fires_.extinguisher = &common::addSprite(*this, "fire_bottlek.png", kExtinguisherStart);
    fires_.extinguisher->setAnchorPoint(kExtinguisherAnchor);
    fires_.extinguisher->run(
        common::slideTo(DesignFrame::current().at(kExtinguisherRest), 1, Easing::BackOut));
    fires_.jet = &common::addEffect(*this, "Fire_Extinguisherk.plist", kJetRest);
    fires_.jet->setVisible(false);
}

void ScienceLab_View::pickExtinguisher(Point point) {
    if (!fires_.extinguisher->boundingBox().containsPoint(point)) return;
    step_ = Step::Extinguishing;
    // Taken while it still slides (in, or back from the last try): the
    // slide used to go on moving it for up to a second, after the finger's
    // move in each frame, so the tool floated away from the finger. It stops
    // where it is.
    common::takeInHand({fires_.extinguisher, fires_.jet, fires_.jetBox});
    fires_.extinguisherLoop.start("fire_Extinguisher_sprayk.mp3", common::WorkLoop::Start::Playing);
    fires_.jet->setVisible(true);
    hintOff();
}

void ScienceLab_View::extinguish(Point point) {
    const DesignFrame f = DesignFrame::current();
    fires_.extinguisher->setPosition(point);
    fires_.jet->setPosition(point + f.scaled(kJetFromTouch));
    fires_.jetBox->setPosition(point + f.scaled(kJetBoxFromTouch));
    for (std::size_t k = 0; k < kFires.size(); ++k) {
        engine::Sprite& box = *fires_.boxes[k];
        if (!common::overlaps(*fires_.jetBox, box)) continue;
        if (box.opacity() >= kGoesOutBelow) {
            box.setOpacity(std::uint8_t(box.opacity() - kWeakening));
            common::addToBar(*frame_.fireBar, kFireBarStep);
        } else {
            box.setOpacity(0);
            box.setPosition(common::kParked);
            fires_.flames[k]->setVisible(false);
            if (fires_.smoke[k]) fires_.smoke[k]->setVisible(true);
            scheduleOnce(&ScienceLab_View::rendomsound, 0.01f);
        }
    }
}

void ScienceLab_View::fireBarCompletion() {
    if (frame_.fireBar->percentage() != 100) return;
    const DesignFrame f = DesignFrame::current();
    frame_.fireBar->setPercentage(99);
    step_ = Step::FiresOut;

    for (std::size_t k = 0; k < kFires.size(); ++k) {
        fires_.boxes[k]->setOpacity(0);
        fires_.boxes[k]->setPosition(common::kParked);
        fires_.flames[k]->setVisible(false);
        if (fires_.smoke[k]) fires_.smoke[k]->run(engine::sequence(engine::delay(1.5f), engine::hide()));
    }
    scheduleOnce(&ScienceLab_View::TrashScale_1, 3);
    scheduleOnce(&ScienceLab_View::TrashScale_2, 3);
    scheduleOnce(&ScienceLab_View::TrashScale_3, 3);
    scheduleOnce(&ScienceLab_View::TrashScale_4, 3);
    scheduleOnce(&ScienceLab_View::TrashScale_5, 3);
    scheduleOnce(&ScienceLab_View::TrashScale_6, 3);
    schedule(&ScienceLab_View::Trash_Particle1, 10, 19, 8);
    schedule(&ScienceLab_View::Trash_Particle2, 10, 19, 8);
    schedule(&ScienceLab_View::Trash_Particle3, 10, 19, 8);
    schedule(&ScienceLab_View::Trash_Particle4, 10, 19, 8);
    schedule(&ScienceLab_View::Trash_Particle5, 10, 19, 8);
    schedule(&ScienceLab_View::Trash_Particle6, 10, 19, 8);

    engine::audio().stop(fireLoop_);
    fires_.extinguisher->stopAllActions();
    // Every sound stops; the banner fit brings the music back.
    engine::audio().stopAll();

    const Vec2 offLeft = f.scaled(kOffLeft);
    fires_.extinguisher->run(
        engine::sequence(engine::moveTo(1, f.at(kExtinguisherRest)), engine::moveBy(1, offLeft)));
    fires_.jet->setVisible(false);
    fires_.jet->run(engine::sequence(engine::moveTo(1, f.at(kJetRest)), engine::moveBy(1, offLeft)));
    fires_.jetBox->run(engine::sequence(engine::moveTo(1, f.at(kJetRest)), engine::moveBy(1, offLeft)));

    for (engine::Sprite* part : {burnt_.binBack, burnt_.binFront}) {
        part->run(engine::sequence(engine::delay(2), common::slideTo(f.at(kBinPlace), 1, Easing::BackOut)));
    }
    barAside(*frame_.fireBar);

    scheduleOnce(&ScienceLab_View::GenVar_3, 3.1f);
    choreDone(1, 3);
}

void ScienceLab_View::releaseExtinguisher() {
    const DesignFrame f = DesignFrame::current();
    step_ = Step::ExtinguisherPick;
    fires_.extinguisherLoop.stop();
    fires_.jet->setVisible(false);
    fires_.jet->run(engine::moveTo(0.5f, f.at(kJetRest)));
    fires_.extinguisher->run(engine::moveTo(0.5f, f.at(kExtinguisherRest)));
}
