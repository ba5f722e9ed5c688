// The electric box on the wall: a tap opens its close-up, a tap takes the
// cover off, a tap switches the power off, and the child joins the three cut
// wires, each by dragging one cut end onto the other.

#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/science_lab/science_lab.h"

using common::DesignFrame;
using engine::Vec2;

namespace {

struct WirePlace {
    Vec2 full;
    Vec2 upperPiece;
    Vec2 lowerPiece;
    Vec2 upperEnd;
    Vec2 lowerEnd;
};

constexpr std::array<WirePlace, 3> kWires{
    WirePlace{
        {473.24f, 387.60f}, {474.14f, 542.40f}, {457.01f, 230.40f}, {443.49f, 499.20f}, {426.37f, 266.40f}},
    WirePlace{
        {532.73f, 385.20f}, {520.11f, 548.40f}, {533.63f, 225.60f}, {538.14f, 508.80f}, {549.86f, 255.60f}},
    WirePlace{{505.69f, 386.40f}, {506.59f, 517.20f}, {510.20f, 255.60f}, {515.61f, 444}, {524.62f, 318}},
};

constexpr Vec2 kWallBoxPlace{210.93f, 620.40f};
constexpr Vec2 kCoverPlace{512, 384};
constexpr Vec2 kCoverAway{2000, 384};
constexpr Vec2 kUpperEndOutOfReach{2222, 4444};
constexpr Vec2 kLowerEndOutOfReach{-2222, 4444};
constexpr Vec2 kPanelPlace{89.24f, 160.80f};
constexpr Vec2 kRollRest{109.07f, 111.60f};

constexpr int kWireCount = 3;
constexpr engine::Color3B kBurntFuse{150, 122, 104};
constexpr Vec2 kFuseSmokePlace{763, 529};  // over the holder's top clip

// The hint's fingertip on each wire's upper and lower cut tips: wire 1's
// upper tip is drawn 5 above its end's box. Wire 1's hint was a drag from
// (429.97, 568.80) to (404.73, 342): its fingertip started in the box of the
// upper end but beside its cut piece, on nothing to see, and ended 22 left
// of the lower end's tip.
constexpr std::array<std::array<Vec2, 2>, kWireCount> kCutTips{{
    {Vec2{443.49f, 504}, kWires[0].lowerEnd},
    {kWires[1].upperEnd, kWires[1].lowerEnd},
    {kWires[2].upperEnd, kWires[2].lowerEnd},
}};

int wireOf(int end) { return end % kWireCount; }
Vec2 startOf(int end) { return end < kWireCount ? kWires[end].upperEnd : kWires[end - kWireCount].lowerEnd; }

}  // namespace

void ScienceLab_View::buildWallBox() {
    wires_.wallBox = &common::addSprite(*this, "bg_boxk.png", kWallBoxPlace);
}

void ScienceLab_View::buildWires() {
    engine::Layer& zoom = *frame_.zoomLayer;
    fuse_.oldFuse = &common::addSprite(zoom, "fuse_yousk.png", {762.59f, 384});
    // The same picture as the new fuse, sooted: this one has burnt out.
    fuse_.oldFuse->setColor(kBurntFuse);
    fuse_.smoke = &common::addSprite(zoom, "fuse_smokek.png", kFuseSmokePlace);
    for (int k = 0; k < kWireCount; ++k) {
        wires_.full[k] =
            &common::addSprite(zoom, "full_green_vier0" + std::to_string(k + 1) + "k.png", kWires[k].full);
        wires_.full[k]->setOpacity(kWireCut);
    }
    for (int k = 0; k < kWireCount; ++k) {
        // The same picture as the lower piece, turned over.
        wires_.upperPieces[k] = &common::addSprite(zoom, "cut_green_vier" + std::to_string(k + 1) + "k.png",
                                                   kWires[k].upperPiece);
        wires_.upperPieces[k]->setRotation(180);
        wires_.upperPieces[k]->setFlippedX(true);
    }
    for (int k = 0; k < kWireCount; ++k) {
        wires_.lowerPieces[k] = &common::addSprite(zoom, "cut_green_vier" + std::to_string(k + 1) + "k.png",
                                                   kWires[k].lowerPiece);
    }
}

void ScienceLab_View::buildCover() {
    wires_.cover = &common::addSprite(*frame_.zoomLayer, "box_upk.png", kCoverPlace);
}

void ScienceLab_View::tapWallBox(Point point) {
    if (!wires_.wallBox->boundingBox().containsPoint(point)) return;
    step_ = Step::BoxOpening;
    frame_.zoomLayer->run(engine::scaleTo(1, 1));
    common::playOnce("button_touch_Woodk.mp3");
    common::playOnce("tool_aayuk.mp3");
    scheduleOnce(&ScienceLab_View::GenVar_11, 1.1f);
    hintOff();
    scheduleOnce(&ScienceLab_View::GenRightPointer_Method, 1);
}

