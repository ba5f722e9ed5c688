// Rake up the ten dry leaves: each leaf the rake's teeth touch leaves the
// ground and shows up in its basket.

#include <algorithm>
#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/garden/garden.h"

using common::DesignFrame;
using common::Easing;
using common::Scaling;
using engine::Vec2;

namespace {

constexpr std::array kLeafPoints{Vec2{61, 348},  Vec2{125, 235}, Vec2{370, 345}, Vec2{403, 215},
                                 Vec2{650, 172}, Vec2{600, 340}, Vec2{780, 295}, Vec2{950, 275},
                                 Vec2{570, 260}, Vec2{790, 155}};
// Where each gathered leaf lies in the basket, in the basket's own space.
constexpr std::array kBasketPoints{Vec2{175, 37}, Vec2{140, 35}, Vec2{101, 37}, Vec2{56, 51},  Vec2{60, 87},
                                   Vec2{96, 68},  Vec2{126, 61}, Vec2{190, 63}, Vec2{155, 72}, Vec2{203, 38}};
constexpr Vec2 kToolRest{725, 220};
constexpr Vec2 kTeethFromTouch{-26, -140};
constexpr float kProbeScale = 0.5f;
constexpr Vec2 kFirstFurrowStart{38, 350};
// The way of the rake's teeth that the sweep hint shows: over every leaf.
struct SweepLeg {
    Vec2 teeth;
    float seconds;
};
constexpr std::array kSweep{
    SweepLeg{{403, 215}, 0.7f}, SweepLeg{{110, 272}, 0.6f}, SweepLeg{{60, 395}, 0.5f},
    SweepLeg{{605, 365}, 0.8f}, SweepLeg{{570, 260}, 0.3f}, SweepLeg{{650, 172}, 0.3f},
    SweepLeg{{790, 155}, 0.4f}, SweepLeg{{780, 295}, 0.4f}, SweepLeg{{950, 275}, 0.4f}};
constexpr Vec2 kCentre{512, 384};

}  // namespace

void Garden_Cleaning::buildLeaves() {
    for (std::size_t k = 0; k < leaves_.onGround.size(); ++k) {
        leaves_.onGround[k] = &common::addSprite(*this, "leaf.png", kLeafPoints[k]);
    }
}

void Garden_Cleaning::buildLeafTool() {
    const DesignFrame f = DesignFrame::current();
    const common::Placed parked = f.at(kToolRest).movedBy({kParkedRight, 0});
    // The basket is an invisible twin of the tool under it; it takes the tap
    // and carries the gathered leaves.
    leaves_.basket = &common::addSprite(*this, "leaf_tool.png", kToolRest);
    leaves_.basket->setPosition(parked);
    leaves_.basket->setOpacity(0);
    for (std::size_t k = 0; k < leaves_.inBasket.size(); ++k) {
        leaves_.inBasket[k] = &common::addSprite(*leaves_.basket, "leaf.png", kBasketPoints[k]);
        leaves_.inBasket[k]->setOpacity(0);
    }
    leaves_.tool = &common::addSprite(*this, "leaf_tool.png", kToolRest);
    leaves_.tool->setPosition(parked);
}

void Garden_Cleaning::leavesToolCome() {
    if (step_ != Step::RakeArrives) return;
    const DesignFrame f = DesignFrame::current();
    step_ = Step::RakeHint;
    common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
    leaves_.basket->run(common::slideTo(f.at(kToolRest), 0.8f, Easing::BackOut, [this] { Hand_Hint(0); }));
    leaves_.tool->run(common::slideTo(f.at(kToolRest), 0.8f, Easing::BackOut));
}

