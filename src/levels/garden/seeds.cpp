// Sow 21 seeds in three rows along the furrows: the tipped seed box pours
// wherever the child drags it, and every spot it passes gets its seed.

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

constexpr std::array kSeedPoints{
    Vec2{90, 316},  Vec2{230, 337}, Vec2{370, 291}, Vec2{510, 319}, Vec2{650, 343}, Vec2{790, 344},
    Vec2{900, 300}, Vec2{95, 213},  Vec2{228, 193}, Vec2{395, 212}, Vec2{515, 170}, Vec2{638, 226},
    Vec2{765, 180}, Vec2{900, 215}, Vec2{60, 54},   Vec2{170, 95},  Vec2{280, 45},  Vec2{390, 100},
    Vec2{500, 75},  Vec2{610, 50},  Vec2{710, 110},
};
constexpr Vec2 kBoxRest{840, 115};
constexpr Vec2 kFertiliserRest{1012, 106};
// The stream pours from the mouth of the box's chute, in the box's own
// space. It stood at (16, 151), the spout of an earlier, smaller picture
// whose spout, tipped, came 75 left of the finger and level with it, while
// the box sowed 115 below: the seeds fell 100 below the box. The chute now
// reaches down to where the box sows.
constexpr Vec2 kStreamInBox{8, 100};
constexpr float kStreamTurn = 75;
constexpr float kPouringTilt = -75;
constexpr Vec2 kSpoutFromTouch{-50, -115};
constexpr float kProbeTallerBy = 1.4f;
// The way of the box's spout that the sowing hint shows, from the start of
// the first row; the first leg's time is that of the way back to it, unseen.
// It turns short of the right edge, so that the hand stays in the frame.
struct SowingLeg {
    Vec2 spout;
    float seconds;
};
constexpr std::array kSowingWay{SowingLeg{{27, 330}, 0.2f},  SowingLeg{{930, 330}, 1},
                                SowingLeg{{930, 220}, 0.2f}, SowingLeg{{27, 220}, 1},
                                SowingLeg{{27, 85}, 0.2f},   SowingLeg{{930, 85}, 1}};
// A seed's share of the bar: not 100 / 21, so that twenty make 95.238
// percent and the twenty-first 99.9999.
constexpr double kSeedStep = 4.7619;
constexpr float kSowingDone = 99;
constexpr Vec2 kBarPanelIn{973.521301f, 412.400299f};  // y times sy, plus 30
constexpr Vec2 kCentre{512, 384};
constexpr int kHeldBoxZ = 5;  // the bar panel's, and later in the order
constexpr int kHintZ = 5;

}  // namespace

void Garden_Cleaning::buildSeeds() {
    const DesignFrame f = DesignFrame::current();
    for (std::size_t k = 0; k < seeds_.seeds.size(); ++k) {
        seeds_.seeds[k] = &common::addSprite(*this, "Seed_Use_2.png", kSeedPoints[k], 0, Scaling::axes());
        seeds_.seeds[k]->setOpacity(0);
    }
    seeds_.fertiliser = &common::addSprite(*this, "fertilize.png", kFertiliserRest);
    seeds_.fertiliser->setPosition(f.at(kFertiliserRest).movedBy({kParkedRight, 0}));
    seeds_.box = &common::addSprite(*this, "Seed_box.png", kBoxRest);
    seeds_.box->setPosition(f.at(kBoxRest).movedBy({kParkedRight, 0}));
    seeds_.stream = &common::addEffect(*seeds_.box, "dunsel_Kalvoran_Back_5.plist", kStreamInBox);
    seeds_.stream->setRotation(kStreamTurn);
    seeds_.stream->setVisible(false);
    // The stream shares its description with the rewards, whose bursts end
    // by themselves; it must pour for as long as the box is held, however
    // late that is, so it runs without end. Left with the description's own
    // duration, as it used to be, it had burnt out minutes before the
    // sowing, and the tipped box poured nothing to be seen.
    seeds_.stream->setDuration(engine::ParticleDescription::kEndless);
}

void Garden_Cleaning::seedsToolCome() {
    if (step_ != Step::SeedBoxArrives) return;
    const DesignFrame f = DesignFrame::current();
    step_ = Step::SeedBoxHint;
    common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
    seeds_.box->run(common::slideTo(f.at(kBoxRest), 0.8f, Easing::BackOut, [this] { Hand_Hint(0); }));
    seeds_.fertiliser->run(common::slideTo(f.at(kFertiliserRest), 0.8f, Easing::BackOut));
    frame_.mainBar->setPercentage(0);
    frame_.barPanel->run(engine::sequence(
        engine::delay(0.5f), engine::backOut(engine::moveTo(0.5f, f.at(kBarPanelIn).movedBy({0, 30})))));
}

