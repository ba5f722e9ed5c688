// Dig up the five tired flowers with the spade, then open the bin and carry
// the flowers into it one by one.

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
using common::Scaling;
using engine::Vec2;

namespace {

constexpr int kSpadeInHandZ = 3;  // over a dug flower (2)

constexpr std::array kFlowerPoints{Vec2{117, 332}, Vec2{310, 307}, Vec2{637, 342}, Vec2{879, 370},
                                   Vec2{910, 214}};
constexpr std::array kHolePoints{Vec2{130, 295}, Vec2{323, 270}, Vec2{655, 305}, Vec2{892, 333},
                                 Vec2{923, 177}};
constexpr std::array kSandPilePoints{Vec2{230, 308}, Vec2{430, 266}, Vec2{754, 314}, Vec2{973, 355},
                                     Vec2{810, 161}};
constexpr Vec2 kSandPileAnchor{0.5f, 0.01f};

constexpr Vec2 kShovelRest{690.999634f, 159.000275f};
// The middle of the spade's blade, from the middle of its picture.
constexpr Vec2 kBladeFromMiddle{-16, -10};
constexpr Vec2 kBinRest{695, 125};
constexpr Vec2 kLidRest{694, 193};
constexpr float kBinLeavesBy = 1000;
constexpr Vec2 kLidSetDown{550, 75};
constexpr Vec2 kIntoBin{698, 110};
constexpr Vec2 kBinHintEnd{680, 225};
constexpr Vec2 kCentre{512, 384};
constexpr float kHintRestAtSpade = 0.3f;

// The dig, timed from the hit.
constexpr float kDigBurstAt = 2.575f;
constexpr float kDigHintAt = 2.97f;
constexpr float kLastDigBackTo25At = 2.97f;
constexpr float kLastDigEndsAt = 3;

bool allMarked(const std::array<Garden_Cleaning::FlowerSpot, 5>& spots, std::uint8_t mark) {
    return std::all_of(spots.begin(), spots.end(),
                       [mark](const auto& spot) { return spot.flower->opacity() == mark; });
}

}  // namespace

void Garden_Cleaning::buildFlowerBeds() {
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        spots_[k].hole = &common::addSprite(*this, "hole.png", kHolePoints[k]);
        spots_[k].hole->setVisible(false);
    }
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        spots_[k].flower = &common::addSprite(*this, "flower.png", kFlowerPoints[k]);
        spots_[k].flower->setOpacity(kFresh);
    }
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        engine::Sprite& pile =
            common::addSprite(*this, "hole_sand.png", kSandPilePoints[k], 0, Scaling::mean(0));
        pile.setAnchorPoint(kSandPileAnchor);
        spots_[k].sandPile = &pile;
    }
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        spots_[k].refillPile = &common::addSprite(*this, "sand.png", kHolePoints[k], 0, Scaling::mean(0));
    }
}

void Garden_Cleaning::buildIndications() {
    for (std::size_t k = 0; k < spots_.size(); ++k) {
        engine::ParticleSystem& twinkle =
            common::addEffect(*this, "dunsel_indication_particle.plist", kFlowerPoints[k], 5);
        twinkle.setDuration(engine::ParticleDescription::kEndless);
        twinkle.setVisible(false);
        spots_[k].indication = &twinkle;
    }
}

void Garden_Cleaning::buildBin() {
    const DesignFrame f = DesignFrame::current();
    auto parked = [&](Vec2 rest) { return f.at(rest).movedBy({kParkedRight, 0}); };
    bin_.body = &common::addSprite(*this, "dust_bin_03.png", kBinRest);
    bin_.body->setPosition(parked(kBinRest));
    bin_.front = &common::addSprite(*this, "dust_bin_01.png", kBinRest);
    bin_.front->setPosition(parked(kBinRest));
    bin_.lid = &common::addSprite(*this, "dust_bin_02.png", kLidRest);
    bin_.lid->setPosition(parked(kLidRest));
}

void Garden_Cleaning::flowersToolCome() {
    const DesignFrame f = DesignFrame::current();
    auto hint = [this] { Hand_Hint(0); };
    switch (step_) {
        case Step::DigShovelArrives:
            step_ = Step::DigPick;
            common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
            shovel_->run(common::slideTo(f.at(kShovelRest), 0.8f, Easing::BackOut, hint));
            break;
        case Step::BinArrives:
            step_ = Step::LidTap;
            common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
            bin_.body->run(common::slideTo(f.at(kBinRest), 0.8f, Easing::BackOut));
            bin_.front->run(common::slideTo(f.at(kBinRest), 0.8f, Easing::BackOut));
            bin_.lid->run(common::slideTo(f.at(kLidRest), 0.8f, Easing::BackOut, hint));
            break;
        default:
            break;
    }
}

