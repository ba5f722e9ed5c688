// The science lab's frame: creation, the set-up in drawing order, the touch
// handlers and the order of their tests, the corner buttons, the hint method,
// the reward step, the step setters, the praise voice and the cues.

#include "levels/science_lab/science_lab.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/reward.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_services.h"
#include "shell/loading_screen_complete.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;

namespace {

constexpr int kButtonZ = 50;
constexpr int kIconAdZ = 100;
constexpr int kBarZ = 200;
constexpr int kZoomZ = 10;
constexpr int kHintZ = 100;
constexpr int kHomeExitPopupZ = 10000;
constexpr int kKeyExitPopupZ = 100;

constexpr Vec2 kBackgroundPlace{512, 384};
constexpr Vec2 kHomePlace{859.92f, 705.60f};
constexpr Vec2 kMorePlace{969.92f, 705.60f};
constexpr Vec2 kIconAd{80, 671};
constexpr float kNextParkedX = 1859.915649f;
constexpr float kNextY = 644.40f;  // times sy, minus 40
constexpr Vec2 kBarFrameStart{1992.45f, 318};
constexpr Vec2 kBarPlace{992.45f, 318};

constexpr const char* kClick = "button_touch123k.mp3";

enum class HintKind { Drag, Tap };

struct Hint {
    ScienceLab_View::Step step;
    HintKind kind;
    Vec2 from;  // A, or the tap's place
    Vec2 to;    // B
};

// The hand is turned a quarter clockwise, so its fingertip points 72 below
// its place. Most hints are moved from where the level had them, so that a
// child who copies the hand exactly gets done what it shows, and sees the
// thing taken where the step wants it.
using S = ScienceLab_View::Step;
constexpr std::array kHints{
    Hint{S::SpillsDone, HintKind::Tap, {190.20f, 705.60f}, {}},
    Hint{S::BoxOpening, HintKind::Tap, {492.17f, 457.20f}, {}},
    // Was at (221.75, 505.20): its fingertip (222, 433) lay 2 inside the top
    // edge of the switch's knob, where a finger a little high touches the
    // board behind it. Now it comes down on the knob's middle.
    Hint{S::CoverSliding, HintKind::Tap, {226.25f, 489.40f}, {}},
    // The tape's three drags started at (89.24, 195.60): the fingertip
    // (89, 124) lay on the rim of the roll's hole, 19 from its middle. Now
    // it rests on the roll's middle, where the finger then holds it. They
    // ended with the finger on the joint, so that the roll's sticky end (60
    // right of the finger) lay on the next wire over, or beside all three;
    // now each ends where the roll then glides to tape that joint, its
    // sticky end on the joint.
    Hint{S::FirstTapePick, HintKind::Drag, {109.07f, 183.60f}, {413.75f, 442.80f}},
    Hint{S::FirstTapeDone, HintKind::Drag, {109.07f, 183.60f}, {466.93f, 417.60f}},
    Hint{S::SecondTapeDone, HintKind::Drag, {109.07f, 183.60f}, {520.11f, 386.40f}},
    // Both fuse taps were shown at (754.48, 570), whose fingertip (754, 498)
    // lies above the old fuse's top (479): a tap there takes nothing. Now the
    // fingertip rests on the middle of the old fuse, (762.59, 384).
    Hint{S::ThirdTapeDone, HintKind::Tap, {762.59f, 456}, {}},
    Hint{S::FuseWiggling, HintKind::Tap, {762.59f, 456}, {}},
    // Was a drag from (108.17, 310.80) to (749.97, 566.40). Its fingertip
    // started on the new fuse's top cap, 25 below its top, and ended at
    // (750, 494), above the holder: the fuse held there stands over the
    // holder's top clip. Now it runs from the fuse's middle to the middle of
    // its slot, where the fuse then settles.
    Hint{S::NewFusePick, HintKind::Drag, {117.18f, 236.40f}, {762.59f, 456}},
};

// The rubbing tools' hints: each takes the tool at its rest, goes over
// every fire or spill in turn, rubs there to and fro with the tool's working
// box on it, and comes back to the rest to go round again.
//
// The three used to be drags to one fire or spill, with a few swings there
// before the hand hid: a child who copies the hand put out one fire of seven,
// or soaked and wiped one spill of three, and then copied the same drag
// again over a clean floor, with nothing more to show where the rest lay.
// The extinguisher's drag was from (81.13, 260) to (320, 232), the spray's
// from (93.5, 161) to (251.46, 227.80), the wiper's from (181.18, 288) to
// (431.46, 442.80).
//
// The points are the fingertip's, where the tool's working box covers the
// fire or spill: the jet's box works 220 right of and 80 above the finger
// (here a fire lies 20 below its middle, so that the hand keeps clear of the
// frame's bottom), the spray's 110 right of and 65 above it, the wiper's 70
// left of and 150 below it.
struct RoundHint {
    ScienceLab_View::Step step;
    Vec2 from;                   // the hint place on the tool at rest
    std::span<const Vec2> over;  // the fingertip over each fire or spill, in turn
    float swing;
    int rubs;
};
constexpr std::array kFireTips{Vec2{59.44f, 101},      Vec2{195.55f, 77},      Vec2{432.62f, 50.60f},
                               Vec2{448.85f, 162.20f}, Vec2{662.48f, 116.60f}, Vec2{470.48f, 434.60f},
                               Vec2{49.52f, 414.20f}};
constexpr std::array kSprayTips{Vec2{251.46f, 155.80f}, Vec2{439.86f, 141.40f}, Vec2{659.80f, 95.80f}};
constexpr std::array kWiperTips{Vec2{431.46f, 370.80f}, Vec2{619.86f, 356.40f}, Vec2{839.80f, 310.80f}};
const std::array kRoundHints{
    RoundHint{S::ExtinguisherPick, {81.13f, 260}, kFireTips, 36, 2},
    RoundHint{S::SprayPick, {93.5f, 161}, kSprayTips, 30, 4},
    RoundHint{S::WiperPick, {181.18f, 288}, kWiperTips, 30, 4},
};

// A tap hint used to show the hand and hide it in place, each for 0.5 s: a
// hand that only rests, which a child takes for a picture. Now, in the same
// rhythm, it comes down onto the place from a little above and lifts again
// while it shows, a tap.
constexpr Vec2 kTapLift{0, 24};

}  // namespace

