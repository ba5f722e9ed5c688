// The science lab's frame: creation, the set-up in drawing order, the touch
// handlers and the order of their tests, the corner buttons, the hint method,
// the reward step, the step setters, the praise voice and the cues.

#include "levels/science_lab/science_lab.h"

#include <array>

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

// A drag and rub: the drag, then a few swings to and fro where it ends.
enum class HintKind { Drag, DragAndRub, Tap };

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
    // Was a drag from (81.13, 300) to (263.21, 244.80). Its fingertip started
    // at (81, 228), on the wall above the extinguisher's top (213), where a
    // touch takes nothing; and along its way the jet's box (220 right of and
    // 80 above the finger) reaches no fire. Now it starts on the extinguisher
    // and ends with the jet's box on the fire at (668.85, 222.20).
    Hint{S::ExtinguisherPick, HintKind::DragAndRub, {81.13f, 260}, {320, 232}},
    // Was a drag from (267.72, 229.20) to (102.76, 342). Its fingertip
    // ended at (103, 270), on the floor 70 above the bin's rim: a burnt thing
    // held there (its right edge at the finger) hangs in the air beside the
    // bin and is not binned. Now it starts on the middle of the crumpled
    // paper (item 4) and ends on the bin's mouth, the paper over the bin.
    Hint{S::FiresOut, HintKind::Drag, {296.14f, 225.60f}, {160.87f, 239}},
    // Was a drag from (87.44, 261.60) to (341.63, 310.80). Its fingertip
    // (87, 190) lay on the top rim of the trigger, 9 below the bottle's top,
    // where a finger a little high takes nothing; and it ended with the
    // spray's box (110 right of and 65 above the finger) and its mist over
    // the floor above every spill. Now the fingertip starts on the middle of
    // the bottle and ends with the box and the mist on the first spill.
    Hint{S::SprayPick, HintKind::DragAndRub, {93.5f, 161}, {251.46f, 227.80f}},
    // Was a drag from (142.42, 255.60) to (348.85, 291.60). Its fingertip
    // started in the wiper's box but on nothing it paints, and the sponge
    // (70 left of and 150 below the finger) ended below every spill. Now it
    // takes the wiper itself and ends with the sponge on the first spill.
    Hint{S::WiperPick, HintKind::DragAndRub, {181.18f, 288}, {431.46f, 442.80f}},
    Hint{S::SpillsDone, HintKind::Tap, {190.20f, 705.60f}, {}},
    Hint{S::BoxOpening, HintKind::Tap, {492.17f, 457.20f}, {}},
    // Was at (221.75, 505.20): its fingertip (222, 433) lay 2 inside the top
    // edge of the switch's knob, where a finger a little high touches the
    // board behind it. Now it comes down on the knob's middle.
    Hint{S::CoverSliding, HintKind::Tap, {226.25f, 489.40f}, {}},
    // Was a drag from (429.97, 568.80) to (404.73, 342): its fingertip
    // started in the box of wire 1's upper end but beside its cut piece, on
    // nothing to see, and ended 22 left of the lower end's tip. Now it runs
    // from the one cut tip to the other.
    Hint{S::Wires, HintKind::Drag, {443.49f, 576}, {426.37f, 338.40f}},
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

// The three rubbing tools' drags used to stop where the tool works and hide,
// so the hand showed where to take the tool but not that it must be rubbed
// there. Now, once there, it swings 36 to one side, to the other and back,
// in 1.2 s, the tool's working box on the fire or the spill all the while,
// then hides and starts over as before.
constexpr float kRubSwing = 36;
constexpr float kRubSwingSeconds = 0.4f;

// A tap hint used to show the hand and hide it in place, each for 0.5 s: a
// hand that only rests, which a child takes for a picture. Now, in the same
// rhythm, it comes down onto the place from a little above and lifts again
// while it shows, a tap.
constexpr Vec2 kTapLift{0, 24};
constexpr float kTapPressSeconds = 0.2f;
constexpr float kTapHoldSeconds = 0.1f;
constexpr float kTapHiddenSeconds = 0.5f;

engine::Repeat tapPress(Vec2 lifted, Vec2 pressed) {
    return engine::repeatForever(engine::sequence(
        engine::show(), engine::moveTo(kTapPressSeconds, pressed), engine::delay(kTapHoldSeconds),
        engine::moveTo(kTapPressSeconds, lifted), engine::hide(), engine::delay(kTapHiddenSeconds)));
}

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
    frame_.nextButton->setPosition({kNextParkedX * f.sx, kNextY * f.sy - 40});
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

    engine::TouchListener touches;
    touches.began = [this](const engine::Touch& touch) { return touchBegan(touch); };
    touches.moved = [this](const engine::Touch& touch) { touchMoved(touch); };
    touches.ended = [this](const engine::Touch& touch) { touchEnded(touch); };
    addTouchListener(std::move(touches));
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
    for (const Hint& hint : kHints) {
        if (hint.step != step_) continue;
        hand.stopAllActions();
        if (hint.kind == HintKind::Drag) {
            common::showDownHandDrag(hand, hint.from, hint.to);
        } else if (hint.kind == HintKind::DragAndRub) {
            const Vec2 swing{kRubSwing, 0};
            const common::HintLeg legs[]{
                {f.at(common::downHandPlace(hint.to)), 1},
                {f.at(common::downHandPlace(hint.to + swing)), kRubSwingSeconds / 2},
                {f.at(common::downHandPlace(hint.to - swing)), kRubSwingSeconds},
                {f.at(common::downHandPlace(hint.to + swing)), kRubSwingSeconds},
                {f.at(common::downHandPlace(hint.to)), kRubSwingSeconds / 2},
            };
            hand.setPosition(f.at(common::downHandPlace(hint.from)));
            hand.run(common::hintSweep(f.at(common::downHandPlace(hint.from)), legs, 0.5f));
        } else {
            const Vec2 lifted = f.at(common::downHandPlace(hint.from + kTapLift));
            hand.setPosition(lifted);
            hand.run(tapPress(lifted, f.at(common::downHandPlace(hint.from))));
        }
        return;
    }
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
