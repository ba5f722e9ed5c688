// The toy repair level's frame: creation, the set-up in drawing order, the
// touch dispatch to the three toys, the corner buttons, the shared moves of
// the tool tray, the hints, the praise voice and the finale.

#include "levels/toy_repair/toy_repair.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/reward.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "levels/toy_repair/toy_moves.h"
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

constexpr int kExitPopupZ = 100;
constexpr int kButtonZ = 10;
constexpr int kHintZ = 50;
constexpr Vec2 kIconAd{75, 685};

constexpr Vec2 kPigPlace{487.436f, 133.120f};
constexpr Vec2 kSmallBall{271.098f, 50};
constexpr Vec2 kSmallPhone{642.704f, 150.800f};
constexpr Vec2 kSmallTeddy{863.549f, 183.600f};
constexpr Vec2 kCleanBall{271.098f, 80};
constexpr Vec2 kCentre{512, 384};
constexpr Vec2 kTrayParked{1500, 63.600f};
constexpr Vec2 kBarFrameParked{-100, 398.800f};
constexpr Vec2 kBarInFrame{5.408f, 0};
constexpr Vec2 kDoneButton{855.437f, 651.600f};
constexpr Vec2 kHitMarker{905.916f, 66.000f};
constexpr Vec2 kHomeButton{970.817f, 651.600f};
constexpr Vec2 kMoreButton{970.817f, 531.600f};
constexpr Vec2 kNextButton{970.817f, 410.400f};
constexpr Vec2 kHintRest{188.817f, 42.000f};
// The hint hand's fingertip, from the middle of its picture (drawn pointing
// up; the level turns it a quarter to point right).
constexpr Vec2 kFingertipInPicture = common::kHandFingertip;
// How far a tap hint's fingertip bobs to the left of the thing's middle.
constexpr float kTapBob = 12;
constexpr Vec2 kHintBob{178.000f, 44.400f};

constexpr Vec2 kFinaleBurst{392, 512};
constexpr Vec2 kFinaleStars{512, 512};
constexpr Vec2 kFinaleSparkles{377, 427};

using toy_moves::kArrival;
using toy_moves::kClick;
using toy_moves::kDeparture;
using toy_moves::kReturn;

// The praise voices (common::kTenPraiseVoices) by the random value modulo
// eleven; the eleventh pick is silent.
constexpr unsigned kSilentPraise = 1;

// Preloaded after the praise voices; "button_touch.mp3" is asked for twice,
// as the rule lists it.
constexpr std::array kPreloaded{
    "button_touch.mp3", "cheer.mp3",          "Claping.mp3",
    "panel_come.mp3",   "tool_fly_back.mp3",  "coloring_selected.mp3",
    "pop_up_open.mp3",  "close_popup_2.mp3",  "button_touch.mp3",
    "towel_use.mp3",    "air_pump.mp3",       "water_ball_bubble.mp3",
    "phonering.mp3",    "zip_open.mp3",       "shower_new_1.mp3",
    "rubbing_soap.mp3", "brush.mp3",          "taka_levena.mp3",
    "marker.mp3",       "knife_ball_cut.mp3", "cream.mp3",
    "return_tool.mp3",
};
static_assert(common::kTenPraiseVoices.size() + kPreloaded.size() == 32);

}  // namespace

std::unique_ptr<engine::Scene> toy_repearing::createScene() {
    return shell::createSceneWith<toy_repearing>();
}

std::unique_ptr<toy_repearing> toy_repearing::create() { return shell::createLayer<toy_repearing>(); }

