/*
 * Holds the child between two levels, then hands over to the next one. init() puts up the pictures
 * and leaves the rest to timers: startBar() sets the repeating progress_done() going, which fills
 * the bar and, once it is full, stops itself and asks for Open_Level(). That last step reads
 * LEVELNO and replaces the scene. The bar's own percentage is the progress counter, so code that
 * sets it also moves the hand-over. Touches run beside this chain and do not change it.
 */
#include "shell/loading_screen_complete.h"

#include "common/design_frame.h"
#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "shell/bridges/ad_sponsor.h"
#include "shell/bridges/quorvane.h"
#include "shell/button_wobble.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_screen.h"
#include "shell/level_services.h"
#include "shell/level_table.h"
#include "shell/screen_touches.h"

using namespace engine;

namespace {

constexpr float kFull = 100;
// The rating request comes at the tick that finds the bar past half.
constexpr float kRatingThreshold = 50;

}  // namespace

std::unique_ptr<Scene> loading_screen_complete::createScene() {
    return shell::createSceneWith<loading_screen_complete>();
}

std::unique_ptr<loading_screen_complete> loading_screen_complete::create() {
    return shell::createLayer<loading_screen_complete>();
}

bool loading_screen_complete::init() {
    ratingAsked_ = false;
    Quorvane::hideBannerAds();
    Quorvane::showInterstitialAds();

    const common::DesignFrame f = common::DesignFrame::current();
    const float mean = f.mean();

    background_ = &addChild(Sprite::create("loading-screen-bg.png"));
    background_->setPosition(f.at(512, 384));
    background_->setScale(f.sx, f.sy);

    title_ = &addChild(Sprite::create("loadingTitle.png"));
    title_->setPosition(f.at(512, 466).movedBy({0, 1000}));
    title_->setScale(f.sx, f.sy);
    // The title starts 1000 above its place, so the move by -1000 lands it there. The wobble
    // repeats for ever and so starts from a callback once the drop is over, 0.2 + 1.0 + 0.3 = 1.5
    // s in.
    title_->run(sequence(delay(0.2f), backInOut(moveBy(1.0f, {0, -1000})), delay(0.3f),
                         call([this] { titleWobble(); })));

    more_ = &addChild(Sprite::create("MoreGames.png"));
    more_->setPosition({float(968.112793 * double(f.sx)), 60 * f.sy});
    more_->setScale(f.sx, f.sy);
    more_->run(repeatForever(sequence(scaleTo(0.5f, 0.9f * mean), scaleTo(0.5f, mean))));

    barFrame_ = &addChild(Sprite::create("loading-progress-back.png"));
    barFrame_->setPosition({-500 * f.sx, float(177.600235 * double(f.sy))});
    barFrame_->setScale(f.sx, f.sy);
    // The frame is in place after 0.5 + 0.2 = 0.7 s, the same as kBarStartDelay. Change one
    // without the other and the bar fills while its frame still moves, or waits in a frame at
    // rest.
    barFrame_->run(sequence(delay(0.5f), elasticInOut(moveTo(0.2f, f.at(512, 156)), 0.3f)));

    bar_ = &barFrame_->addChild(ProgressBar::create(Sprite::create("loading-progress-up.png")));
    bar_->setType(ProgressBar::Type::Bar);
    bar_->setAnchorPoint({0, 1});
    // With the midpoint at x 0 and a change rate of {1, 0}, only the width grows, from the left
    // edge.
    bar_->setMidpoint({0, 1});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);
    bar_->setPosition(f.at(0, 47));
    bar_->setScale(f.sx, f.sy);

    walker_ = &addChild(Sprite::create("loading-Ani-1.png"));
    walker_->setPosition(f.at(512, 245));
    walker_->setScale(f.sx, f.sy);
    walker_->run(repeatForever(animate(Animation(
        {"loading-Ani-1.png", "loading-Ani-2.png", "loading-Ani-3.png", "loading-Ani-4.png"}, 0.2f))));

    video_ = &addChild(Sprite::create("YoutubeButton.png"));
    video_->setPosition(f.at(95, 81));
    video_->setScale(0.6f * mean);
    shell::runVideoButtonLoop(*video_, f);

    iconAdFrame_ = &shell::showScreenIconAd(*this, "Icon_frame.png", 942, 667, 10);

    scheduleOnce(&loading_screen_complete::startBar, kBarStartDelay);

    // The listener keeps references to this layer and to touchPoint_, so both must outlive it.
    shell::followScreenTouches(*this, touchPoint_, [this](const Touch& t) { return touchBegan(t); });
    return true;
}

void loading_screen_complete::titleWobble() {
    title_->run(repeatForever(sequence(shell::buttonWobble(common::DesignFrame::current()), delay(2.0f))));
}

void loading_screen_complete::startBar(float) { schedule(&loading_screen_complete::progress_done, kBarTick); }

// The percentage is read before it is raised, so tick n sees n - 1. The rating request falls on
// tick 52, which sees 51, and tick 101 is the first to see 100 and ends the count.
void loading_screen_complete::progress_done(float) {
    const float percent = bar_->percentage();
    if (percent > kRatingThreshold && RateUsManage && !ratingAsked_) {
        // Without this flag each later tick, still past half, would ask again.
        ratingAsked_ = true;
        AdSponsor::RateGame();
    }
    if (percent < kFull) {
        bar_->setPercentage(percent + 1);
    } else {
        walker_->setVisible(false);
        unschedule(&loading_screen_complete::progress_done);
        scheduleOnce(&loading_screen_complete::Open_Level, kOpenDelay);
    }
}

// LEVELNO is read here and not at set-up, so a change made while the bar fills still counts. The
// ad calls come before the next scene is built, so whatever its set-up shows is not hidden again
// by them.
void loading_screen_complete::Open_Level(float) {
    Quorvane::hideRectangleBanner();
    Quorvane::showBannerAdsTop();
    Quorvane::hideIconAd();
    StoreiconadX = kNoIconAd;

    // After the last level LEVELNO is 9, which names no level: the child is
    // then taken back to the level select rather than left on a full bar.
    if (const shell::LevelSceneFactory level = shell::levelSceneFactory(LEVELNO)) {
        SceneManager::instance().replaceScene(level());
    } else {
        SceneManager::instance().replaceScene(level_screen::createScene());
    }
}

bool loading_screen_complete::touchBegan(const Touch& touch) {
    touchPoint_ = toLocal(touch.location);
    if (more_->boundingBox().containsPoint(touchPoint_)) {
        effects().stopAllEffects();
        effects().playEffect("button_touch.mp3", false, 1, 0, 1);
        more_->run(sequence(scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f)));
        Quorvane::showMoreApps();
    }
    if (video_->boundingBox().containsPoint(touchPoint_)) {
        audio().play("button_sound.mp3", false, 1);
        AdSponsor::showSponsorAds();
    }
    return true;
}
