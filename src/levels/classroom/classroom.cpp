// The classroom's frame: creation, the set-up in drawing order, the touch
// handlers' step blocks in their fixed order, the corner buttons, the exit
// request, the hint hand, the reward step, the step setters and the sounds.

#include "levels/classroom/classroom.h"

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

constexpr int kTag = 1300;
constexpr int kButtonZ = 50;
constexpr int kIconAdZ = 100;
constexpr int kHintZ = 100;
constexpr int kBarZ = 200;
constexpr int kHomeExitPopupZ = 10000;
constexpr int kKeyExitPopupZ = 100;
constexpr float kIconAdX = 80;
constexpr float kIconAdY = 671;

constexpr Vec2 kHomePlace{858.14f, 698};
constexpr Vec2 kMorePlace{969.92f, 698};
constexpr float kNextParkedX = 1969.915649f;
constexpr float kNextY = 644.40f;
constexpr float kNextDrop = 130;
constexpr Vec2 kProgressFrameParked{1992.45f, 318};
constexpr Vec2 kBarPlace{992.45f, 318};

// The hit markers' picture is a 64-unit square.
constexpr float kMarkerSide = 64;
// The desk's tap box: the desk as the room draws it, held at the box's place.
constexpr engine::Size kDeskTapSize{190, 154};
constexpr Vec2 kDeskTapAnchor{0.5f, 128.0f / 154};

constexpr const char* kButtonClick = "button_touch123k.mp3";

constexpr std::array kPreloaded{"cheerk.mp3", "Rubber_Squezk.mp3", "ointment_rubbingk.mp3"};

// The hint hand's gestures, by the step they show.
struct Hint {
    Classroom_Cleaning::Step step;
    bool drag;
    Vec2 from;
    Vec2 to;
};
using S = Classroom_Cleaning::Step;
// Where a hint's hand rests and stops is given by its fingertip: each drag
// starts on the painted picture of what the step takes and ends where a
// finger, copying it, brings that thing or its working end onto its work.
// Where the script's own places put the fingertip beside the thing, or end
// the drag with the tool's working end on bare floor or wall, the comment
// says what it was.
constexpr Vec2 fingertip(float x, float y) { return common::hintPlaceOver({x, y}); }
constexpr std::array kHints{
    // The hand starts on the duster itself, which hangs left of (647, 390).
    // It used to start at (681.46, 457.20), right of the duster's hook,
    // where it paints nothing: a child who put a finger where the drag
    // began took nothing.
    Hint{S::DustDone, true, {620, 457.20f}, {514.70f, 565.20f}},
    Hint{S::BoardDone, false, {342.94f, 409.80f}, {}},
    // The desk top's, at the step its tap is taken, once the close-up is
    // open (it used to show at step 14, while the close-up opened).
    Hint{S::LoosePartTap, false, {355.15f, 332.40f}, {}},
    Hint{S::ScrewPick, true, {116.28f, 278.40f}, {349.75f, 349.20f}},
    // The hammer is held by its grip, at its middle: the hand starts there,
    // where it started right of the handle (116.28, 278.40), and ends with
    // the head, 90 above the finger, on the screw's head.
    Hint{S::HammerPick, true, fingertip(96.45f, 176.40f), fingertip(349.75f, 262)},
    Hint{S::FurnitureDone, false, {229.86f, 712.80f}, {}},
    // On the battery's middle: it started 10 from its top edge (500.28,
    // 268.80), which looks beside it while the battery grows in.
    Hint{S::BatteryPick, true, fingertip(530, 187.20f), {506.59f, 530.40f}},
    Hint{S::ClockDone, false, {242.48f, 568.80f}, {}},
    // From the new picture's middle, where it started at its top edge
    // (372.28, 604.80), to the middle of the board, where it goes up.
    Hint{S::PaperPick, true, fingertip(384.87f, 440), fingertip(784.20f, 427.20f)},
    // Starts on the pin's red head: it started at (366.87, 469.20), below
    // it. The pin hangs below the finger, so the hand ends low enough for
    // it to reach the ring above. It used to end at (769.80, 609.60): a
    // finger put where the drag ends holds the pin, hung by its top-left
    // corner, clear of the ring, and pins nothing; the drag now ends at
    // y 630.
    Hint{S::PinPick, true, fingertip(376, 421), {769.80f, 630}},
};