std::unique_ptr<engine::Scene> ScienceLab_View::createScene() {
    return shell::createSceneWith<ScienceLab_View>();
}

std::unique_ptr<ScienceLab_View> ScienceLab_View::create() { return shell::createLayer<ScienceLab_View>(); }

bool ScienceLab_View::init() {
    // The banner fit, now and once a second for the life of the level.
    shell::keepFitUnderBanner(*this);
    Quorvane::hideRectangleBanner();
    engine::audio().preload("cheerk.mp3");
    engine::audio().preload("cheerk.mp3");

    buildFrame();
    frame_.iconAdFrame = shell::runIconAdBlock(*this, "Framek.png", kIconAd.x, kIconAd.y, kIconAdZ);
    if (frame_.iconAdFrame) {
        const float mean = DesignFrame::current().mean();
        frame_.iconAdFrame->run(engine::repeatForever(
            engine::sequence(engine::scaleTo(0.5f, 0.9f * mean), engine::scaleTo(0.5f, mean))));
    }
    const DesignFrame f = DesignFrame::current();
    frame_.nextButton = &common::addSprite(*this, "Next_Buttonk.png", {kNextParkedX, 0}, kButtonZ);
    frame_.nextButton->setPosition(f.at(kNextParkedX, kNextY).movedBy({0, -40}));
    frame_.nextButton->run(
        engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1))));

    buildSpills();
    buildBurntItems();
    buildFires();
    buildWallBox();
    buildZoomLayer();
    buildToolPanel();
    buildWires();
    buildTaping();
    buildNewFuse();
    buildCover();
    buildBars();
    buildHitBoxes();
    frame_.hintHand = &common::addDownHand(*this, kHintZ);

    fireLoop_ = engine::audio().play("p6_firek.mp3", true, 1.0f);
    scheduleOnce(&ScienceLab_View::ToolCome_Sound, 0.1f);
    scheduleOnce(&ScienceLab_View::GenRightPointer_Method, 1);

    common::listenForTouches(*this);
    shell::exitOnKeyRelease(*this, kKeyExitPopupZ);
    return true;
}

