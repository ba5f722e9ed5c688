// Plough three furrows, one after the other, each from the left edge to the
// right: the plough's share has to follow a target that moves on as the
// furrow grows.

#include <algorithm>
#include <array>
#include <cmath>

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

struct Furrow {
    Garden_Cleaning::Step hint;  // then pick, plough
    Vec2 bar;
    float guideY;
    float targetY;
};

constexpr std::array kFurrows{
    Furrow{Garden_Cleaning::Step::FirstFurrowHint, {512, 310}, 319, 350},
    Furrow{Garden_Cleaning::Step::SecondFurrowHint, {512, 191}, 199, 220},
    Furrow{Garden_Cleaning::Step::ThirdFurrowHint, {512, 73}, 81, 95},
};

constexpr float kTargetStartX = 38;
constexpr float kGuideX = 27;
constexpr Vec2 kGuideAnchor{0.01f, 0.5f};
constexpr Vec2 kPloughRest{988, 313};
constexpr Vec2 kShareFromTouch{-140, -96};
constexpr float kProbeScale = 0.4f;
// The furthest right the hint sends the finger, inside the frame.
constexpr float kFingerReachX = 1000;
// The stroke the hint shows, from the start of a furrow to its end, in
// seconds: some 7 units a frame.
constexpr float kStrokeSeconds = 2;
// The carry from the plough's rest place to the stroke's start, and the
// rests at each end.
constexpr float kCarrySeconds = 0.5f, kStrokeRest = 0.3f;
constexpr float kFullStroke = kFingerReachX - (kTargetStartX - kShareFromTouch.x);
constexpr float kAdvance = 20;        // units the target moves on
constexpr float kLastStretchX = 900;  // from here an advance ploughs 7 percent, before it 2
constexpr float kShortStep = 2, kLongStep = 7;
constexpr float kFurrowDone = 99;
constexpr Vec2 kCentre{512, 384};

// The steps of a furrow.
struct FurrowPhase {
    enum : int { Hint, Pick, Plough, Count };
};
constexpr Garden_Cleaning::Rounds kFurrowSteps{Garden_Cleaning::Step::FirstFurrowHint, int(kFurrows.size()),
                                               FurrowPhase::Count};
static_assert(kFurrowSteps.startsAt(kFurrows, &Furrow::hint));

}  // namespace

void Garden_Cleaning::buildFurrows() {
    const DesignFrame f = DesignFrame::current();
    for (std::size_t n = 0; n < furrows_.bars.size(); ++n) {
        // They fill from the left edge rightwards.
        furrows_.bars[n] = &common::addBar(*this, "farming_line.png", kFurrows[n].bar, {0, 1}, {1, 0});
    }
    furrows_.guide = &common::addSprite(*this, "farmer_tool_dot_line.png", {kGuideX, kFurrows[0].guideY});
    furrows_.guide->setAnchorPoint(kGuideAnchor);
    furrows_.guide->setScale(0, f.sy);
    furrows_.dust = &common::addEffect(*this, "dunsel_dust_part.plist", common::kParked);
    furrows_.dust->setPosition(common::kParked);
    furrows_.dust->setDuration(engine::ParticleDescription::kEndless);
    furrows_.dust->setVisible(false);
    furrows_.plough = &common::addSprite(*this, "farming_tool.png", kPloughRest);
    furrows_.plough->setPosition(f.at(kPloughRest).movedBy({kParkedRight, 0}));
}

void Garden_Cleaning::furrowsToolCome() {
    if (step_ != Step::PloughArrives) return;
    const DesignFrame f = DesignFrame::current();
    step_ = Step::FirstFurrowHint;
    common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
    furrows_.plough->run(common::slideTo(f.at(kPloughRest), 0.8f, Easing::BackOut, [this] { Hand_Hint(0); }));
}