// The hints of the steps that work over an area (the floor's dust, the
// wall's cobwebs, the board's stains, sprayed and then scrubbed) used to make
// one drag to the nearest spot and hide, as the drag hints do: they showed
// where to take the tool but not that it must go over every spot, and a child
// copying one stopped at the first spot and let go. Each now takes the tool at
// its rest, goes over every spot in turn, rubs there to and fro with the
// tool's working end on it, and comes back to the rest to go round again, the
// way the step is done. The points are the fingertip's, where the tool's
// working end covers the spot: the nozzle's brush works 125 right of and 5
// below the finger, the machine's mouth 90 left of and 55 above it, the
// spray's nozzle 40 right of and 100 above it, and the sponge hangs up and
// right of it.
struct RoundHint {
    Classroom_Cleaning::Step step;
    Vec2 from;                   // the hand's place on the tool at rest
    std::span<const Vec2> over;  // the fingertip over each spot, in turn
    float swing;                 // how far it rubs to each side there
    int rubs;                    // swings to and fro at each spot
};
constexpr std::array kFloorTips{Vec2{196.80f, 213.80f}, Vec2{263.51f, 49.40f}, Vec2{441.99f, 119},
                                Vec2{809.76f, 62.60f}};
// The cobweb at the right edge is worked from 985, its left part: the mouth
// 90 left of the finger, so that the hand stays in the frame.
constexpr std::array kWallTips{Vec2{152.18f, 384.30f}, Vec2{347.15f, 263.46f}, Vec2{581.27f, 247.08f},
                               Vec2{985, 458.02f},     Vec2{820, 640.30f},     Vec2{659.57f, 638.25f},
                               Vec2{487.63f, 618.79f}};
constexpr std::array kSprayTips{Vec2{338.43f, 382.30f}, Vec2{449.74f, 450.91f}, Vec2{582.54f, 434.53f}};
constexpr std::array kSpongeTips{Vec2{316.43f, 449.30f}, Vec2{427.74f, 517.91f}, Vec2{560.54f, 501.53f}};
// The nozzle's hint starts on its motor, where it started above it (99.15,
// 202.80); its drag ended at (305.58, 302.40), the brush on bare floor. The
// machine's ended at (290.25, 403.20), the mouth beside the nearest cobweb.
// The spray's and the sponge's both ended at (394.82, 516), between the
// stains.
const std::array kRoundHints{
    RoundHint{S::NozzlePick, fingertip(84, 107), kFloorTips, 30, 2},
    RoundHint{S::MachinePick, {86.54f, 193.20f}, kWallTips, 24, 2},
    RoundHint{S::SprayPick, {83.83f, 178.80f}, kSprayTips, 30, 4},
    RoundHint{S::SpongePick, {83.83f, 178.80f}, kSpongeTips, 30, 4},
};

}  // namespace

std::unique_ptr<engine::Scene> Classroom_Cleaning::createScene() {
    return shell::createSceneWith<Classroom_Cleaning>();
}

std::unique_ptr<Classroom_Cleaning> Classroom_Cleaning::create() {
    return shell::createLayer<Classroom_Cleaning>();
}