void ScienceLab_View::buildFrame() {
    frame_.background = &common::addSprite(*this, "science_leboletry_bgk.png", kBackgroundPlace);
    frame_.homeButton = &common::addSprite(*this, "Level_Screenk.png", kHomePlace, kButtonZ);
    frame_.moreButton = &common::addSprite(*this, "More_Games_Buttonk.png", kMorePlace, kButtonZ);
    frame_.moreButton->run(
        engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1))));
}

void ScienceLab_View::buildZoomLayer() {
    auto zoom = engine::Layer::create();
    zoom->setPosition({0, 0});
    zoom->setScale(0);
    frame_.zoomLayer = &addChild(std::move(zoom), kZoomZ);
    engine::Layer& layer = *frame_.zoomLayer;
    wires_.backdrop = &common::addSprite(layer, "popup_bgk.png", {512, 384});
    wires_.openBox = &common::addSprite(layer, "box_downk.png", {512, 384});
    wires_.onSwitch = &common::addSprite(layer, "On_buttonk.png", {226.25f, 386.40f});
    wires_.offSwitch = &common::addSprite(layer, "Off_buttonk.png", {225.35f, 316.80f});
    wires_.offSwitch->setVisible(false);
}

void ScienceLab_View::buildBars() {
    const DesignFrame f = DesignFrame::current();
    frame_.barFrame = &common::addSprite(*this, "progress_framek.png", kBarFrameStart, kBarZ);
    frame_.barFrame->run(engine::moveTo(1, f.at(kBarPlace)));
    auto bar = [&]() -> engine::ProgressBar& {
        return common::addBar(*this, "progress_bar_ink.png", kBarPlace, {1, -1}, {0, 1}, kBarZ);
    };
    frame_.fireBar = &bar();
    frame_.sprayBar = &bar();
    frame_.wipeBar = &bar();
}

// The hit boxes: invisible, their boxes are what is tested.
void ScienceLab_View::buildHitBoxes() {
    const DesignFrame f = DesignFrame::current();
    auto hitBox = [&](Vec2 place, Scaling scaling) -> engine::Sprite& {
        engine::Sprite& box = common::addSprite(*this, "Gen_efaultk.png", place, 0, scaling);
        box.setVisible(false);
        return box;
    };
    constexpr float kEndBoxScale = 0.5f;
    constexpr std::array kUpperEnds{Vec2{443.49f, 499.20f}, Vec2{538.14f, 508.80f}, Vec2{515.61f, 444}};
    constexpr std::array kLowerEnds{Vec2{426.37f, 266.40f}, Vec2{549.86f, 255.60f}, Vec2{524.62f, 318}};
    for (std::size_t k = 0; k < 3; ++k)
        wires_.endBoxes[k] = &hitBox(kUpperEnds[k], Scaling::mean(kEndBoxScale));
    for (std::size_t k = 0; k < 3; ++k)
        wires_.endBoxes[3 + k] = &hitBox(kLowerEnds[k], Scaling::mean(kEndBoxScale));
    constexpr Vec2 kToolBoxStart{94.65f, 166.80f};
    fires_.jetBox = &hitBox(kToolBoxStart, Scaling::axes());
    fires_.jetBox->setScale(5 * f.sx, f.sy);
    fuse_.slotBox = &hitBox({764.39f, 385.20f}, Scaling::axes());
    spills_.sprayBox = &hitBox(kToolBoxStart, Scaling::axes());
    spills_.sprayBox->setScale(2 * f.sx, f.sy);
    spills_.wiperBox = &hitBox(kToolBoxStart, Scaling::axes(0.5f));
    taping_.tapeBox = &hitBox(kToolBoxStart, Scaling::axes(0.5f));
}

// --- touches -----------------------------------------------------------------

ScienceLab_View::Point ScienceLab_View::touchPoint(const engine::Touch& touch) const {
    // In the layer's own space, so that the tests stay right once the banner
    // fit has squashed the layer.
    return toLocal(touch.location);
}

bool ScienceLab_View::cornerButtons(Point point) {
    if (frame_.homeButton->boundingBox().containsPoint(point)) {
        shell::requestExit(*this, kHomeExitPopupZ);
        common::playOnce(kClick);
    }
    if (frame_.moreButton->boundingBox().containsPoint(point)) {
        Quorvane::showMoreApps();
        common::playOnce(kClick);
    }
    // Right of the frame until the finale brings it in. Under an exit popup
    // (opened by a key, or by the home button in this same tap) it waits for
    // the answer: acting then would leave the level with the game paused.
    if (open_check == 0 && frame_.nextButton->isVisible() &&
        frame_.nextButton->boundingBox().containsPoint(point)) {
        LEVELNO += 1;
        engine::SceneManager::instance().replaceScene(loading_screen_complete::createScene());
        return true;
    }
    return false;
}

