// Lay three hoses, one on each row of seeds, and turn them on one by one, top
// row first: showers water the row and its seeds sink into the earth.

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

constexpr Vec2 kPipeRest{900, 115};
constexpr Vec2 kGreenGroundPlace{512, 314};

struct Pipe {
    Garden_Cleaning::Step arrives;  // then hint, pick, carry, laid
    Vec2 dropTarget;                // the hand used to bob 30 up from here: the drop area
    Vec2 laid;
};

constexpr std::array kPipes{
    Pipe{Garden_Cleaning::Step::FirstPipeArrives, {512, 360}, {512, 350}},
    Pipe{Garden_Cleaning::Step::SecondPipeArrives, {512, 240}, {512, 230}},
    Pipe{Garden_Cleaning::Step::ThirdPipeArrives, {512, 115}, {512, 105}},
};

struct Row {
    Garden_Cleaning::Step hint;  // then tap
    Vec2 tapTarget;
    std::array<Vec2, 3> showers;  // left, centre, right
};

constexpr std::array kRows{
    Row{Garden_Cleaning::Step::FirstRowHint, {512, 340}, {{{475, 384}, {516, 390}, {535, 382}}}},
    Row{Garden_Cleaning::Step::SecondRowHint, {512, 220}, {{{475, 265}, {516, 270}, {535, 261}}}},
    Row{Garden_Cleaning::Step::ThirdRowHint, {512, 95}, {{{475, 139}, {516, 145}, {535, 136.5f}}}},
};

constexpr std::array kShowerEffects{"dunsel_Farming_Shower_Left.plist", "dunsel_Farming_Shower_Center.plist",
                                    "dunsel_Farming_Shower_Right.plist"};
constexpr int kSeedsARow = 7;
constexpr float kPipeProbeScale = 0.4f;
constexpr float kBob = 30;
// Where the fingertip points on the coiled hose, and how far below the
// upside-down hand it is.
constexpr Vec2 kCoilHint{882, 100};
constexpr Vec2 kFingertipBelowHand{0, 58};
// The middle of a laid hose's valve base, from the hose's middle.
constexpr Vec2 kValveBaseFromHose{0, 4};
constexpr float kCarryHintSeconds = 0.6f, kCarryHintRest = 0.2f, kCarryHintBack = 0.3f;
constexpr Vec2 kCentre{512, 384};

// The steps of a pipe.
struct PipePhase {
    enum : int { Arrives, Hint, Pick, Carry, Laid, Count };
};
constexpr Garden_Cleaning::Rounds kPipeSteps{Garden_Cleaning::Step::FirstPipeArrives, int(kPipes.size()),
                                             PipePhase::Count};
static_assert(kPipeSteps.startsAt(kPipes, &Pipe::arrives));

// The steps of a watering row.
struct RowPhase {
    enum : int { Hint, Tap, Count };
};
constexpr Garden_Cleaning::Rounds kRowSteps{Garden_Cleaning::Step::FirstRowHint, int(kRows.size()),
                                            RowPhase::Count};
static_assert(kRowSteps.startsAt(kRows, &Row::hint));

}  // namespace

void Garden_Cleaning::buildGreenGroundAndPipes() {
    const DesignFrame f = DesignFrame::current();
    night_.greenGround = &common::addSprite(*this, "green_garden.png", kGreenGroundPlace);
    night_.greenGround->setOpacity(0);
    for (engine::Sprite*& pipe : pipes_.pipes) {
        pipe = &common::addSprite(*this, "panel_paip.png", kPipeRest, 0, Scaling::axes());
        pipe->setPosition(f.at(kPipeRest).movedBy({kParkedRight, 0}));
    }
    // Endless, and running unseen from the start: they show at full flow.
    for (std::size_t side = 0; side < kShowerEffects.size(); ++side) {
        for (std::size_t row = 0; row < kRows.size(); ++row) {
            engine::ParticleSystem& shower = common::addEffect(*this, kShowerEffects[side], common::kParked);
            shower.setPosition(common::kParked);
            shower.setDuration(engine::ParticleDescription::kEndless);
            shower.setVisible(false);
            pipes_.showers[row][side] = &shower;
        }
    }
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        for (std::size_t side = 0; side < kShowerEffects.size(); ++side) {
            pipes_.showers[row][side]->setPosition(f.at(kRows[row].showers[side]));
        }
    }
    night_.shade = &common::addSprite(*this, "night_dark_light.png", {512, 384});
    night_.shade->setOpacity(0);
}

void Garden_Cleaning::pipesToolCome() {
    const Round at = kPipeSteps.of(step_);
    if (at.index < 0 || at.phase != PipePhase::Arrives) return;
    const DesignFrame f = DesignFrame::current();
    step_ = kPipeSteps.step(at.index, PipePhase::Hint);
    common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
    pipes_.pipes[std::size_t(at.index)]->run(
        common::slideTo(f.at(kPipeRest), 0.8f, Easing::BackOut, [this] { Hand_Hint(0); }));
}

