// Fill the five holes again: the spade scoops each sand pile up and pours it
// back into its hole.

#include <algorithm>
#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "levels/garden/garden.h"

using common::DesignFrame;
using common::Easing;
using engine::Vec2;

namespace {

constexpr Vec2 kShovelRest{680, 100};
constexpr float kShovelLeavesBy = 800;
constexpr Vec2 kCentre{512, 384};
constexpr float kHintRestAtSpade = 0.3f;

}  // namespace

void Garden_Cleaning::holesToolCome() {
    if (step_ != Step::RefillShovelArrives) return;
    const DesignFrame f = DesignFrame::current();
    shovel_->setTexture("hole_tool_panel.png");
    step_ = Step::RefillHint;
    common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
    shovel_->run(common::slideTo(f.at(kShovelRest), 0.8f, Easing::BackOut, [this] { Hand_Hint(0); }));
}

void Garden_Cleaning::holesHandHint() {
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::RefillHint: {
            step_ = Step::RefillPick;
            const Vec2 start = f.at(680, 125);
            hand.setPosition(start);
            hand.run(common::hintSweep(start, {{f.at(680, 155), 1}}, 0.3f));
            break;
        }
        case Step::Refilling: {
            // The piles of the open holes twinkle, and the hand shows the
            // way: from the spade to an open hole's pile, and on into
            // its hole, as the spade then takes the pile there by itself. The
            // hand used to hide here, and a child who took the spade to the
            // hole it saw refilled nothing.
            twinkleSpots(kInBin);
            // The open hole whose pile is nearest the spade, so that the way
            // passes over no other pile.
            const FlowerSpot* open = spotNearestSpade(kInBin, &FlowerSpot::sandPile);
            if (!open) {
                common::dismissHint(hand);
                break;
            }
            // From where the finger holds the spade, after a rest there (see
            // the digging hint).
            const Vec2 from = handPointingAt(spadeTakenAt_);
            const Vec2 pile = handPointingAt(open->sandPile->boundingBox().center());
            const Vec2 hole = handPointingAt(open->hole->position());
            hand.setPosition(from);
            hand.run(common::hintSweep(
                from, {{from, kHintRestAtSpade}, {pile, 0.8f}, {pile, 0.4f}, {hole, 0.5f}, {hole, 0.4f}},
                0.3f));
            break;
        }
        default:
            break;
    }
}

void Garden_Cleaning::holesTouchBegan(Point point) {
    if (step_ != Step::RefillPick || !shovel_->boundingBox().containsPoint(point)) return;
    common::dismissHint(*frame_.hintHand);
    step_ = Step::Refilling;
    spadeTakenAt_ = point;
    common::takeInHand({shovel_});
    shovel_->setTexture("hole_ani_07.png");
    common::playOnce("general_button3.mp3");
    firstWorkLoop_.start("dunsel_garden_shovel_hit_after_covering_sand.mp3", common::WorkLoop::Start::Paused);
    Hand_Hint(0);
}

void Garden_Cleaning::holesTouchMoved(Point point) {
    if (step_ != Step::Refilling) return;
    // This tool works at its centre.
    shovel_->setPosition(point);
    frame_.probe->setPosition(point);
    for (int k = 0; k < int(spots_.size()); ++k) {
        const FlowerSpot& spot = spots_[std::size_t(k)];
        if (common::overlaps(*frame_.probe, *spot.sandPile) && spot.flower->opacity() == kInBin)
            refillSpot(k);
    }
    if (std::all_of(spots_.begin(), spots_.end(),
                    [](const FlowerSpot& spot) { return spot.flower->opacity() == kRefilled; })) {
        finishRefilling();
    }
}