void Garden_Cleaning::furrowsHandHint() {
    const Round at = kFurrowSteps.of(step_);
    if (at.index < 0) return;
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    if (at.phase == FurrowPhase::Hint) {
        // The dotted guide grows along the furrow, stays, vanishes and starts again.
        engine::Sprite& guide = *furrows_.guide;
        guide.stopAllActions();
        guide.setPosition(f.at(kGuideX, kFurrows[std::size_t(at.index)].guideY));
        guide.run(engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1, 1), engine::delay(0.2f),
                                                         engine::scaleTo(0.01f, 0, 1), engine::delay(0.3f))));
        step_ = kFurrowSteps.step(at.index, FurrowPhase::Pick);
        // The fingertip bobs on the plough's grip. The hand used to bob
        // between (911, 338) and (911, 368), its fingertip above the shaft,
        // on nothing to take.
        const Vec2 grip = handPointingAt(f.at(kPloughRest + Vec2{0, 5}));
        const Vec2 lower = handPointingAt(f.at(kPloughRest - Vec2{0, 10}));
        hand.setPosition(grip);
        hand.run(common::hintLoop({{lower, 0.5f}, {grip, 0.5f}}));
        common::applyScaling(*frame_.probe, Scaling::mean(kProbeScale));
    } else if (at.phase == FurrowPhase::Plough) {
        // The hand shows the whole stroke: the finger goes down where it
        // puts the share on the target, and drags right along the furrow to
        // where the furrow is done. It used to bob 30 units at the start of
        // the furrow, while the step needs a drag of some 800 units, and a
        // child who copied the bob ploughed one stretch and stopped. The
        // drag is slower than the target can follow (20 units a move).
        // It starts on the plough's grip, where the finger took it, and
        // carries it to the stroke's start: it used to start there, away
        // from the finger, and a child who copied it took the plough there
        // at the stroke's pace and fell behind the hand.
        const Vec2 grip = handPointingAt(f.at(kPloughRest + Vec2{0, 5}));
        const Vec2 from = ploughHintPlace();
        const Vec2 to{handPointingAt({kFingerReachX * f.sx, 0}).x, from.y};
        hand.setPosition(grip);
        hand.run(common::hintSweep(grip,
                                   {{grip, kStrokeRest},
                                    {from, kCarrySeconds},
                                    {from, kStrokeRest},
                                    {to, kStrokeSeconds * (to.x - from.x) / kFullStroke},
                                    {to, kStrokeRest}},
                                   kStrokeRest));
    }
}

Garden_Cleaning::Point Garden_Cleaning::furrowTargetPlace() const {
    const DesignFrame f = DesignFrame::current();
    return f.at(furrows_.target);
}

// The hand stands where the finger takes the share onto the target: beside
// the target by the share's offset, though never further right than a finger
// can go, which at the furrow's end is still close enough. It used to stand
// on the target itself, the box the share had to reach; a child who put the
// finger there held the share 140 to the left and 96 lower and ploughed
// nothing. The target is still the hand's box, as it would stand there
// (furrowTargetBox). The share is shown on the furrow as it is drawn, which
// lies 22 to 40 below the target's line, still well inside the target's box:
// shown on the target's line, the share ran above the furrow it ploughed.
Garden_Cleaning::Point Garden_Cleaning::ploughHintPlace() const {
    const DesignFrame f = DesignFrame::current();
    Vec2 finger = furrowTargetPlace() - kShareFromTouch;
    finger.x = std::min(finger.x, kFingerReachX * f.sx);
    const Round at = kFurrowSteps.of(step_);
    if (at.index >= 0) finger.y = f.sy * kFurrows[std::size_t(at.index)].bar.y - kShareFromTouch.y;
    return handPointingAt(finger);
}

// The box the share must reach: the hand's, as it would stand at the target
// at rest. (Taken from the hand's size, not from where it is now, since the
// hand shows the stroke while it waits for the first touch.)
engine::Rect Garden_Cleaning::furrowTargetBox() const {
    const engine::Sprite& hand = *frame_.hintHand;
    const engine::Size size = hand.contentSize();
    const Vec2 half{size.width * std::abs(hand.scaleX()) / 2, size.height * std::abs(hand.scaleY()) / 2};
    const Vec2 at = furrowTargetPlace();
    return {{at.x - half.x, at.y - half.y}, {2 * half.x, 2 * half.y}};
}