void Garden_Cleaning::seedsHandHint() {
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::SeedBoxHint:
            step_ = Step::SeedBoxPick;
            // The fingertip bobs on the box itself. It used to bob between
            // y 250 and 280, where the fingertip pointed past the box, at
            // nothing a tap can take.
            hand.setPosition(f.at(830, 190));
            hand.run(common::hintLoop({{f.at(830, 220), 0.5f}, {f.at(830, 190), 0.5f}}));
            break;
        case Step::Sowing: {
            // The hand shows where the finger takes the box, so that its
            // spout goes along the three rows, one after the other. The hand
            // used to run along the rows themselves, from x 27 to 1000 at y
            // 330, 220 and 85; a finger there holds the spout 115 lower,
            // below each row, and sowed nothing.
            std::array<common::HintLeg, kSowingWay.size() - 1> legs{};
            for (std::size_t n = 1; n < kSowingWay.size(); ++n) {
                legs[n - 1] = {handPointingAt(f.at(kSowingWay[n].spout - kSpoutFromTouch)),
                               kSowingWay[n].seconds};
            }
            const Vec2 start = handPointingAt(f.at(kSowingWay[0].spout - kSpoutFromTouch));
            hand.setPosition(start);
            hand.run(common::hintSweep(start, legs, kSowingWay[0].seconds));
            break;
        }
        default:
            break;
    }
}

void Garden_Cleaning::seedsTouchBegan(Point point) {
    if (step_ != Step::SeedBoxPick || !seeds_.box->boundingBox().containsPoint(point)) return;
    common::dismissHint(*frame_.hintHand);
    step_ = Step::Sowing;
    holdOverBar(true);
    secondWorkLoop_.start("dunsel_pour_seeds.mp3", common::WorkLoop::Start::Paused);
    common::playOnce("general_button3.mp3");
    Hand_Hint(0);
}

// The box in the child's hand is drawn over the bar beside the rows, where
// the last seed of each of the two upper rows is sown (the bar stands at z 5,
// the box at 0): a child sees what it holds, and the bar shows round it. The
// hint hand stays over both. At rest the box is back under the bar.
void Garden_Cleaning::holdOverBar(bool held) {
    seeds_.box->setLocalZOrder(held ? kHeldBoxZ : 0);
    frame_.hintHand->setLocalZOrder(kHintZ);
}

void Garden_Cleaning::seedsTouchMoved(Point point) {
    if (step_ != Step::Sowing) return;
    const DesignFrame f = DesignFrame::current();
    frame_.probe->setScale(f.sx, kProbeTallerBy * f.sy);
    seeds_.box->setRotation(kPouringTilt);
    seeds_.box->setPosition(point);
    frame_.probe->setPosition(point + kSpoutFromTouch);
    seeds_.stream->setVisible(true);
    // The pouring sound starts with the first move after the pick-up, seed or no seed.
    if (!resumed_) {
        resumed_ = true;
        secondWorkLoop_.resume();
    }
    for (std::size_t k = 0; k < seeds_.seeds.size(); ++k) {
        engine::Sprite& seed = *seeds_.seeds[k];
        if (!common::overlaps(*frame_.probe, seed) || seeds_.sown[k] != 0 ||
            frame_.mainBar->percentage() > kSowingDone) {
            continue;
        }
        common::dismissHint(*frame_.hintHand);
        seeds_.sown[k] = 1;
        seed.run(engine::fadeIn(0.5f));
        common::addToBar(*frame_.mainBar, kSeedStep);
    }
    if (frame_.mainBar->percentage() >= kSowingDone) finishSowing();
}

void Garden_Cleaning::seedsTouchEnded() {
    if (step_ != Step::Sowing) return;
    const DesignFrame f = DesignFrame::current();
    releaseTool(Step::SeedBoxHint);
    resumed_ = false;
    holdOverBar(false);
    seeds_.stream->setVisible(false);
    seeds_.box->setRotation(0);
    parkProbe();
    seeds_.box->run(common::slideTo(f.at(kBoxRest), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
}

// All 21 are sown: the box, the sack and the bar leave.
void Garden_Cleaning::finishSowing() {
    const DesignFrame f = DesignFrame::current();
    step_ = Step::SowingDone;
    holdOverBar(false);
    engine::audio().stopAll();
    resumed_ = false;
    seeds_.box->setRotation(0);
    seeds_.stream->setVisible(false);
    seeds_.box->run(
        engine::sequence(engine::moveTo(0.5f, f.at(kBoxRest)), engine::delay(0.5f),
                         engine::backIn(engine::moveTo(0.8f, f.at(kBoxRest).movedBy({kParkedRight, 0})))));
    seeds_.fertiliser->run(engine::sequence(
        engine::delay(1),
        engine::backIn(engine::moveTo(0.8f, f.at(kFertiliserRest).movedBy({kParkedRight, 0})))));
    frame_.barPanel->run(engine::sequence(
        engine::delay(1),
        engine::backIn(engine::moveTo(0.8f, f.at(kBarPanelIn).movedBy({kParkedRight, 30})))));
    common::playAfter(*this, 1.1f, "dunsel_tool_go.mp3");
    scheduleOnce(&Garden_Cleaning::Tool_End, 1.2f);
}

void Garden_Cleaning::seedsToolEnd() {
    if (step_ != Step::SowingDone) return;
    step_ = Step::FirstPipeArrives;
    scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
    rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
    run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
}