void ScienceLab_View::tapCover(Point point) {
    if (!wires_.cover->boundingBox().containsPoint(point)) return;
    const DesignFrame f = DesignFrame::current();
    step_ = Step::CoverSliding;
    wires_.cover->run(engine::sequence(engine::moveTo(1, f.at(kCoverAway)), engine::hide(),
                                       engine::moveTo(1, f.at(kCoverPlace))));
    common::playOnce("button_touch123k.mp3");
    scheduleOnce(&ScienceLab_View::GenVar_13, 1.1f);
    scheduleOnce(&ScienceLab_View::rendomsound, 1);
    hintOff();
    scheduleOnce(&ScienceLab_View::GenRightPointer_Method, 1);
}

void ScienceLab_View::tapSwitch(Point point) {
    if (!wires_.onSwitch->boundingBox().containsPoint(point)) return;
    step_ = Step::Wires;
    wires_.onSwitch->setVisible(false);
    wires_.offSwitch->setVisible(true);
    common::playOnce("On_Switchk.mp3");
    hintOff();
    scheduleOnce(&ScienceLab_View::GenRightPointer_Method, 1);
}

std::optional<ScienceLab_View::HintDrag> ScienceLab_View::nextWireDrag() const {
    for (int k = 0; k < kWireCount; ++k) {
        if (wires_.full[k]->opacity() != kWireCut) continue;
        return HintDrag{common::hintPlaceOver(kCutTips[k][0]), common::hintPlaceOver(kCutTips[k][1])};
    }
    return std::nullopt;
}

void ScienceLab_View::pickEnds(Point point) {
    for (int end = 0; end < 2 * kWireCount; ++end) {
        if (wires_.endFlags[end] != EndFlag::Free ||
            !wires_.endBoxes[end]->boundingBox().containsPoint(point))
            continue;
        wires_.endFlags[end] = EndFlag::InHand;
        // An end taken again while it glides back from the last try: the
        // glide stops, so that it no longer pulls the end from the finger.
        common::takeInHand({wires_.endBoxes[end]});
        wires_.loops[wireOf(end)].start("Electrick.mp3", common::WorkLoop::Start::Playing);
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
}

void ScienceLab_View::carryEnds(Point point) {
    for (int end = 0; end < 2 * kWireCount; ++end) {
        if (wires_.endFlags[end] != EndFlag::InHand) continue;
        engine::Sprite& box = *wires_.endBoxes[end];
        box.setPosition(point);
        const int wire = wireOf(end);
        const int partner = end < kWireCount ? end + kWireCount : end - kWireCount;
        if (!common::overlaps(box, *wires_.endBoxes[partner])) continue;

        wires_.endFlags[end] = EndFlag::Joined;
        // The level only placed both ends out of reach. A partner let go of a
        // moment before is still gliding home, and its glide would bring it
        // back into reach, to be picked with its wire's loop and nothing to
        // join. Both glides stop first.
        wires_.endBoxes[wire]->stopAllActions();
        wires_.endBoxes[wire + kWireCount]->stopAllActions();
        wires_.endBoxes[wire]->setPosition(kUpperEndOutOfReach);
        wires_.endBoxes[wire + kWireCount]->setPosition(kLowerEndOutOfReach);
        wires_.full[wire]->setOpacity(kWireJoined);
        wires_.lowerPieces[wire]->setVisible(false);
        wires_.upperPieces[wire]->setVisible(false);
        wires_.loops[wire].stop();
        scheduleOnce(&ScienceLab_View::rendomsound, 0.25f);
        // The hint used to go at the first pick and not come back: copied,
        // it joined wire 1 and left the other two with no hand. It comes
        // back for the next wire still cut.
        scheduleOnce(&ScienceLab_View::hintNextThing, 0.5f);
    }
}

void ScienceLab_View::allJoined() {
    for (engine::Sprite* wire : wires_.full) {
        if (wire->opacity() != kWireJoined) return;
    }
    const DesignFrame f = DesignFrame::current();
    for (engine::Sprite* wire : wires_.full) wire->setOpacity(kAllWiresJoined);
    step_ = Step::FirstTapePick;
    frame_.toolPanel->run(engine::sequence(engine::delay(1), engine::moveTo(1, f.at(kPanelPlace))));
    taping_.roll->run(engine::sequence(engine::delay(1), engine::moveTo(1, f.at(kRollRest))));
    choreDone(0.5f, 2);
}

void ScienceLab_View::releaseEnds() {
    const DesignFrame f = DesignFrame::current();
    for (int end = 0; end < 2 * kWireCount; ++end) {
        if (wires_.endFlags[end] != EndFlag::InHand) continue;
        wires_.endFlags[end] = EndFlag::Free;
        wires_.endBoxes[end]->run(engine::moveTo(0.5f, f.at(startOf(end))));
        wires_.loops[wireOf(end)].stop();
        scheduleOnce(&ScienceLab_View::hintNextThing, 0.5f);
    }
}
