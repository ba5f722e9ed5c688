// The three joints are taped, wire 1 first, then wire 3, then wire 2: the
// child drags the tape roll onto a joint, the roll rubs there and goes back to
// the panel, and a strip of tape shows on the joint.

#include <array>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/science_lab/science_lab.h"

using common::DesignFrame;
using engine::Vec2;
using Step = ScienceLab_View::Step;

namespace {

constexpr Vec2 kPanelStart{-589.24f, 160.80f};
constexpr Vec2 kRollStart{-409.07f, 111.60f};
constexpr Vec2 kRollRest{109.07f, 111.60f};
constexpr int kRollZ = 15;
constexpr int kPanelZ = 10;
constexpr Vec2 kTapeBoxFromTouch{60, 0};
constexpr Vec2 kRub{-10, 0};

struct TapePiece {
    Vec2 place;
    float rotation;
};

constexpr std::array<TapePiece, 3> kPieces{
    TapePiece{{448.90f, 370.80f}, 0},
    TapePiece{{504.79f, 350.40f}, 10},
    TapePiece{{557.07f, 319.20f}, 5},
};

struct Pass {
    Step pick;
    Step carry;
    int wire;  // the full wire that is the target
    Vec2 glide;
    int piece;
    Step done;
    void (ScienceLab_View::*setter)(float);
    float setterDelay;
    float hintDelay;
};

constexpr std::array<Pass, 3> kPasses{
    Pass{Step::FirstTapePick,
         Step::FirstTapeCarry,
         0,
         {413.75f, 370.80f},
         0,
         Step::FirstTapeDone,
         &ScienceLab_View::GenVar_18,
         2.1f,
         2},
    Pass{Step::SecondTapePick,
         Step::SecondTapeCarry,
         2,
         {466.93f, 345.60f},
         1,
         Step::SecondTapeDone,
         &ScienceLab_View::GenVar_21,
         2.1f,
         2},
    Pass{Step::ThirdTapePick,
         Step::ThirdTapeCarry,
         1,
         {520.11f, 314.40f},
         2,
         Step::ThirdTapeDone,
         &ScienceLab_View::GenVar_24,
         3.1f,
         3},
};

const Pass* passAt(Step step) {
    for (const Pass& pass : kPasses) {
        if (pass.pick == step || pass.carry == step) return &pass;
    }
    return nullptr;
}

}  // namespace

void ScienceLab_View::buildToolPanel() {
    frame_.toolPanel = &common::addSprite(*this, "panel00k.png", kPanelStart, kPanelZ);
}

void ScienceLab_View::buildTaping() {
    taping_.roll = &common::addSprite(*this, "sellotape_thumbk.png", kRollStart, kRollZ);
    for (std::size_t k = 0; k < kPieces.size(); ++k) {
        taping_.pieces[k] = &common::addSprite(*frame_.zoomLayer, "sellotape_yousk.png", kPieces[k].place);
        taping_.pieces[k]->setRotation(kPieces[k].rotation);
        taping_.pieces[k]->setVisible(false);
    }
}

void ScienceLab_View::pickTape(Point point) {
    const Pass* pass = passAt(step_);
    if (!pass || !taping_.roll->boundingBox().containsPoint(point)) return;
    step_ = pass->carry;
    // Taken while it still slides (in, or back from the last try): the
    // slide used to go on moving it for up to a second, after the finger's
    // move in each frame, so the tool floated away from the finger. It stops
    // where it is.
    common::takeInHand({taping_.roll, taping_.tapeBox});
    common::playOnce("button_touch123k.mp3");
    hintOff();
}

void ScienceLab_View::carryTape(Point point) {
    const Pass* pass = passAt(step_);
    if (!pass) return;
    const DesignFrame f = DesignFrame::current();
    taping_.roll->setPosition(point);
    taping_.tapeBox->setPosition(point + Vec2{kTapeBoxFromTouch.x * f.sx, 0});
    // The zoom layer is at scale 1 by now, so its children's boxes and the
    // tape box compare directly.
    if (!taping_.tapeBox->boundingBox().intersectsRect(wires_.full[pass->wire]->boundingBox())) return;

    step_ = pass->done;
    const Vec2 rub = f.scaled(kRub);
    engine::Sequence glide = engine::sequence(engine::moveTo(0.5f, f.at(pass->glide)), engine::moveBy(1, rub),
                                              engine::moveTo(0.5f, f.at(kRollRest)));
    const bool last = pass->done == Step::ThirdTapeDone;
    const Vec2 offLeft = f.scaled(kOffLeft);
    if (last) glide.add(engine::moveBy(1, offLeft));
    taping_.roll->run(glide);
    taping_.pieces[pass->piece]->run(engine::sequence(engine::delay(1.5f), engine::show()));
    common::playOnce("box_dress_up_sticker_placedk.mp3");
    scheduleOnce(&ScienceLab_View::rendomsound, 2);
    scheduleOnce(pass->setter, pass->setterDelay);
    if (last) frame_.toolPanel->run(engine::sequence(engine::delay(2), engine::moveBy(1, offLeft)));
    hintOff();
    scheduleOnce(&ScienceLab_View::GenRightPointer_Method, pass->hintDelay);
}

void ScienceLab_View::releaseTape() {
    const Pass* pass = passAt(step_);
    if (!pass) return;
    step_ = pass->pick;
    common::playOnce("general_tools_back_to_place123k.mp3");
    taping_.roll->run(engine::moveTo(0.5f, DesignFrame::current().at(kRollRest)));
}
