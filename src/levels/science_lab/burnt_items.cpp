// Six burnt things lie where the fires were. They pulse, a sparkle points at
// each now and then, and the child drags them one by one into the dustbin;
// when all six are in, the bin leaves with them and the spray comes.

#include <array>

#include "common/design_frame.h"
#include "common/dustbin.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/science_lab/science_lab.h"

using common::DesignFrame;
using common::Easing;
using common::Scaling;
using engine::Vec2;

namespace {

struct ItemPlace {
    Vec2 start;
    float scale;  // the rest scale; the pulse grows it by 0.05
    Vec2 hintParticle;
};

constexpr std::array<ItemPlace, 6> kItems{
    ItemPlace{{455.21f, 134.40f}, 1, {405.21f, 134.40f}},
    ItemPlace{{700.39f, 222}, 1, {650.39f, 222}},
    ItemPlace{{687.77f, 105.60f}, 1, {637.77f, 105.60f}},
    ItemPlace{{346.14f, 153.60f}, 1, {296.14f, 153.60f}},
    ItemPlace{{932.06f, 165.60f}, 1, {882.06f, 165.60f}},
    ItemPlace{{602.14f, 248.40f}, 0.8f, {552.14f, 248.40f}},
};

constexpr Vec2 kBinStart{-410.87f, 40.80f};
constexpr Vec2 kBinPlace{110.87f, 40.80f};
// The hint's drag ends with the fingertip on the bin's mouth: a burnt thing
// held there (by its right edge) lies over the bin's front. It was a drag
// from (267.72, 229.20) to (102.76, 342), whose fingertip ended at (103,
// 270), on the floor 70 above the bin's rim, where a burnt thing held hangs
// in the air beside the bin and is not binned; it now starts on the middle
// of the thing it shows.
constexpr Vec2 kBinMouthTip{160.87f, 167};
constexpr Vec2 kBinAnchor{0.5f, 0.1f};
constexpr float kBinScale = 0.8f;
constexpr int kBinFrontZ = 6;
constexpr Vec2 kItemAnchor{1, 0.5f};
constexpr int kCarriedZ = 5;
constexpr Vec2 kIntoBin{171.27f, 100.80f};
constexpr float kThrowHeight = 250;
constexpr Vec2 kBinBurstPlace{118.17f, 199.11f};
constexpr Vec2 kSprayRest{68.51f, 114};
constexpr Vec2 kBarPlace{992.45f, 318};

constexpr std::array<void (ScienceLab_View::*)(float), 6> kPulses{
    &ScienceLab_View::TrashScale_1, &ScienceLab_View::TrashScale_2, &ScienceLab_View::TrashScale_3,
    &ScienceLab_View::TrashScale_4, &ScienceLab_View::TrashScale_5, &ScienceLab_View::TrashScale_6,
};
constexpr std::array<void (ScienceLab_View::*)(float), 6> kHintParticles{
    &ScienceLab_View::Trash_Particle1, &ScienceLab_View::Trash_Particle2, &ScienceLab_View::Trash_Particle3,
    &ScienceLab_View::Trash_Particle4, &ScienceLab_View::Trash_Particle5, &ScienceLab_View::Trash_Particle6,
};

}  // namespace

void ScienceLab_View::buildBurntItems() {
    burnt_.binBack =
        &common::addSprite(*this, "dust_bin_back00k.png", kBinStart, 0, Scaling::mean(kBinScale));
    burnt_.binBack->setAnchorPoint(kBinAnchor);
    for (std::size_t k = 0; k < kItems.size(); ++k) {
        burnt_.items[k] = &common::addSprite(*this, "dustbin_obj_" + std::to_string(k + 1) + "k.png",
                                             kItems[k].start, 0, Scaling::mean(kItems[k].scale));
        burnt_.items[k]->setAnchorPoint(kItemAnchor);
    }
    burnt_.binFront =
        &common::addSprite(*this, "dust_bin_up00k.png", kBinStart, kBinFrontZ, Scaling::mean(kBinScale));
    burnt_.binFront->setAnchorPoint(kBinAnchor);
}

void ScienceLab_View::startPulse(int item) {
    const float scale = kItems[item].scale;
    burnt_.items[item]->run(common::thingPulse(scale, scale + 0.05f));
}

void ScienceLab_View::hintParticle(int item) {
    common::addEffect(*this, "indication_particlek.plist", kItems[item].hintParticle, kBurstZ)
        .setVisible(true);
}

