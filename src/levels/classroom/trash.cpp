// Step 0: eight pieces of trash lie on the floor, pulsing; the child drags
// them, in any order, onto the dustbin that slid in at the bottom left. A
// piece that touches the bin's front jumps in. When all eight are in, the bin
// and the trash slide out and the hand vacuum's nozzle comes in.

#include <array>

#include "common/design_frame.h"
#include "common/dustbin.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/classroom/classroom.h"

using common::DesignFrame;
using engine::Vec2;

namespace {

constexpr Vec2 kBinStart{-423.49f, 46.80f};
constexpr Vec2 kBinRest{123.49f, 46.80f};
constexpr Vec2 kBinAnchor{0.5f, 0.1f};
constexpr int kBinFrontZ = 6;
constexpr int kHeldZ = 5;

constexpr std::array kTrashRest{
    Vec2{340.90f, 189.60f}, Vec2{443.66f, 220.80f}, Vec2{996.23f, 151.20f}, Vec2{456.28f, 123.60f},
    Vec2{885.35f, 176.40f}, Vec2{701.46f, 154.80f}, Vec2{611.32f, 241.20f}, Vec2{655.49f, 61.20f},
};
// The hint particles sit 50 units left of each piece.
constexpr float kHintParticleShift = 50;
// The hint's drag ends where a piece held by its middle lies over the bin.
constexpr Vec2 kIntoBinHint{115.38f, 301.20f};
constexpr Vec2 kInBin{148.90f, 109.20f};
constexpr Vec2 kLastInBin{168.90f, 109.20f};  // piece 8 lands a little to the right
constexpr float kThrowHeight = 250;
constexpr Vec2 kBinBurst{126.55f, 247.47f};
constexpr Vec2 kNozzleRest{54.08f, 87.60f};
constexpr Vec2 kProgressFrameIn{992.45f, 318};
constexpr Vec2 kLeaveLeft{-500, 0};

// Pieces 1 and 4 vanish into the bin; the others stay to be seen in it.
constexpr bool hiddenInBin(int piece) { return piece == 0 || piece == 3; }

}  // namespace

const std::array<Classroom_Cleaning::TimerMethod, 8> Classroom_Cleaning::kTrashParticleTimers{
    &Classroom_Cleaning::Trash_Particle1, &Classroom_Cleaning::Trash_Particle2,
    &Classroom_Cleaning::Trash_Particle3, &Classroom_Cleaning::Trash_Particle4,
    &Classroom_Cleaning::Trash_Particle5, &Classroom_Cleaning::Trash_Particle6,
    &Classroom_Cleaning::Trash_Particle7, &Classroom_Cleaning::Trash_Particle8,
};

const std::array<Classroom_Cleaning::TimerMethod, 8> Classroom_Cleaning::kTrashScaleTimers{
    &Classroom_Cleaning::TrashScale_1, &Classroom_Cleaning::TrashScale_2, &Classroom_Cleaning::TrashScale_3,
    &Classroom_Cleaning::TrashScale_4, &Classroom_Cleaning::TrashScale_5, &Classroom_Cleaning::TrashScale_6,
    &Classroom_Cleaning::TrashScale_7, &Classroom_Cleaning::TrashScale_8,
};

void Classroom_Cleaning::buildTrash() {
    const DesignFrame f = DesignFrame::current();
    trash_.binBack = &common::addSprite(*this, "bin_backk.png", kBinStart);
    trash_.binBack->setAnchorPoint(kBinAnchor);
    for (std::size_t i = 0; i < trash_.pieces.size(); ++i) {
        engine::Sprite& piece =
            common::addSprite(*this, "Dust" + std::to_string(i + 1) + "k.png", kTrashRest[i]);
        // Placed by its right-hand middle; carried where the finger took it.
        piece.setAnchorPoint({1, 0.5f});
        trash_.pieces[i] = &piece;
    }
    trash_.binFront = &common::addSprite(*this, "bin_upk.png", kBinStart, kBinFrontZ);
    trash_.binFront->setAnchorPoint(kBinAnchor);
    trash_.binBack->run(common::slideTo(f.at(kBinRest), 1, common::Easing::BackOut));
    trash_.binFront->run(common::slideTo(f.at(kBinRest), 1, common::Easing::BackOut));
}

common::BinChore Classroom_Cleaning::trashChore() {
    return {.things = trash_.pieces,
            .flags = trash_.flags,
            .grips = trash_.grips,
            .heldZ = kHeldZ,
            .raiseFirst = true};
}

std::optional<Classroom_Cleaning::HintDrag> Classroom_Cleaning::nextTrashDrag() const {
    for (std::size_t i = 0; i < trash_.pieces.size(); ++i) {
        if (trash_.flags[i] != Carried::InPlace) continue;
        // Placed by its right-hand middle: its middle lies half its width left.
        const Vec2 middle{kTrashRest[i].x - trash_.pieces[i]->contentSize().width / 2, kTrashRest[i].y};
        return HintDrag{common::hintPlaceOver(middle), kIntoBinHint};
    }
    return std::nullopt;
}