void Garden_Cleaning::pipesHandHint() {
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    if (const Round at = kPipeSteps.of(step_); at.index >= 0) {
        if (at.phase == PipePhase::Hint) {
            step_ = kPipeSteps.step(at.index, PipePhase::Pick);
            // The fingertip bobs on the coiled hose. The hand used to bob
            // between (882, 185) and (882, 215), its fingertip over the coil's
            // top and, for most of the bob, above it.
            const Vec2 low = handPointingAt(f.at(kCoilHint));
            hand.setPosition(low);
            hand.run(common::hintLoop({{low + Vec2{0, 30}, 0.5f}, {low, 0.5f}}));
            if (at.index == 0) {
                common::applyScaling(*frame_.probe, Scaling::mean(kPipeProbeScale));
            }
        } else if (at.phase == PipePhase::Carry) {
            // The hand shows the carry: from the coil at rest onto the row.
            // It used to bob on the row alone, and the hose was laid where
            // the bobbing hand was met; a child who copied the bob carried
            // the hose there at the bob's slow pace and gave up on the way.
            // The hose is now laid in the box the bobbing hand covered
            // (hoseDropArea).
            hand.setRotation(-180);
            const Vec2 from = handPointingAt(f.at(kCoilHint));
            const Vec2 to =
                handPointingAt(f.at(kPipes[std::size_t(at.index)].dropTarget - kFingertipBelowHand));
            hand.setPosition(from);
            hand.run(
                common::hintSweep(from, {{to, kCarryHintSeconds}, {to, kCarryHintRest}}, kCarryHintBack));
        }
        return;
    }
    if (const Round at = kRowSteps.of(step_); at.index >= 0 && at.phase == RowPhase::Hint) {
        const Row& row = kRows[std::size_t(at.index)];
        // The probe is the tap target, on the row's tap.
        common::applyScaling(*frame_.probe, Scaling::mean());
        frame_.probe->setPosition(f.at(row.tapTarget));
        step_ = Step(int(row.hint) + 1);
        // The fingertip bobs up from the valve's base on the laid hose. The
        // hand used to bob 30 up from 40 over the tap target, its fingertip
        // 18 below the hose, where the base reached before it was drawn
        // clear of the plant under it.
        hand.setRotation(-180);
        const Vec2 start = handPointingAt(f.at(kPipes[std::size_t(at.index)].laid + kValveBaseFromHose));
        hand.setPosition(start);
        hand.run(common::hintLoop({{{start.x, start.y + kBob}, 0.5f}, {start, 0.5f}}));
    }
}

void Garden_Cleaning::pipesTouchBegan(Point point) {
    if (const Round at = kPipeSteps.of(step_); at.index >= 0) {
        engine::Sprite& pipe = *pipes_.pipes[std::size_t(at.index)];
        if (at.phase != PipePhase::Pick || !pipe.boundingBox().containsPoint(point)) return;
        common::dismissHint(*frame_.hintHand);
        common::applyScaling(*frame_.probe, Scaling::mean(kPipeProbeScale));
        pipe.setTexture("use_paip.png");
        step_ = kPipeSteps.step(at.index, PipePhase::Carry);
        common::playOnce("general_button3.mp3");
        Hand_Hint(0);
        return;
    }
    const Round at = kRowSteps.of(step_);
    if (at.index < 0 || at.phase != RowPhase::Tap || !frame_.probe->boundingBox().containsPoint(point))
        return;
    common::dismissHint(*frame_.hintHand);
    step_ = Step(int(step_) + 1);
    common::playOnce("general_button3.mp3");
    for (int k = 0; k < kSeedsARow; ++k) {
        seeds_.seeds[std::size_t(at.index * kSeedsARow + k)]->run(engine::fadeOut(1));
    }
    for (engine::ParticleSystem* shower : pipes_.showers[std::size_t(at.index)]) shower->setVisible(true);
    // Not kept: the loops of the rows before play on with it until the night.
    engine::audio().play("dunsel_shower_farming.mp3", true, 1.0f);
    if (at.index < 2) {
        scheduleOnce(&Garden_Cleaning::Hand_Hint, 0.5f);
    } else {
        scheduleOnce(&Garden_Cleaning::Tool_End, 1);
    }
}

void Garden_Cleaning::pipesTouchMoved(Point point) {
    const Round at = kPipeSteps.of(step_);
    if (at.index < 0 || at.phase != PipePhase::Carry) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& pipe = *pipes_.pipes[std::size_t(at.index)];
    pipe.setPosition(point);
    frame_.probe->setPosition(point);
    if (!frame_.probe->boundingBox().intersectsRect(hoseDropArea(at.index))) return;
    engine::audio().stopAll();
    common::dismissHint(*frame_.hintHand);
    step_ = kPipeSteps.step(at.index, PipePhase::Laid);
    common::playOnce("category_selection_1.mp3");
    pipe.run(engine::jumpTo(0.5f, f.at(kPipes[std::size_t(at.index)].laid), 40, 1));
    scheduleOnce(&Garden_Cleaning::Tool_End, 0.7f);
}

engine::Rect Garden_Cleaning::hoseDropArea(int hose) const {
    return bobbedOver(DesignFrame::current().at(kPipes[std::size_t(hose)].dropTarget), kBob);
}

void Garden_Cleaning::pipesTouchEnded() {
    const Round at = kPipeSteps.of(step_);
    if (at.index < 0 || at.phase != PipePhase::Carry) return;
    const DesignFrame f = DesignFrame::current();
    // The hand keeps bobbing at the row until the pipe is back.
    releaseTool(kPipeSteps.step(at.index, PipePhase::Hint));
    parkProbe();
    engine::Sprite& pipe = *pipes_.pipes[std::size_t(at.index)];
    pipe.setTexture("panel_paip.png");
    pipe.run(common::slideTo(f.at(kPipeRest), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
}

void Garden_Cleaning::pipesToolEnd() {
    const Round at = kPipeSteps.of(step_);
    const bool laid = at.index >= 0 && at.phase == PipePhase::Laid;
    if (!laid && step_ != Step::WateringDone) return;
    step_ = Step(int(step_) + 1);
    scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
    rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
    if (laid && at.index == 2) {
        run(engine::sequence(engine::delay(0.8f), engine::call([this] { Hand_Hint(0); })));
    } else {
        run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
    }
}