void ScienceLab_View::TrashScale_1(float) { startPulse(0); }
void ScienceLab_View::TrashScale_2(float) { startPulse(1); }
void ScienceLab_View::TrashScale_3(float) { startPulse(2); }
void ScienceLab_View::TrashScale_4(float) { startPulse(3); }
void ScienceLab_View::TrashScale_5(float) { startPulse(4); }
void ScienceLab_View::TrashScale_6(float) { startPulse(5); }
void ScienceLab_View::Trash_Particle1(float) { hintParticle(0); }
void ScienceLab_View::Trash_Particle2(float) { hintParticle(1); }
void ScienceLab_View::Trash_Particle3(float) { hintParticle(2); }
void ScienceLab_View::Trash_Particle4(float) { hintParticle(3); }
void ScienceLab_View::Trash_Particle5(float) { hintParticle(4); }
void ScienceLab_View::Trash_Particle6(float) { hintParticle(5); }

void ScienceLab_View::TrashZorder_Decrease(float) {
    // Only the stored value: the drawing order follows at the layer's next sort.
    for (engine::Sprite* item : burnt_.items) item->setZOrderValue(0);
}

void ScienceLab_View::Dustbin_Particle(float) {
    common::addEffect(*this, "Gen_Park.plist", kBinBurstPlace, kBurstZ, Scaling::mean(0.5f)).setVisible(true);
    common::playOnce("particles_soundk.mp3");
}

common::BinChore ScienceLab_View::burntChore() {
    return {.things = burnt_.items, .flags = burnt_.flags, .grips = {}, .heldZ = kCarriedZ};
}

std::optional<ScienceLab_View::HintDrag> ScienceLab_View::nextBurntThingDrag() const {
    std::optional<HintDrag> drag;
    float nearest = 0;
    for (std::size_t k = 0; k < kItems.size(); ++k) {
        if (burnt_.flags[k] != ItemFlag::InPlace) continue;
        // Placed by its right-hand middle: its middle lies half its width left.
        const Vec2 middle{kItems[k].start.x - burnt_.items[k]->contentSize().width * kItems[k].scale / 2,
                          kItems[k].start.y};
        const float distance = (middle - kBinPlace).length();
        if (drag && distance >= nearest) continue;
        nearest = distance;
        drag = HintDrag{common::hintPlaceOver(middle), common::hintPlaceOver(kBinMouthTip)};
    }
    return drag;
}

void ScienceLab_View::pickItems(Point point) {
    common::takeToBin(burntChore(), point, [this](int) { hintOff(); });
}

void ScienceLab_View::carryItems(Point point) {
    const DesignFrame f = DesignFrame::current();
    common::carryToBin(burntChore(), point, *burnt_.binFront, [&](int k) {
        engine::Sprite& item = *burnt_.items[k];
        // Its pulse stops as it is binned (the classroom's trash pulses on
        // into the bin), and it jumps 250 units high on any frame (the
        // classroom scales the height with the frame): the same on the
        // 1024 x 768 frame, and each level keeps what it has always done.
        item.stopAllActions();
        item.run(common::jumpIntoBin(f.at(kIntoBin), kThrowHeight));
        // With the hint back on the next thing once this one has landed: it
        // used to go at the first pick and not come back for the rest of the
        // step, and a child who copies the hand binned one thing and was
        // left with five and no hand.
        common::timeTheThrow(*this, *burnt_.binBack, *burnt_.binFront, kHintParticles[k]);
    });
}

void ScienceLab_View::allBinned() {
    if (!common::allBinnedNow(burnt_.flags)) return;
    const DesignFrame f = DesignFrame::current();
    step_ = Step::SprayPick;

    const auto leave = common::binLeaves(f.scaled(kOffLeft));
    burnt_.binBack->run(leave);
    burnt_.binFront->run(leave);
    for (engine::Sprite* item : burnt_.items) item->run(leave);

    spills_.spray->run(
        engine::sequence(engine::delay(2), common::slideTo(f.at(kSprayRest), 1, Easing::BackOut)));
    for (engine::Sprite* ring : spills_.rings) ring->run(engine::sequence(engine::delay(3), engine::show()));
    frame_.barFrame->run(
        engine::sequence(engine::delay(2), common::slideTo(f.at(kBarPlace), 1, Easing::BackOut)));

    choreDone(1, 3);
}

void ScienceLab_View::releaseItems() {
    common::letGoOfBin(
        burntChore(), [](int k) { return kItems[k].start; },
        [this](int k) {
            scheduleOnce(kPulses[k], 0.5f);
            scheduleOnce(&ScienceLab_View::TrashZorder_Decrease, 0.5f);
            scheduleOnce(&ScienceLab_View::hintNextThing, 0.5f);
        });
}