void Garden_Cleaning::leavesHandHint() {
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    // The fingertip starts on the rake. The tap hint used to bob between
    // y 225 and 255, where the fingertip pointed past the rake, at nothing
    // to take, and the sweep started there too; 55 lower it is on the rake.
    const Vec2 start = f.at(715, 170);
    switch (step_) {
        case Step::RakeHint:
            step_ = Step::RakePick;
            hand.setPosition(start);
            hand.run(common::hintSweep(start, {{f.at(715, 200), 1}}, 0.3f));
            break;
        case Step::Raking: {
            // The hand shows where the finger takes the rake, so that its
            // teeth go over every leaf. The sweep used to pass over the
            // leaves themselves (110, 272), (60, 395), (605, 388), (623,
            // 214) and (935, 340); a finger there holds the teeth 140 lower
            // and 26 to the left, on bare ground, and gathered no leaf.
            std::array<common::HintLeg, kSweep.size()> legs{};
            for (std::size_t n = 0; n < kSweep.size(); ++n) {
                legs[n] = {handPointingAt(f.at(kSweep[n].teeth - kTeethFromTouch)), kSweep[n].seconds};
            }
            hand.setPosition(start);
            hand.run(common::hintSweep(start, legs, 0.3f));
            break;
        }
        default:
            break;
    }
}

void Garden_Cleaning::leavesTouchBegan(Point point) {
    if (step_ != Step::RakePick || !leaves_.basket->boundingBox().containsPoint(point)) return;
    common::dismissHint(*frame_.hintHand);
    step_ = Step::Raking;
    common::applyScaling(*frame_.probe, Scaling::mean(kProbeScale));
    firstWorkLoop_.start("dunsel_p6_leaf_shake1.mp3", common::WorkLoop::Start::Paused);
    common::playOnce("general_button3.mp3");
    Hand_Hint(0);
}

void Garden_Cleaning::leavesTouchMoved(Point point) {
    if (step_ != Step::Raking) return;
    common::dismissHint(*frame_.hintHand);
    leaves_.basket->setPosition(point);
    leaves_.tool->setPosition(point);
    frame_.probe->setPosition(point + kTeethFromTouch);
    for (std::size_t k = 0; k < leaves_.onGround.size(); ++k) {
        engine::Sprite& leaf = *leaves_.onGround[k];
        if (!common::overlaps(*frame_.probe, leaf) || leaves_.gathered[k] != 0) continue;
        // The rustle starts with the first leaf of a drag and plays on.
        if (!resumed_) {
            resumed_ = true;
            firstWorkLoop_.resume();
        }
        common::dismissHint(*frame_.hintHand);
        leaves_.gathered[k] = 1;
        leaves_.inBasket[k]->setOpacity(255);
        leaf.setVisible(false);
        leaf.setPosition(common::kParked);
    }
    if (std::all_of(leaves_.gathered.begin(), leaves_.gathered.end(), [](int flag) { return flag == 1; })) {
        finishRaking();
    }
}

void Garden_Cleaning::leavesTouchEnded() {
    if (step_ != Step::Raking) return;
    const DesignFrame f = DesignFrame::current();
    releaseTool(Step::RakeHint);
    resumed_ = false;
    parkProbe();
    leaves_.basket->run(common::slideTo(f.at(kToolRest), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
    leaves_.tool->run(common::slideTo(f.at(kToolRest), 0.4f, Easing::None));
}

// All ten leaves are in: the rake goes back to its place and off, the leaves
// with it.
void Garden_Cleaning::finishRaking() {
    const DesignFrame f = DesignFrame::current();
    resumed_ = false;
    step_ = Step::RakingDone;
    engine::audio().stopAll();
    const auto leave =
        engine::sequence(engine::moveTo(0.5f, f.at(kToolRest)), engine::delay(0.5f),
                         engine::backIn(engine::moveTo(0.8f, f.at(kToolRest).movedBy({kParkedRight, 0}))));
    leaves_.tool->run(leave);
    leaves_.basket->run(leave);
    common::playAfter(*this, 1.1f, "dunsel_tool_go.mp3");
    scheduleOnce(&Garden_Cleaning::Tool_End, 1.0f);
}

void Garden_Cleaning::leavesToolEnd() {
    if (step_ != Step::RakingDone) return;
    step_ = Step::PloughArrives;
    scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
    furrows_.target = kFirstFurrowStart;
    rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
    run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
}