bool toy_repearing::init() {
    for (const char* sound : common::kTenPraiseVoices) engine::audio().preload(sound);
    for (const char* sound : kPreloaded) engine::audio().preload(sound);

    // The banner fit, now and once a second for the life of the level.
    shell::keepFitUnderBanner(*this);
    Quorvane::hideRectangleBanner();

    ball_.stage = BallStage::OnShelf;
    phone_.stage = PhoneStage::Unavailable;
    teddy_.stage = TeddyStage::Unavailable;

    frame_.background = &common::addSprite(*this, "teddy_fixing_view_bg.png", kCentre);
    buildPig();
    buildShelf();
    frame_.dimmer = &common::addSprite(*this, "black_bg.png", kCentre);
    frame_.dimmer->setVisible(false);
    frame_.panel = &common::addSprite(*this, "panel.png", kCentre, 0, Scaling::mean(0));
    buildBallFirstParts();
    buildBarAndTray();
    buildBallTools();
    frame_.doneButton = &common::addSprite(*this, "button_done_.png", kDoneButton);
    frame_.doneButton->setVisible(false);
    buildPhone();
    buildTeddy();
    frame_.hitMarker = &common::addSprite(*this, "CloseNormal.png", kHitMarker, 50);
    frame_.hitMarker->setVisible(false);
    buildCornerButtons();
    frame_.iconAdFrame = shell::runIconAdBlock(*this, "Frame.png", kIconAd.x, kIconAd.y, kButtonZ);
    buildHintHand();

    common::listenForTouches(*this, common::Swallow::yes);
    shell::exitOnKeyRelease(*this, kExitPopupZ);
    return true;
}

void toy_repearing::buildPig() {
    auto pig = engine::SkeletonAnimation::create("toy_fixing_pig.json", "toy_fixing_pig.atlas", 1);
    const DesignFrame f = DesignFrame::current();
    pig->setPosition(f.at(kPigPlace));
    common::applyScaling(*pig, Scaling::axes(0.7f), f);
    pig->setTimeScale(0.3f);
    pig->setAnimation(0, "normal_animation", true);
    frame_.pig = &addChild(std::move(pig));
    for (const std::string& name : frame_.pig->animationNames())
        engine::log("Character_AnimationName-->%s", name.c_str());
    for (const std::string& name : frame_.pig->slotNames())
        engine::log("Character->findSlot(\"%s\")->color.a=0;", name.c_str());
}

void toy_repearing::buildShelf() {
    frame_.smallBall = &common::addSprite(*this, "small-ball_.png", kSmallBall);
    frame_.smallPhone = &common::addSprite(*this, "small-phone_.png", kSmallPhone);
    frame_.smallTeddy = &common::addSprite(*this, "small-teddy_.png", kSmallTeddy);
    frame_.cleanBall = &common::addSprite(*this, "clean_ball.png", kCleanBall);
    frame_.cleanPhone = &common::addSprite(*this, "clean_phone.png", kSmallPhone);
    frame_.cleanTeddy = &common::addSprite(*this, "clean_teddy.png", kSmallTeddy);
    frame_.cleanBall->setVisible(false);
    frame_.cleanPhone->setVisible(false);
    frame_.cleanTeddy->setVisible(false);
}

void toy_repearing::buildBarAndTray() {
    frame_.tray = &common::addSprite(*this, "thum_tool_plate.png", kTrayParked);
    frame_.barFrame = &common::addSprite(*this, "progress_bar.png", kBarFrameParked, 10, Scaling::axes());
    // Midpoint (1, 0) with change rate (0, 1): the bar fills from the bottom.
    frame_.bar = &common::addBar(*frame_.barFrame, "progress_bar_top.png", kBarInFrame, {1, 0}, {0, 1}, 10);
    frame_.bar->setScale(1);
    frame_.bar->setPosition(kBarInFrame);
    frame_.bar->setAnchorPoint({0.1f, 0});
}

void toy_repearing::buildCornerButtons() {
    frame_.homeButton = &common::addSprite(*this, "button_level_.png", kHomeButton, kButtonZ);
    frame_.moreButton = &common::addSprite(*this, "button_more_games_.png", kMoreButton, kButtonZ);
    frame_.nextButton = &common::addSprite(*this, "button_next_.png", kNextButton, kButtonZ);
    frame_.nextButton->setVisible(false);
    frame_.nextButton->setOpacity(255);
}

void toy_repearing::buildHintHand() {
    // The level's first hint: the hand bobs beside the small ball.
    frame_.hintHand = &common::addSprite(*this, "Handpuppy.png", kHintRest, kHintZ, Scaling::axes());
    frame_.hintHand->setVisible(false);
    frame_.hintHand->setRotation(90);
    const DesignFrame f = DesignFrame::current();
    frame_.hintHand->run(engine::repeatForever(
        engine::sequence(engine::moveTo(0.5f, f.at(kHintBob)), engine::moveTo(0.5f, f.at(kHintRest)))));
    frame_.hintHand->run(engine::sequence(engine::delay(0.2f), engine::show()));
}