void Garden_Cleaning::holesTouchEnded() {
    if (step_ != Step::Refilling) return;
    const DesignFrame f = DesignFrame::current();
    releaseTool(Step::RefillHint);
    common::dismissHint(*frame_.hintHand);
    shovel_->setTexture("hole_tool.png");
    for (const FlowerSpot& spot : spots_) spot.indication->setVisible(false);
    shovel_->run(common::slideTo(f.at(kShovelRest), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
}

// The probe has met the pile of an open hole: the spade scoops the pile up,
// carries it to the hole and pours it in by itself.
void Garden_Cleaning::refillSpot(int k) {
    const DesignFrame f = DesignFrame::current();
    FlowerSpot& spot = spots_[std::size_t(k)];
    common::dismissHint(*frame_.hintHand);
    for (const FlowerSpot& each : spots_) each.indication->setVisible(false);
    spot.flower->setOpacity(kRefilled);
    step_ = Step::RefillingDone;
    // The pile is drawn over the spade while it is scooped.
    shovel_->setLocalZOrder(1);
    spot.sandPile->setLocalZOrder(2);
    common::playOnce("dunsel_dig_up_ice.mp3");
    const common::Placed scoop = common::placedAt(*spot.sandPile).movedBy(f.scaled({-25, 72}));
    shovel_->setPosition(scoop);
    common::playOnce("dunsel_garden_dig.mp3");
    shovel_->run(engine::sequence(engine::rotateTo(0.4f, -15), engine::rotateTo(0.1f, 0)));

    const common::Placed hole = common::placedAt(*spot.hole);
    shovel_->run(engine::sequence(
        engine::moveTo(0.5f, scoop.movedBy(f.scaled({15, -38}))), engine::call([this, k] {
            shovel_->setTexture("hole_ani_01.png");
            engine::Sprite& scooped = *spots_[std::size_t(k)].sandPile;
            scooped.setVisible(false);
            scooped.setPosition(common::kParked);
        }),
        engine::moveTo(0.5f, hole.movedBy(f.scaled({-33, 95}))), engine::call([this, k] {
            shovel_->run(engine::animate(
                engine::Animation({"hole_ani_02.png", "hole_ani_03.png", "hole_ani_04.png", "hole_ani_05.png",
                                   "hole_ani_06.png", "hole_ani_07.png", "hole_tool_panel.png"},
                                  0.15f)));
            firstWorkLoop_.resume();
            spots_[std::size_t(k)].refillPile->run(engine::scaleTo(1.03f, DesignFrame::current().mean()));
        }),
        engine::delay(1.06f), engine::moveTo(0.5f, f.at(kShovelRest)), engine::call([this, k] {
            step_ = Step::RefillHint;
            engine::Sprite& filled = *spots_[std::size_t(k)].hole;
            filled.setVisible(false);
            filled.setPosition(common::kParked);
        })));

    run(engine::sequence(engine::delay(2.06f), engine::call([this, k] {
                             firstWorkLoop_.pause();
                             common::addEffect(*this, "dunsel_Monster_Particle.plist",
                                               common::placedAt(*spots_[std::size_t(k)].refillPile), 15);
                             common::playOnce("dunsel_particle.mp3");
                             Expression_Sound(0);
                         })));
    scheduleOnce(&Garden_Cleaning::Hand_Hint, 2.6f);
}

// In the move that starts the fifth refill: no tap hint comes; the refill
// still runs to its end and sets the hint step at 2.56 s, and the step is
// put back at 3.2 s, before the chore ends.
void Garden_Cleaning::finishRefilling() {
    const DesignFrame f = DesignFrame::current();
    unschedule(&Garden_Cleaning::Hand_Hint);
    run(engine::sequence(engine::delay(3.2f), engine::call([this] { step_ = Step::RefillingDone; })));
    shovel_->run(engine::sequence(
        engine::delay(3.2f),
        engine::backIn(engine::moveTo(0.8f, f.at(kShovelRest).movedBy({kShovelLeavesBy, 0})))));
    run(engine::sequence(engine::delay(3.3f), engine::call([] {
                             engine::audio().stopAll();
                             common::playOnce("dunsel_tool_go.mp3");
                         })));
    scheduleOnce(&Garden_Cleaning::Tool_End, 3.31f);
}

void Garden_Cleaning::holesToolEnd() {
    if (step_ != Step::RefillingDone) return;
    // The fifth refill's burst has praised already.
    step_ = Step::RakeArrives;
    rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
    run(engine::sequence(engine::delay(1.4f), engine::call([this] { Tool_Come(0); })));
}
