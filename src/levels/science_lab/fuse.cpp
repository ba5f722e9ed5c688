// The old fuse is wiggled loose with two taps and pulled out; the new one
// comes on the panel and the child drags it into the slot. The cover goes
// back on, the close-up shrinks away, confetti flies and Next comes in.

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/science_lab/science_lab.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;

namespace {

constexpr Vec2 kOldFusePlace{762.59f, 384};
constexpr Vec2 kNewFuseStart{-417.18f, 164.40f};
constexpr Vec2 kNewFuseRest{117.18f, 164.40f};
constexpr float kNewFuseScale = 1.05f;
constexpr int kNewFuseZ = 15;
constexpr Vec2 kPanelPlace{89.24f, 160.80f};
constexpr Vec2 kPullOut{0, -700};
constexpr Vec2 kFinalePlace{512.90f, 384};
constexpr float kNextX = 859.92f;
constexpr float kNextY = 644.40f;  // times sy, minus 40
constexpr int kFinaleZ = 5000;

// The wiggle: left, right, left, back, ending where it started.
engine::Sequence wiggle(const DesignFrame& f) {
    return engine::sequence(engine::moveBy(0.25f, {-10 * f.sx, 0}), engine::moveBy(0.25f, {20 * f.sx, 0}),
                            engine::moveBy(0.25f, {-20 * f.sx, 0}), engine::moveBy(0.25f, {10 * f.sx, 0}));
}

}  // namespace

void ScienceLab_View::buildNewFuse() {
    fuse_.newFuse =
        &common::addSprite(*this, "fuse_yousk.png", kNewFuseStart, kNewFuseZ, Scaling::mean(kNewFuseScale));
}

void ScienceLab_View::tapOldFuse(Point point) {
    if (!fuse_.oldFuse->boundingBox().containsPoint(point)) return;
    const DesignFrame f = DesignFrame::current();
    common::playOnce("button_touch_Woodk.mp3");
    if (step_ == Step::FirstFuseTap) {
        step_ = Step::FuseWiggling;
        fuse_.oldFuse->run(wiggle(f));
        scheduleOnce(&ScienceLab_View::GenVar_26, 1.1f);
        scheduleOnce(&ScienceLab_View::rendomsound, 1);
        hintOff();
        scheduleOnce(&ScienceLab_View::GenRightPointer_Method, 1);
        return;
    }
    step_ = Step::NewFusePick;
    fuse_.oldFuse->run(engine::sequence(wiggle(f), engine::scaleTo(0.25f, 1.1f),
                                        engine::moveBy(0.25f, f.scaled(kPullOut)), engine::hide()));
    // The smoke goes as the burnt fuse comes out, so none rises over the new one.
    fuse_.smoke->run(engine::sequence(engine::delay(1), engine::fadeOut(0.5f), engine::hide()));
    frame_.toolPanel->run(engine::sequence(engine::delay(1.5f), engine::moveTo(1, f.at(kPanelPlace))));
    fuse_.newFuse->run(engine::sequence(engine::delay(1.5f), engine::moveTo(1, f.at(kNewFuseRest))));
    choreDone(1.5f, 2.5f);
}

void ScienceLab_View::pickNewFuse(Point point) {
    if (!fuse_.newFuse->boundingBox().containsPoint(point)) return;
    step_ = Step::NewFuseCarry;
    common::takeInHand({fuse_.newFuse});  // it may still be sliding in, or back
    common::playOnce("button_touch123k.mp3");
    hintOff();
}

void ScienceLab_View::carryNewFuse(Point point) {
    fuse_.newFuse->setPosition(point);
    if (!common::overlaps(*fuse_.newFuse, *fuse_.slotBox)) return;
    const DesignFrame f = DesignFrame::current();
    step_ = Step::Finished;
    // Whatever was still bringing it in stops, so that it settles in the slot.
    fuse_.newFuse->stopAllActions();
    fuse_.newFuse->run(engine::sequence(engine::moveTo(1, f.at(kOldFusePlace)), engine::scaleTo(0.5f, 1),
                                        engine::delay(1), engine::hide()));
    const Vec2 offLeft = f.scaled(kOffLeft);
    frame_.toolPanel->run(engine::sequence(engine::delay(1.5f), engine::moveBy(1, offLeft)));
    wires_.cover->run(engine::sequence(engine::delay(2.5f), engine::show()));
    frame_.zoomLayer->run(engine::sequence(engine::delay(3.5f), engine::scaleTo(1, 0)));
    scheduleOnce(&ScienceLab_View::Etc_Method, 1.5f);
    hintOff();
    scheduleOnce(&ScienceLab_View::ViewEnd_Particle, 4.5f);
}

void ScienceLab_View::releaseNewFuse() {
    step_ = Step::NewFusePick;
    common::playOnce("general_tools_back_to_place123k.mp3");
    fuse_.newFuse->run(engine::moveTo(0.5f, DesignFrame::current().at(kNewFuseRest)));
}

void ScienceLab_View::ViewEnd_Particle(float) {
    const DesignFrame f = DesignFrame::current();
    common::addEffect(*this, "View_Endk.plist", kFinalePlace, kFinaleZ).setVisible(true);
    common::playOnce("particles_soundk.mp3");
    common::playOnce("cheerk.mp3");
    frame_.nextButton->setPosition(f.at(kNextX, kNextY).movedBy({0, -40}));
}