// --- touches -------------------------------------------------------------------

engine::Rect toy_repearing::tapBox(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    const float width = std::max(box.size.width, kSmallestTap);
    const float height = std::max(box.size.height, kSmallestTap);
    return {box.center() - Vec2{width / 2, height / 2}, {width, height}};
}

bool toy_repearing::hits(const engine::Node& node) const { return tapBox(node).containsPoint(touchPoint_); }

bool toy_repearing::touchBegan(const engine::Touch& touch) {
    touchPoint_ = toLocal(touch.location);
    cornerButtons();
    if (touchLock_ != 0) return true;
    ballTouchBegan();
    phoneTouchBegan();
    teddyTouchBegan();
    return true;
}

void toy_repearing::touchMoved(const engine::Touch& touch) {
    touchPoint_ = toLocal(touch.location);
    ballTouchMoved();
    phoneTouchMoved();
    teddyTouchMoved();
}

void toy_repearing::touchEnded(const engine::Touch& touch) {
    touchPoint_ = toLocal(touch.location);
    ballTouchEnded();
    phoneTouchEnded();
    teddyTouchEnded();
}

void toy_repearing::cornerButtons() {
    engine::Sprite& next = *frame_.nextButton;
    if (hits(next) && next.opacity() == 255 && next.isVisible()) {
        // Pressed once: a second tap before the scene changes does nothing.
        next.setOpacity(254);
        common::playOnce(kClick);
        LEVELNO += 1;
        engine::SceneManager::instance().replaceScene(loading_screen_complete::createScene());
    }
    if (hits(*frame_.moreButton)) {
        common::playOnce(kClick);
        Quorvane::showMoreApps();
    }
    if (hits(*frame_.homeButton)) {
        common::playOnce(kClick);
        shell::requestExit(*this, kExitPopupZ);
    }
}

// --- shared mechanics -------------------------------------------------------

void toy_repearing::callAfter(float seconds, std::function<void()> fn) {
    run(engine::sequence(engine::delay(seconds), engine::call(std::move(fn))));
}

// The hand goes, and so does a drag hint still to come. Most picks wait for a
// touch lock that clears after the hint is due, but the glue can be taken as
// it slides in after the teddy's turn, and again at once after a let-go: the
// hint the turn or the let-go asked for then showed over the glue in hand.
void toy_repearing::hintOff() {
    unschedule(&toy_repearing::callhandpointer);
    frame_.hintHand->stopAllActions();
    frame_.hintHand->setVisible(false);
}

void toy_repearing::dragHint(Point start, Point end, float seconds) {
    hintStart_ = start;
    hintEnd_ = end;
    scheduleOnce(&toy_repearing::callhandpointer, seconds);
}

void toy_repearing::tapHint(Point a, Point b, float showAfter) {
    engine::Sprite& hand = *frame_.hintHand;
    hand.stopAllActions();
    hand.setVisible(false);
    hand.setPosition(a);
    hand.run(engine::repeatForever(engine::sequence(engine::moveTo(0.5f, a), engine::moveTo(0.5f, b))));
    hand.run(engine::sequence(engine::delay(showAfter), engine::show()));
}

toy_repearing::Point toy_repearing::handPointingAt(Point fingertip) const {
    const engine::Sprite& hand = *frame_.hintHand;
    return common::handPlaceFor(fingertip, kFingertipInPicture, hand.rotation(), hand.scaleX());
}

void toy_repearing::tapHintOn(const engine::Node& thing, float showAfter) {
    tapHintOn(thing.position(), showAfter);
}

void toy_repearing::tapHintOn(Point middle, float showAfter) {
    const Point bob{kTapBob * DesignFrame::current().sx, 0};
    tapHint(handPointingAt(middle), handPointingAt(middle - bob), showAfter);
}

void toy_repearing::trayIn(float seconds, Point rest) {
    frame_.tray->run(engine::sequence(engine::delay(seconds),
                                      engine::parallel(engine::backInOut(engine::moveTo(1, rest)),
                                                       engine::call([] { common::playOnce(kArrival); }))));
}