bool ScienceLab_View::touchBegan(const engine::Touch& touch) {
    const Point point = touchPoint(touch);
    if (cornerButtons(point)) return true;
    // Each test reads the step afresh: a tap that moves it on is offered to
    // the next test too, whose place lies elsewhere.
    if (step_ == Step::ExtinguisherPick) pickExtinguisher(point);
    if (step_ == Step::BurntItems) pickItems(point);
    if (step_ == Step::SprayPick) pickSpray(point);
    if (step_ == Step::WiperPick) pickWiper(point);
    if (step_ == Step::WallBoxTap) tapWallBox(point);
    if (step_ == Step::CoverTap) tapCover(point);
    if (step_ == Step::SwitchTap) tapSwitch(point);
    if (step_ == Step::Wires) pickEnds(point);
    if (step_ == Step::FirstTapePick || step_ == Step::SecondTapePick || step_ == Step::ThirdTapePick)
        pickTape(point);
    if (step_ == Step::FirstFuseTap || step_ == Step::SecondFuseTap) tapOldFuse(point);
    if (step_ == Step::NewFusePick) pickNewFuse(point);
    return true;
}

void ScienceLab_View::touchMoved(const engine::Touch& touch) {
    const Point point = touchPoint(touch);
    if (step_ == Step::Extinguishing) extinguish(point);
    fireBarCompletion();
    carryItems(point);
    allBinned();
    if (step_ == Step::Spraying) spray(point);
    spillRings();
    sprayBarCompletion();
    if (step_ == Step::Wiping) wipe(point);
    finishedSpills();
    wipeBarCompletion();
    carryEnds(point);
    allJoined();
    if (step_ == Step::FirstTapeCarry || step_ == Step::SecondTapeCarry || step_ == Step::ThirdTapeCarry)
        carryTape(point);
    if (step_ == Step::NewFuseCarry) carryNewFuse(point);
}

void ScienceLab_View::touchEnded(const engine::Touch&) {
    if (step_ == Step::Extinguishing) releaseExtinguisher();
    releaseItems();
    if (step_ == Step::Spraying) releaseSpray();
    if (step_ == Step::Wiping) releaseWiper();
    releaseEnds();
    if (step_ == Step::FirstTapeCarry || step_ == Step::SecondTapeCarry || step_ == Step::ThirdTapeCarry)
        releaseTape();
    if (step_ == Step::NewFuseCarry) releaseNewFuse();
}

// --- the hint, the reward step, the praise -------------------------------------

void ScienceLab_View::hintOff() { common::dismissHint(*frame_.hintHand); }

void ScienceLab_View::choreDone(float soundsAfter, float hintAfter) {
    scheduleOnce(&ScienceLab_View::Etc_Method, soundsAfter);
    hintOff();
    scheduleOnce(&ScienceLab_View::GenRightPointer_Method, hintAfter);
}

void ScienceLab_View::barAside(engine::ProgressBar& bar) {
    const DesignFrame f = DesignFrame::current();
    const Vec2 aside = f.scaled(kBarFrameAside);
    frame_.barFrame->run(engine::sequence(engine::delay(1), engine::moveBy(1, aside)));
    bar.run(engine::sequence(engine::delay(1), engine::moveBy(1, aside)));
}

void ScienceLab_View::GenRightPointer_Method(float) {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& hand = *frame_.hintHand;
    for (const RoundHint& round : kRoundHints) {
        if (round.step != step_) continue;
        hand.stopAllActions();
        hand.setPosition(f.at(common::downHandPlace(round.from)));
        hand.run(
            engine::repeatForever(common::downHandRound(round.from, round.over, round.swing, round.rubs)));
        return;
    }
    // The steps of many things show the next one left (the burnt things'
    // hint starts as the fires go out, before their step).
    std::optional<HintDrag> next;
    if (step_ == Step::FiresOut || step_ == Step::BurntItems) next = nextBurntThingDrag();
    if (step_ == Step::Wires) next = nextWireDrag();
    if (next) {
        hand.stopAllActions();
        common::showDownHandDrag(hand, next->from, next->to);
        return;
    }
    for (const Hint& hint : kHints) {
        if (hint.step != step_) continue;
        hand.stopAllActions();
        if (hint.kind == HintKind::Drag) {
            common::showDownHandDrag(hand, hint.from, hint.to);
        } else {
            const Vec2 lifted = f.at(common::downHandPlace(hint.from + kTapLift));
            hand.setPosition(lifted);
            hand.run(common::hintTapPress(lifted, f.at(common::downHandPlace(hint.from))));
        }
        return;
    }
}