void Classroom_Cleaning::trashTouchBegan(Point point) {
    if (step_ != Step::Trash) return;
    common::takeToBin(trashChore(), point, [this](int) { hintOff(); });
}

void Classroom_Cleaning::trashTouchMoved(Point point) {
    common::carryToBin(trashChore(), point, *trash_.binFront, [this](int i) { binPiece(i); });
    if (common::allBinnedNow(trash_.flags)) finishTrash();
}

void Classroom_Cleaning::binPiece(int i) {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& piece = *trash_.pieces[i];
    // The jump's height is scaled with the frame's height here, and not in
    // the science lab, whose burnt things jump 250 units high on any frame:
    // on the 1024 x 768 frame the two are the same, and each level keeps
    // the jump it has always had.
    const auto jump = common::jumpIntoBin(f.at(i == 7 ? kLastInBin : kInBin), kThrowHeight * f.sy);
    if (hiddenInBin(i)) {
        piece.run(engine::sequence(jump, engine::hide()));
    } else {
        piece.run(jump);
    }
    // With the hint back on the next piece once this one has landed: it used
    // to go at the first pick and not come back for the rest of the step, and
    // a child who copies the hand binned one piece and was left with seven
    // and no hand.
    common::timeTheThrow(*this, *trash_.binBack, *trash_.binFront, kTrashParticleTimers[i]);
}

void Classroom_Cleaning::finishTrash() {
    const DesignFrame f = DesignFrame::current();
    step_ = Step::NozzlePick;
    const auto leave = common::binLeaves({kLeaveLeft.x * f.sx, 0});
    trash_.binBack->run(leave);
    trash_.binFront->run(leave);
    for (engine::Sprite* piece : trash_.pieces) piece->run(leave);

    dust_.nozzle->run(
        engine::sequence(engine::delay(2), engine::backOut(engine::moveTo(1, f.at(kNozzleRest)))));
    for (engine::Sprite* pointer : dust_.floorPointers)
        pointer->run(engine::sequence(engine::delay(3), engine::show()));
    frame_.progressFrame->run(
        engine::sequence(engine::delay(2), engine::backOut(engine::moveTo(1, f.at(kProgressFrameIn)))));
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 2.9f);
}

void Classroom_Cleaning::trashTouchEnded() {
    common::letGoOfBin(
        trashChore(), [](int i) { return kTrashRest[i]; },
        [this](int i) {
            scheduleOnce(kTrashScaleTimers[i], 0.5f);
            scheduleOnce(&Classroom_Cleaning::TrashZorder_Decrease, 0.5f);
            scheduleOnce(&Classroom_Cleaning::hintNextThing, 0.5f);
        });
}

void Classroom_Cleaning::trashReward() {
    for (Carried flag : trash_.flags) {
        if (flag == Carried::Binned) {
            praiseSoon();
            break;
        }
    }
    if (step_ == Step::NozzlePick) {
        praiseSoon();
        scheduleOnce(&Classroom_Cleaning::ToolBack_Sound, 1);
        scheduleOnce(&Classroom_Cleaning::ToolCome_Sound, 2);
    }
}

void Classroom_Cleaning::trashHintParticle(int i) {
    const Vec2 place{kTrashRest[i].x - kHintParticleShift, kTrashRest[i].y};
    common::addEffect(*this, "indication_particlek.plist", place, kEffectZ);
}

void Classroom_Cleaning::trashPulse(int i) { trash_.pieces[i]->run(common::thingPulse(1, 1.1f)); }

void Classroom_Cleaning::Trash_Particle1(float) { trashHintParticle(0); }
void Classroom_Cleaning::Trash_Particle2(float) { trashHintParticle(1); }
void Classroom_Cleaning::Trash_Particle3(float) { trashHintParticle(2); }
void Classroom_Cleaning::Trash_Particle4(float) { trashHintParticle(3); }
void Classroom_Cleaning::Trash_Particle5(float) { trashHintParticle(4); }
void Classroom_Cleaning::Trash_Particle6(float) { trashHintParticle(5); }
void Classroom_Cleaning::Trash_Particle7(float) { trashHintParticle(6); }
void Classroom_Cleaning::Trash_Particle8(float) { trashHintParticle(7); }

void Classroom_Cleaning::TrashScale_1(float) { trashPulse(0); }
void Classroom_Cleaning::TrashScale_2(float) { trashPulse(1); }
void Classroom_Cleaning::TrashScale_3(float) { trashPulse(2); }
void Classroom_Cleaning::TrashScale_4(float) { trashPulse(3); }
void Classroom_Cleaning::TrashScale_5(float) { trashPulse(4); }
void Classroom_Cleaning::TrashScale_6(float) { trashPulse(5); }
void Classroom_Cleaning::TrashScale_7(float) { trashPulse(6); }
void Classroom_Cleaning::TrashScale_8(float) { trashPulse(7); }

void Classroom_Cleaning::TrashZorder_Decrease(float) {
    // Only the stored value: the drawing order follows at the layer's next sort.
    for (engine::Sprite* piece : trash_.pieces) piece->setZOrderValue(0);
}

void Classroom_Cleaning::Dustbin_Particle(float) { rewardBurst("Gen_Park.plist", kBinBurst, 0.5f); }