void toy_repearing::trayOut(float seconds) {
    frame_.tray->run(engine::sequence(engine::delay(seconds),
                                      engine::parallel(engine::backInOut(engine::moveTo(0.5f, kTrayParked)),
                                                       engine::call([] { common::playOnce(kDeparture); }))));
}

void toy_repearing::barIn(float seconds) {
    const DesignFrame f = DesignFrame::current();
    frame_.barFrame->run(engine::sequence(
        engine::delay(seconds), engine::backInOut(engine::moveTo(1, {23.436f, 418.8f * f.sy - 20}))));
}

void toy_repearing::barOut(float seconds) {
    const DesignFrame f = DesignFrame::current();
    engine::ProgressBar* bar = frame_.bar;
    frame_.barFrame->run(
        engine::sequence(engine::delay(seconds),
                         engine::parallel(engine::backInOut(engine::moveTo(0.5f, {-100, 418.8f * f.sy - 20})),
                                          engine::call([] { common::playOnce(kDeparture); })),
                         engine::call([bar] { bar->setPercentage(0); })));
}

void toy_repearing::pickTool(engine::Sprite& thumb, engine::Sprite& inHand) {
    // The touch lock keeps most picks until a tool is home, but the glue can
    // be taken as it slides in after the teddy's turn. Its slide then moved
    // the glue in hand away from the finger for the rest of the way. Whatever
    // moves the tool in hand, or would hide it, now stops at the pick; its
    // thumbnail rides on to its place.
    common::takeInHand({&inHand});
    hintOff();
    common::playOnce(kClick);
    frame_.tray->setVisible(false);
    thumb.setVisible(false);
    inHand.setVisible(true);
    touchLock_ = 1;
}

void toy_repearing::returnTool(engine::Sprite& thumb, engine::Sprite& inHand, Point rest) {
    common::playOnce(kReturn);
    frame_.tray->setVisible(true);
    // The thumbnail shows again as the tool gets home, at the end of the
    // tool's own way back, so that a pick on the way stops both.
    common::sendHome(inHand, engine::backInOut(engine::moveTo(0.5f, rest)), &thumb);
    lockClearAt(0.6f);
}

engine::ParticleSystem& toy_repearing::burst(const char* effect, common::Placed at, float duration) {
    engine::ParticleSystem& fx = common::addEffect(*this, effect, at, 10);
    fx.setDuration(duration);
    return fx;
}

void toy_repearing::shownBurst(const char* effect, common::Placed at, float showAfter) {
    engine::ParticleSystem& fx = burst(effect, at, engine::ParticleDescription::kEndless);
    fx.setVisible(false);
    fx.run(engine::sequence(engine::delay(showAfter), engine::show(), engine::delay(0.5f), engine::hide()));
}

void toy_repearing::openShelfPopup(engine::Sprite& smallToy) {
    hintOff();
    frame_.dimmer->setPosition(DesignFrame::current().at(kCentre));
    frame_.dimmer->setVisible(true);
    frame_.panel->setPosition(smallToy.position());
    frame_.panel->setVisible(true);
    touchLock_ = 1;
}

bool toy_repearing::doneTapped(const char* click) {
    if (!hits(*frame_.doneButton)) return false;
    // The tick's own tap hint goes with it.
    hintOff();
    common::playOnce(click);
    frame_.doneButton->stopAllActions();
    frame_.doneButton->setVisible(false);
    touchLock_ = 1;
    return true;
}

int toy_repearing::wipeDust(std::span<engine::Sprite* const> spots, double barPerRub) {
    using toy_moves::kDustWiped;
    const engine::Sprite& towel = *tools_.towel;
    int wiped = 0;
    for (engine::Sprite* spot : spots) {
        if (spot->opacity() <= kDustWiped || !common::overlaps(towel, *spot)) continue;
        spot->setOpacity(common::rubbedOpacity(spot->opacity(), toy_moves::kTowelStep));
        common::addToBar(*frame_.bar, barPerRub);
        tools_.towelLoop.resume();
        if (spot->opacity() <= kDustWiped) {
            ++wiped;
            tools_.towelLoop.pause();
            burst("okicon.plist", common::placedAt(*spot), 0.5f);
            common::playOnce(toy_moves::kDone);
            praiseAt(0.1f);
            spot->setOpacity(0);
        }
    }
    return wiped;
}