void ScienceLab_View::hintNextThing(float) {
    const auto inHand = [](const auto& flags, auto held) {
        return std::find(flags.begin(), flags.end(), held) != flags.end();
    };
    if (step_ == Step::BurntItems && !inHand(burnt_.flags, ItemFlag::InHand)) GenRightPointer_Method(0);
    if (step_ == Step::Wires && !inHand(wires_.endFlags, EndFlag::InHand)) GenRightPointer_Method(0);
}

void ScienceLab_View::rewardBurst(Point at) {
    engine::ParticleSystem& burst = common::addEffect(*this, "Gen_Park.plist", at, kBurstZ);
    burst.setVisible(true);
}

void ScienceLab_View::Etc_Method(float) {
    for (ItemFlag flag : burnt_.flags) {
        if (flag == ItemFlag::Binned) scheduleOnce(&ScienceLab_View::rendomsound, 0.25f);
    }
    auto timers = [this](float toolBack, float toolCome) {
        scheduleOnce(&ScienceLab_View::rendomsound, 0.25f);
        if (toolBack > 0) scheduleOnce(&ScienceLab_View::ToolBack_Sound, toolBack);
        if (toolCome > 0) scheduleOnce(&ScienceLab_View::ToolCome_Sound, toolCome);
    };
    switch (step_) {
        case Step::FiresOut:
        case Step::WiperPick:
            timers(1, 2);
            break;
        case Step::SprayPick:
            rewardBurst({500.28f, 152.40f});
            common::playOnce("Clapingk.mp3");
            common::playOnce("particles_soundk.mp3");
            timers(1, 2);
            break;
        case Step::SpillsDone:
            rewardBurst({575.97f, 162.13f});
            common::playOnce("Clapingk.mp3");
            common::playOnce("particles_soundk.mp3");
            timers(1, 0);
            break;
        case Step::FirstTapePick:
            rewardBurst({510.20f, 387.60f});
            common::playOnce("Clapingk.mp3");
            common::playOnce("particles_soundk.mp3");
            timers(0, 1);
            break;
        case Step::NewFusePick:
            timers(1, 1);
            break;
        case Step::Finished:
            rewardBurst({510.20f, 387.60f});
            common::playOnce("particles_soundk.mp3");
            timers(1, 0);
            break;
        default:
            break;
    }
}

void ScienceLab_View::rendomsound(float) { common::praise(common::kPraiseVoices); }

// --- the step setters and the cues ---------------------------------------------

void ScienceLab_View::GenVar_3(float) { step_ = Step::BurntItems; }
void ScienceLab_View::GenVar_9(float) { step_ = Step::WallBoxTap; }
void ScienceLab_View::GenVar_11(float) { step_ = Step::CoverTap; }
void ScienceLab_View::GenVar_13(float) { step_ = Step::SwitchTap; }
void ScienceLab_View::GenVar_18(float) { step_ = Step::SecondTapePick; }
void ScienceLab_View::GenVar_21(float) { step_ = Step::ThirdTapePick; }
void ScienceLab_View::GenVar_24(float) { step_ = Step::FirstFuseTap; }
void ScienceLab_View::GenVar_26(float) { step_ = Step::SecondFuseTap; }

void ScienceLab_View::ToolCome_Sound(float) { common::playOnce("tool_aayuk.mp3"); }
void ScienceLab_View::ToolBack_Sound(float) { common::playOnce("Pachhu_gayuk.mp3"); }
void ScienceLab_View::ThrowTrash_Sound(float) { common::playOnce("throwk.mp3"); }
void ScienceLab_View::Dustbin_Sound(float) { common::playOnce("metaldropk.mp3"); }