void Garden_Cleaning::flowersHandHint() {
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::DigPick: {
            // The fingertip bobs on the spade's blade. The hand used to bob
            // between (710, 230) and (710, 260), its fingertip by the thin
            // handle and, at the top of the bob, beside it.
            hand.setRotation(-180);
            const Vec2 low = handPointingAt(f.at(kShovelRest + kBladeFromMiddle));
            hand.setPosition(low);
            hand.run(common::hintLoop({{low + Vec2{0, 30}, 0.5f}, {low, 0.5f}}));
            break;
        }
        case Step::Digging: {
            // The flowers still standing twinkle, and the hand shows the way
            // from the spade to one of them. It used to hide here.
            hand.setRotation(-180);
            twinkleSpots(kFresh);
            // The one nearest the spade, so that the way passes over no other.
            const FlowerSpot* fresh = spotNearestSpade(kFresh, &FlowerSpot::flower);
            if (!fresh) {
                common::dismissHint(hand);
                break;
            }
            // From where the finger holds the spade (the spade in hand is
            // drawn there), after a rest there. The way used to start at the
            // spade's rest place, away from the finger, at once; a child who
            // copied it went there first and fell behind the hand.
            const Vec2 from = handPointingAt(spadeTakenAt_);
            const Vec2 to = handPointingAt(fresh->flower->position());
            hand.setPosition(from);
            hand.run(common::hintSweep(from, {{from, kHintRestAtSpade}, {to, 0.8f}, {to, 0.4f}}, 0.3f));
            break;
        }
        case Step::LidTap: {
            // The fingertip bobs on the lid. The hand used to bob between
            // (690, 253) and (690, 283), its fingertip over the lid's top edge.
            hand.setRotation(-180);
            const Vec2 low = handPointingAt(f.at(690, 185));
            hand.setPosition(low);
            hand.run(common::hintLoop({{low + Vec2{0, 23}, 0.5f}, {low, 0.5f}}));
            break;
        }
        case Step::BinHint: {
            hand.setRotation(-180);
            const auto dug = std::find_if(spots_.begin(), spots_.end(), [](const FlowerSpot& spot) {
                return spot.flower->opacity() == kDug;
            });
            if (dug == spots_.end()) return;
            step_ = Step::FlowerPick;
            // From the flower's head, into the bin. The hand used to start
            // 118 above the flower, where its fingertip pointed past the
            // flower, at nothing to take; 98 above, it points at the flower.
            const common::Placed start = common::placedAt(*dug->flower).movedBy(f.scaled({-12, 98}));
            hand.setPosition(start);
            hand.run(common::hintSweep(start, {{f.at(kBinHintEnd), 1}}, 0.3f));
            break;
        }
        default:
            break;
    }
}

void Garden_Cleaning::flowersTouchBegan(Point point) {
    switch (step_) {
        case Step::DigPick:
            if (!shovel_->boundingBox().containsPoint(point)) return;
            // The last dig ends in the pick step for one frame before the
            // step ends (see finishDigging). A pick in that frame used to take
            // the spade in hand with nothing left to dig, and the spade
            // leaving the garden went on from the finger; now that the pick
            // stops whatever runs on the tool, it would stay behind instead.
            // With every flower dug there is nothing to take it for.
            if (allMarked(spots_, kDug)) return;
            step_ = Step::Digging;
            spadeTakenAt_ = point;
            // Taken as it slides in or back after an early release: the slide
            // stops, so it no longer pulls the spade from the finger.
            common::takeInHand({shovel_});
            // In the hand the spade goes over every flower. Each dig puts its
            // flower in front of the spade (z 2 over 1) and the flower stays
            // there, dug, till it is binned; the spade carried past it to the
            // next flower used to pass behind it.
            shovel_->setLocalZOrder(kSpadeInHandZ);
            common::playOnce("general_button3.mp3");
            secondWorkLoop_.start("dunsel_garden_dig.mp3", common::WorkLoop::Start::Paused);
            shovel_->setTexture("hole_ani_07.png");
            firstWorkLoop_.start("dunsel_garden_shovel_hit_after_covering_sand.mp3",
                                 common::WorkLoop::Start::Paused);
            Hand_Hint(0);
            break;
        case Step::LidTap:
            if (!bin_.lid->boundingBox().containsPoint(point)) return;
            common::dismissHint(*frame_.hintHand);
            step_ = Step::BinHint;
            common::playOnce("general_button3.mp3");
            {
                const DesignFrame f = DesignFrame::current();
                bin_.lid->run(engine::sequence(
                    engine::moveTo(0.8f, f.at(694, 243)), engine::moveTo(0.5f, f.at(550, 243)),
                    engine::moveTo(0.8f, f.at(kLidSetDown)), engine::call([this] { Hand_Hint(0); })));
            }
            common::playAfter(*this, 0.1f, "dunsel_door_open.mp3");
            break;
        case Step::FlowerPick:
            for (FlowerSpot& spot : spots_) {
                if (!spot.flower->boundingBox().containsPoint(point) || spot.flower->opacity() != kDug)
                    continue;
                common::dismissHint(*frame_.hintHand);
                step_ = Step::FlowerCarry;
                spot.flower->setTexture("flower_remove.png");
                spot.flower->setOpacity(kInHand);
                common::playOnce("general_button3.mp3");
            }
            break;
        default:
            break;
    }
}