bool Classroom_Cleaning::init() {
    // The banner fit, now and once a second for the life of the level.
    shell::keepFitUnderBanner(*this);
    setTag(kTag);
    Quorvane::hideRectangleBanner();
    for (const char* sound : kPreloaded) engine::audio().preload(sound);

    buildRooms();
    buildCornerButtons();
    frame_.iconAdFrame = shell::runIconAdBlock(*this, "Framek.png", kIconAdX, kIconAdY, kIconAdZ);
    buildWallBoards();
    buildBlackboard();
    buildDust();
    buildTrash();
    buildFurnitureCloseUp();
    buildClockCloseUp();
    buildNoticeCloseUp();
    buildBars();
    buildMarkers();
    buildHintHand();
    startTimers();

    common::listenForTouches(*this);
    shell::exitOnKeyRelease(*this, kKeyExitPopupZ);
    return true;
}

void Classroom_Cleaning::buildRooms() {
    frame_.damagedRoom = &common::addSprite(*this, "Bg_Damagedk.png", {512, 384});
    frame_.repairedRoom = &common::addSprite(*this, "Bg_repairdk.png", {512, 384});
    frame_.repairedRoom->setVisible(false);
}

void Classroom_Cleaning::buildCornerButtons() {
    const DesignFrame f = DesignFrame::current();
    frame_.homeButton = &common::addSprite(*this, "Level_Screenk.png", kHomePlace, kButtonZ);
    frame_.moreButton = &common::addSprite(*this, "More_Games_Buttonk.png", kMorePlace, kButtonZ);
    frame_.nextButton = &common::addSprite(*this, "Next_Buttonk.png", {0, 0}, kButtonZ);
    frame_.nextButton->setPosition(f.at(kNextParkedX, kNextY).movedBy({0, -kNextDrop}));
    const auto pulse =
        engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1)));
    frame_.moreButton->run(pulse);
    frame_.nextButton->run(pulse);
}

void Classroom_Cleaning::buildBars() {
    frame_.progressFrame = &common::addSprite(*this, "progress_framek.png", kProgressFrameParked, kBarZ);
    for (auto& bar : frame_.bars) {
        // Midpoint (1, -1) is clamped to (1, 0): with rate (0, 1) the bar fills from the bottom.
        bar = &common::addBar(*this, "progress_bar_ink.png", kBarPlace, {1, -1}, {0, 1}, kBarZ);
    }
}

void Classroom_Cleaning::buildHintHand() { frame_.hintHand = &common::addDownHand(*this, kHintZ); }

void Classroom_Cleaning::startTimers() {
    for (TimerMethod method : kTrashParticleTimers) schedule(method, 10, 19, 8);
    for (TimerMethod method : kTrashScaleTimers) scheduleOnce(method, 1);
    scheduleOnce(&Classroom_Cleaning::ToolCome_Sound, 0.1f);
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 1);
}

// --- touches -----------------------------------------------------------------

Classroom_Cleaning::Point Classroom_Cleaning::touchPoint(const engine::Touch& touch) const {
    // In the layer's own space, so that hit tests stay right once the banner
    // fit has squashed the layer.
    return toLocal(touch.location);
}

void Classroom_Cleaning::cornerButtons(Point point) {
    if (frame_.homeButton->boundingBox().containsPoint(point)) {
        shell::requestExit(*this, kHomeExitPopupZ);
        common::playOnce(kButtonClick);
    }
    if (frame_.moreButton->boundingBox().containsPoint(point)) {
        common::playOnce(kButtonClick);
        Quorvane::showMoreApps();
    }
    if (frame_.nextButton->boundingBox().containsPoint(point) && frame_.nextButton->isVisible()) {
        // Right of the frame, out of reach, until the finale brings it in;
        // hidden after its first tap, so a second one does nothing.
        engine::audio().stopAll();
        common::playOnce(kButtonClick);
        frame_.nextButton->setVisible(false);
        LEVELNO += 1;
        engine::SceneManager::instance().replaceScene(loading_screen_complete::createScene());
    }
}

bool Classroom_Cleaning::touchBegan(const engine::Touch& touch) {
    const Point point = touchPoint(touch);
    cornerButtons(point);
    // Each block reads the step itself, so the order of the blocks matters.
    trashTouchBegan(point);
    dustTouchBegan(point);
    boardTouchBegan(point);
    furnitureTouchBegan(point);
    clockTouchBegan(point);
    noticesTouchBegan(point);
    return true;
}