// The rule's towel hint dragged the towel from the tray to one point of the
// toy and hid: copied, it wiped what lay there and left the other spots, and
// showed nothing of the rubbing a spot takes; and once a spot was wiped, a
// let-go brought no hint back, so a faint last spot, with the bar nearly
// full, showed nowhere. The hand takes the towel, rubs to and fro over each
// spot still dusty, comes back to the towel and goes round again, resting on
// the towel before each round; after a let-go it comes back over the spots
// left.
void toy_repearing::towelHint(std::span<engine::Sprite* const> dust, Point start, float showAfter,
                              std::span<const Point> places) {
    constexpr float kToSpot = 0.3f;
    constexpr float kSwing = 0.15f;
    constexpr int kSwings = 6;
    constexpr float kSwingReach = 25;
    constexpr float kBack = 0.6f;
    constexpr float kRest = 0.5f;  // on the towel, before each round, as a drag hint rests
    engine::Sprite& hand = *frame_.hintHand;
    hintOff();
    hand.setPosition(start);
    const DesignFrame f = DesignFrame::current();
    engine::Sequence round;
    round.add(engine::delay(kRest));
    for (std::size_t i = 0; i < dust.size(); ++i) {
        if (dust[i]->opacity() <= toy_moves::kDustWiped) continue;
        const Point over = handPointingAt(places.empty() ? dust[i]->position() : places[i]);
        round.add(engine::moveTo(kToSpot, over));
        for (int swing = 0; swing < kSwings; ++swing)
            round.add(
                engine::moveTo(kSwing, over + f.scaled({swing % 2 == 0 ? kSwingReach : -kSwingReach, 0})));
        round.add(engine::moveTo(kSwing / 2, over));
    }
    if (round.size() == 1) return;
    round.add(engine::moveTo(kBack, start));
    hand.run(engine::sequence(engine::delay(showAfter), engine::show(), engine::repeatForever(round)));
}

void toy_repearing::towelLeaves() {
    using toy_moves::after;
    using toy_moves::at;
    using toy_moves::slide;
    tools_.towel->run(engine::sequence(engine::delay(0.5f), slide(toy_moves::kTowelReturn, 0.5f),
                                       engine::hide(), engine::moveTo(0.5f, at({1500, 103.2f}))));
    tools_.towelThumb->run(
        engine::sequence(engine::delay(1), engine::show(), engine::delay(1), slide({1500, 91.2f}, 0.5f)));
    tools_.towelLoop.stop();
}

// --- timers -------------------------------------------------------------------

void toy_repearing::touch_manage(float) { touchLock_ = 0; }

void toy_repearing::callhandpointer(float) {
    engine::Sprite& hand = *frame_.hintHand;
    hand.stopAllActions();
    hand.setPosition(hintStart_);
    hand.setVisible(true);
    hand.run(common::hintRestingDrag(hintStart_, hintEnd_, 1, 0.5f, 0.1f));
}

void toy_repearing::appreciate_sound(float) { common::praise(common::kTenPraiseVoices, kSilentPraise); }

void toy_repearing::end_particle(float) {
    const DesignFrame f = DesignFrame::current();
    const float mean = f.mean();
    frame_.nextButton->setVisible(true);
    frame_.nextButton->run(engine::repeatForever(
        engine::sequence(engine::scaleTo(0.25f, 0.9f * mean), engine::scaleTo(0.25f, mean))));
    frame_.finaleBurst = &common::addEffect(*this, "okicon.plist", kFinaleBurst, 10, Scaling::axes());
    frame_.finaleBurst->setDuration(5);
    frame_.finaleStars =
        &common::addEffect(*this, "effect_juqing01_star01.plist", kFinaleStars, 10, Scaling::axes());
    frame_.finaleStars->setDuration(engine::ParticleDescription::kEndless);
    frame_.finaleSparkles =
        &common::addEffect(*this, "effect_juqing03_star01.plist", kFinaleSparkles, 10, Scaling::axes());
    frame_.finaleSparkles->setDuration(5);
    common::playOnce("Claping.mp3");
    common::playOnce("cheer.mp3");
}