void Garden_Cleaning::flowersTouchMoved(Point point) {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::Digging: {
            shovel_->setPosition(point);
            frame_.probe->setPosition({point.x + f.sx, point.y + f.sy});
            bool dug = false;
            for (int k = 0; k < int(spots_.size()); ++k) {
                engine::Sprite& flower = *spots_[std::size_t(k)].flower;
                if (common::overlaps(*frame_.probe, flower) && flower.opacity() == kFresh) {
                    digFlower(k);
                    dug = true;
                }
            }
            if (dug && allMarked(spots_, kDug)) finishDigging();
            break;
        }
        case Step::FlowerCarry:
            for (int k = 0; k < int(spots_.size()); ++k) {
                engine::Sprite& flower = *spots_[std::size_t(k)].flower;
                if (flower.opacity() == kInHand) {
                    flower.setPosition(point);
                    frame_.probe->setPosition(point);
                }
                if (common::overlaps(*frame_.probe, *bin_.body) && flower.opacity() == kInHand) binFlower(k);
            }
            if (allMarked(spots_, kInBin)) finishBinning();
            break;
        default:
            break;
    }
}

void Garden_Cleaning::flowersTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::Digging:
            releaseTool(Step::DigPick);
            common::dismissHint(*frame_.hintHand);
            shovel_->setTexture("hole_tool_panel.png");
            shovel_->run(common::slideTo(f.at(kShovelRest), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
            for (const FlowerSpot& spot : spots_) spot.indication->setVisible(false);
            break;
        case Step::FlowerCarry:
            releaseTool(Step::BinHint);
            for (std::size_t k = 0; k < spots_.size(); ++k) {
                engine::Sprite& flower = *spots_[k].flower;
                if (flower.opacity() != kInHand) continue;
                flower.setTexture("flower.png");
                flower.setOpacity(kDug);
                flower.run(
                    common::slideTo(f.at(kFlowerPoints[k]), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
                break;
            }
            break;
        default:
            break;
    }
}

// The probe has met a fresh flower: the spade digs it out by itself, opens
// its hole and throws the earth onto a pile beside it.
void Garden_Cleaning::digFlower(int k) {
    const DesignFrame f = DesignFrame::current();
    FlowerSpot& spot = spots_[std::size_t(k)];
    common::dismissHint(*frame_.hintHand);
    for (const FlowerSpot& each : spots_) each.indication->setVisible(false);
    spot.flower->setOpacity(kDug);
    step_ = Step::DiggingDone;
    // The flower stands in front of the spade.
    shovel_->setLocalZOrder(1);
    spot.flower->setLocalZOrder(2);
    shovel_->setPosition(common::placedAt(*spot.flower).movedBy(f.scaled({-28, 0})));
    common::playOnce("dunsel_dig_up_ice.mp3");
    secondWorkLoop_.resume();

    const common::Placed pile = common::placedAt(*spot.sandPile);
    const common::Placed overPile = pile.movedBy(f.scaled({-26, 105}));
    shovel_->run(engine::sequence(
        engine::rotateTo(0.3f, -10), engine::rotateTo(0.3f, 0), engine::rotateTo(0.3f, -10),
        engine::call([this, k] {
            secondWorkLoop_.pause();
            spots_[std::size_t(k)].hole->setVisible(true);
            shovel_->setTexture("hole_ani_01.png");
        }),
        engine::rotateTo(0.3f, 0), engine::moveTo(0.3f, overPile), engine::call([this, k] {
            shovel_->run(engine::animate(
                engine::Animation({"hole_ani_02.png", "hole_ani_03.png", "hole_ani_04.png", "hole_ani_05.png",
                                   "hole_ani_06.png", "hole_ani_07.png", "hole_tool_panel.png"},
                                  0.15f)));
            firstWorkLoop_.resume();
            spots_[std::size_t(k)].sandPile->run(engine::scaleTo(1.03f, DesignFrame::current().mean()));
        }),
        engine::delay(1.06f), engine::moveTo(0.4f, f.at(kShovelRest)),
        engine::call([this] { step_ = Step::DigPick; })));

    run(engine::sequence(
        engine::delay(kDigBurstAt), engine::call([this, pile] {
            engine::audio().stopAll();
            common::addEffect(*this, "dunsel_Monster_Particle.plist", pile.movedBy({0, 40}), 15);
            common::playOnce("dunsel_particle.mp3");
            Expression_Sound(0);
        })));
    scheduleOnce(&Garden_Cleaning::Hand_Hint, kDigHintAt);
}

// In the move that digs the fifth flower: no tap hint comes; the dig still
// runs to its end and sets the pick step at 2.96 s, and the step is put back
// at 2.97 s, before the step ends at 3 s.
void Garden_Cleaning::finishDigging() {
    const DesignFrame f = DesignFrame::current();
    unschedule(&Garden_Cleaning::Hand_Hint);
    run(engine::sequence(engine::delay(kLastDigBackTo25At), engine::call([this] {
                             step_ = Step::DiggingDone;
                             firstWorkLoop_.pause();
                         })));
    scheduleOnce(&Garden_Cleaning::Tool_End, kLastDigEndsAt);
    shovel_->run(
        engine::sequence(engine::delay(3),
                         engine::backIn(engine::moveTo(0.8f, f.at(kShovelRest).movedBy({kParkedRight, 0})))));
    common::playAfter(*this, 3.1f, "dunsel_tool_go.mp3");
}

// The probe has met the bin with a flower in hand: the flower jumps in with a
// spin.
void Garden_Cleaning::binFlower(int k) {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& flower = *spots_[std::size_t(k)].flower;
    common::dismissHint(*frame_.hintHand);
    flower.setOpacity(kInBin);
    step_ = Step::BinningDone;
    // The flower falls behind the bin's front.
    flower.setLocalZOrder(1);
    bin_.front->setLocalZOrder(2);
    common::playOnce("dunsel_dust_in.mp3");
    flower.run(engine::sequence(engine::jumpTo(1, f.at(kIntoBin), 160, 1), engine::hide(),
                                engine::call([this] {
                                    step_ = Step::BinHint;
                                    Expression_Sound(0);
                                }),
                                engine::moveTo(0.1f, common::kParked)));
    flower.run(engine::sequence(engine::rotateBy(0.3f, 360), engine::rotateBy(0.3f, 360),
                                engine::rotateBy(0.3f, 360)));
    scheduleOnce(&Garden_Cleaning::Hand_Hint, 1.11f);
}

void Garden_Cleaning::finishBinning() {
    const DesignFrame f = DesignFrame::current();
    unschedule(&Garden_Cleaning::Hand_Hint);
    run(engine::sequence(engine::delay(1.2f), engine::call([this] { step_ = Step::BinningDone; })));
    const common::Placed binAway = f.at(kBinRest).movedBy({kBinLeavesBy, 0});
    bin_.body->run(engine::sequence(engine::delay(1.2f), engine::backIn(engine::moveTo(0.8f, binAway))));
    bin_.front->run(engine::sequence(engine::delay(1.2f), engine::backIn(engine::moveTo(0.8f, binAway))));
    bin_.lid->run(
        engine::sequence(engine::delay(1.2f),
                         engine::backIn(engine::moveTo(0.8f, f.at(kLidSetDown).movedBy({kBinLeavesBy, 0})))));
    common::playAfter(*this, 1.3f, "dunsel_tool_go.mp3");
    scheduleOnce(&Garden_Cleaning::Tool_End, 1.5f);
}

void Garden_Cleaning::flowersToolEnd() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::DiggingDone:
            // The fifth dig's burst has praised already.
            step_ = Step::BinArrives;
            rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
            run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
            break;
        case Step::BinningDone:
            step_ = Step::RefillShovelArrives;
            rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
            // The twinkles wait over the sand piles for the refill.
            for (std::size_t k = 0; k < spots_.size(); ++k) {
                const common::Placed pile = common::placedAt(*spots_[k].sandPile);
                spots_[k].indication->setPosition(pile.movedBy(f.scaled({0, 40})));
            }
            run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
            break;
        default:
            break;
    }
}