void Classroom_Cleaning::touchMoved(const engine::Touch& touch) {
    const Point point = touchPoint(touch);
    trashTouchMoved(point);
    dustTouchMoved(point);
    boardTouchMoved(point);
    furnitureTouchMoved(point);
    clockTouchMoved(point);
    noticesTouchMoved(point);
}

void Classroom_Cleaning::touchEnded(const engine::Touch&) {
    trashTouchEnded();
    dustTouchEnded();
    boardTouchEnded();
    furnitureTouchEnded();
    clockTouchEnded();
    noticesTouchEnded();
}

// --- what every chore uses ---------------------------------------------------

void Classroom_Cleaning::hintOff() { common::dismissHint(*frame_.hintHand); }

void Classroom_Cleaning::praiseSoon(float seconds) {
    scheduleOnce(&Classroom_Cleaning::rendomsound, seconds);
}

void Classroom_Cleaning::rewardBurst(const char* effect, Point at, float scale) {
    common::addEffect(*this, effect, at, kEffectZ, Scaling::mean(scale));
    common::playOnce("particles_soundk.mp3");
}

void Classroom_Cleaning::rewardBurstOverFrame(const char* effect, Point at) {
    common::addEffect(*this, effect, at, kEffectZ, Scaling::axes());
    common::playOnce("particles_soundk.mp3");
}

void Classroom_Cleaning::swapBars(engine::ProgressBar& bar, bool frameComesBack) {
    if (frameComesBack) {
        frame_.progressFrame->run(
            engine::sequence(engine::delay(1), engine::moveBy(1, {500, 0}), engine::moveBy(1, {-500, 0})));
    } else {
        frame_.progressFrame->run(engine::sequence(engine::delay(1), engine::moveBy(1, {500, 0})));
    }
    bar.run(engine::sequence(engine::delay(1), engine::moveBy(1, {500, 0})));
}

// --- the hint hand -----------------------------------------------------------

void Classroom_Cleaning::GenRightPointer_Method(float) {
    for (const RoundHint& hint : kRoundHints) {
        if (hint.step != step_) continue;
        engine::Sprite& hand = *frame_.hintHand;
        const DesignFrame f = DesignFrame::current();
        hand.stopAllActions();
        hand.setPosition(f.at(common::downHandPlace(hint.from)));
        hand.run(engine::repeatForever(common::downHandRound(hint.from, hint.over, hint.swing, hint.rubs)));
        return;
    }
    // The steps of things to bin show the next one left. The trash's first
    // hint starts on the crumpled paper ball, where it started at (395.72,
    // 200.40), the fingertip between the ball and the juice box, on
    // neither; the old sheets' on the middle of the fourth, where it
    // started on its top edge (706.70, 636). The sheets' hint starts as the
    // board opens, before their step.
    std::optional<HintDrag> next;
    if (step_ == Step::Trash) next = nextTrashDrag();
    if (step_ == Step::NoticeOpening || step_ == Step::Sheets) next = nextSheetDrag();
    if (next) {
        frame_.hintHand->stopAllActions();
        common::showDownHandDrag(*frame_.hintHand, next->from, next->to);
        return;
    }
    for (const Hint& hint : kHints) {
        if (hint.step != step_) continue;
        engine::Sprite& hand = *frame_.hintHand;
        const DesignFrame f = DesignFrame::current();
        hand.stopAllActions();
        if (hint.drag) {
            common::showDownHandDrag(hand, hint.from, hint.to);
        } else {
            hand.setPosition(f.at(common::downHandPlace(hint.from)));
            hand.run(common::hintBlink(0.5f, 0.5f));
        }
        return;
    }
}

// --- the reward step ---------------------------------------------------------