void Garden_Cleaning::furrowsTouchBegan(Point point) {
    const Round at = kFurrowSteps.of(step_);
    if (at.index < 0 || at.phase != FurrowPhase::Pick || !furrows_.plough->boundingBox().containsPoint(point))
        return;
    common::dismissHint(*frame_.hintHand);
    step_ = kFurrowSteps.step(at.index, FurrowPhase::Plough);
    firstWorkLoop_.start("dunsel_farming.mp3", common::WorkLoop::Start::Paused);
    common::playOnce("general_button3.mp3");
    Hand_Hint(0);
}

void Garden_Cleaning::furrowsTouchMoved(Point point) {
    const Round at = kFurrowSteps.of(step_);
    if (at.index < 0 || at.phase != FurrowPhase::Plough) return;
    engine::ProgressBar& bar = *furrows_.bars[std::size_t(at.index)];
    engine::Sprite& hand = *frame_.hintHand;

    furrows_.plough->setPosition(point);
    frame_.probe->setPosition(point + kShareFromTouch);
    furrows_.dust->setPosition(point + kShareFromTouch);
    furrows_.dust->setVisible(true);
    if (frame_.probe->boundingBox().intersectsRect(furrowTargetBox()) && bar.percentage() <= kFurrowDone) {
        hand.setOpacity(kFurrowStarted);
        common::dismissHint(hand);
        furrows_.guide->stopAllActions();
        furrows_.guide->setScale(0);
        // The target moves on only while the finger is at or past it, and at
        // most one stretch a move.
        if (point.x >= furrowTargetPlace().x) {
            furrows_.target.x += kAdvance;
            furrows_.target.y = kFurrows[std::size_t(at.index)].targetY;
            hand.setPosition(ploughHintPlace());
            common::addToBar(bar, furrows_.target.x < kLastStretchX ? kShortStep : kLongStep);
            firstWorkLoop_.resume();
        }
    }
    if (bar.percentage() >= kFurrowDone) finishFurrow(at.index);
}

void Garden_Cleaning::furrowsTouchEnded() {
    const Round at = kFurrowSteps.of(step_);
    if (at.index < 0 || at.phase != FurrowPhase::Plough) return;
    const DesignFrame f = DesignFrame::current();
    releaseTool(kFurrowSteps.step(at.index, FurrowPhase::Hint));
    resumed_ = false;
    parkProbe();
    furrows_.dust->setVisible(false);
    // A furrow not yet started begins again at the left edge; a started one
    // goes on from where it stopped.
    if (frame_.hintHand->opacity() == kFurrowNotStarted) {
        furrows_.target = {kTargetStartX, kFurrows[std::size_t(at.index)].targetY};
    }
    furrows_.plough->run(common::slideTo(f.at(kPloughRest), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
}

void Garden_Cleaning::finishFurrow(int furrow) {
    const DesignFrame f = DesignFrame::current();
    furrows_.dust->setVisible(false);
    furrows_.bars[std::size_t(furrow)]->setPercentage(100);
    frame_.hintHand->setOpacity(kFurrowNotStarted);
    if (furrow < 2) {
        step_ = kFurrows[std::size_t(furrow) + 1].hint;
        furrows_.plough->run(engine::moveTo(0.2f, f.at(kPloughRest)));
        firstWorkLoop_.pause();
        rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
        furrows_.target = {kTargetStartX, kFurrows[std::size_t(furrow) + 1].targetY};
        scheduleOnce(&Garden_Cleaning::Hand_Hint, 0.4f);
        return;
    }
    step_ = Step::PloughingDone;
    engine::audio().stopAll();
    furrows_.plough->run(
        engine::sequence(engine::moveTo(0.3f, f.at(kPloughRest)), engine::delay(0.5f),
                         engine::backIn(engine::moveTo(0.8f, f.at(kPloughRest).movedBy({kParkedRight, 0})))));
    common::playAfter(*this, 0.9f, "dunsel_tool_go.mp3");
    scheduleOnce(&Garden_Cleaning::Tool_End, 1.0f);
}

void Garden_Cleaning::furrowsToolEnd() {
    if (step_ != Step::PloughingDone) return;
    step_ = Step::SeedBoxArrives;
    scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
    rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
    run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
}