void Classroom_Cleaning::Etc_Method(float) {
    trashReward();
    dustReward();
    boardReward();
    furnitureReward();
    clockReward();
    noticesReward();
}

void Classroom_Cleaning::hintNextThing(float) {
    const auto noneInHand = [](const auto& flags) {
        return std::find(flags.begin(), flags.end(), Carried::InHand) == flags.end();
    };
    if (step_ == Step::Trash && noneInHand(trash_.flags)) GenRightPointer_Method(0);
    if (step_ == Step::Sheets && noneInHand(notices_.flags)) GenRightPointer_Method(0);
}

void Classroom_Cleaning::rendomsound(float) { common::praise(common::kPraiseVoices); }

// --- step setters ------------------------------------------------------------

void Classroom_Cleaning::GenVar_6(float) { step_ = Step::DusterPick; }
void Classroom_Cleaning::GenVar_13(float) { step_ = Step::FurnitureTap; }
void Classroom_Cleaning::GenVar_15(float) { step_ = Step::LoosePartTap; }
void Classroom_Cleaning::GenVar_21(float) { step_ = Step::ClockTap; }
void Classroom_Cleaning::GenVar_25(float) { step_ = Step::NoticeBoardTap; }
void Classroom_Cleaning::GenVar_27(float) { step_ = Step::Sheets; }

// --- one-shot sounds ---------------------------------------------------------

void Classroom_Cleaning::ToolCome_Sound(float) { common::playOnce("tool_aayuk.mp3"); }
void Classroom_Cleaning::ToolBack_Sound(float) { common::playOnce("Pachhu_gayuk.mp3"); }
void Classroom_Cleaning::Dustbin_Sound(float) { common::playOnce("metaldropk.mp3"); }
void Classroom_Cleaning::ThrowTrash_Sound(float) { common::playOnce("throwk.mp3"); }
void Classroom_Cleaning::PaperRecycle_Sound(float) { common::playOnce("paper_recycle-01k.mp3"); }
void Classroom_Cleaning::Hammer_Sound(float) { common::playOnce("ice_hammerk.mp3"); }
void Classroom_Cleaning::Touchwood_Sound(float) { common::playOnce("button_touch_Woodk.mp3"); }

// The hit markers and hit boxes, made late so that they sit over the room.
void Classroom_Cleaning::buildMarkers() {
    dust_.nozzleMarker = &common::addSprite(*this, "Gen_efaultk.png", {-554.08f, 87.60f});
    dust_.nozzleMarker->setVisible(false);
    dust_.machineMarker = &common::addSprite(*this, "Gen_efaultk.png", {-554.08f, 87.60f});
    dust_.machineMarker->setVisible(false);
    board_.sprayMarker =
        &common::addSprite(*this, "Gen_efaultk.png", {-554.08f, 87.60f}, 0, Scaling::mean(0.5f));
    board_.sprayMarker->setVisible(false);
    clock_.slotBox = &common::addSprite(*this, "Gen_efaultk.png", {517.41f, 450.00f}, 0, Scaling::mean(0.5f));
    clock_.slotBox->setVisible(false);
    // The desk is drawn in the room from (268, 236) to (458, 390). The tap
    // box, a 64-unit square at (362.37, 364), covered only the top of its
    // slanting board: a tap on its legs, its fallen plank or the middle of
    // the board did nothing. It keeps its place and is stretched, down from
    // there, over the whole desk.
    furniture_.tapBox = &common::addSprite(*this, "Gen_efaultk.png", {362.37f, 364}, 0);
    furniture_.tapBox->setAnchorPoint(kDeskTapAnchor);
    furniture_.tapBox->setScaleX(furniture_.tapBox->scaleX() * kDeskTapSize.width / kMarkerSide);
    furniture_.tapBox->setScaleY(furniture_.tapBox->scaleY() * kDeskTapSize.height / kMarkerSide);
    furniture_.tapBox->setVisible(false);
}
