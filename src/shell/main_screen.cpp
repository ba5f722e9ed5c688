/*
 * Shows the main screen and waits for a press. init() first clears the banners and the reward
 * listener, then builds the pictures, whose movements all run as actions with no timer of this
 * class. The Play button rises first and is given its endless wobble by a callback when it
 * arrives. touchBegan() decides what a press does, and only Play leaves the screen.
 */
#include "shell/main_screen.h"

#include "common/design_frame.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "shell/bridges/ad_sponsor.h"
#include "shell/bridges/quorvane.h"
#include "shell/button_wobble.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_screen.h"
#include "shell/level_services.h"
#include "shell/screen_touches.h"

using namespace engine;

std::unique_ptr<Scene> MainScreen::createScene() { return shell::createSceneWith<MainScreen>(); }

std::unique_ptr<MainScreen> MainScreen::create() { return shell::createLayer<MainScreen>(); }

bool MainScreen::init() {
    Quorvane::hideRectangleBanner();
    Quorvane::hideBannerAds();
    Quorvane::removeQuorvaneRewardListener();

    const common::DesignFrame f = common::DesignFrame::current();
    const float mean = f.mean();

    background_ = &addChild(Sprite::create("MS_MainScreen_BG.png"));
    background_->setPosition(f.at(512, 384));
    background_->setScale(mean);

    pig_ = &addChild(SkeletonAnimation::create("Pig.json", "Pig.atlas", 1));
    pig_->setTimeScale(0.5f);
    pig_->setAnimation(1, "normal_animation", true);
    pig_->setPosition(f.at(271, 21));
    pig_->setScale(f.sx);

    // The title drops in from above, its top edge landing at y 760, and swings
    // about its upright axis for ever.
    title_ = &addChild(Sprite::create("Loading_Title.png"));
    title_->setPosition(f.at(512, 760).movedBy({0, 1000}));
    title_->setScale(mean);
    title_->setAnchorPoint({0.5f, 1});
    // The drop changes only the position and the swing only the rotation, so the two can run at
    // once. The swing goes 0, 10, 0, -10, 0 in 2 s and ends where it began, so it repeats without
    // a jerk.
    title_->run(backInOut(moveBy(0.5f, {0, -1000})));
    title_->run(repeatForever(sequence(rotate3DTo(0.5f, 0, 10, 0), rotate3DTo(0.5f, 0, 0, 0),
                                       rotate3DTo(0.5f, 0, -10, 0), rotate3DTo(0.5f, 0, 0, 0))));

    more_ = &addChild(Sprite::create("MoreGames.png"));
    more_->setPosition(f.at(957, 72).movedBy({0, -500}));
    more_->setScale(f.sx, f.sy);
    more_->run(repeatForever(sequence(scaleTo(0.5f, 0.9f * mean), scaleTo(0.5f, mean))));
    more_->run(moveBy(1.0f, {0, 500}));

    play_ = &addChild(Sprite::create("Pig_play_button.png"));
    play_->setPosition(f.at(549, 249).movedBy({0, -1000}));
    play_->setScale(f.sx, f.sy);
    // Play waits 1 s, then rises 1000 to its place in 0.5 s, so the wobble starts 1.5 s in.
    play_->run(sequence(delay(1.0f), backInOut(moveBy(0.5f, {0, 1000})), call([this] { playWobble(); })));

    iconAdFrame_ = &shell::showScreenIconAd(*this, "Brovimel_Frame.png", 80, 84, 100);

    video_ = &addChild(Sprite::create("YoutubeButton.png"));
    video_->setPosition(f.at(936, 677));
    video_->setScale(0.6f * mean);
    shell::runVideoButtonLoop(*video_, f);

    shell::followScreenTouches(*this, touchPoint_, [this](const Touch& t) { return touchBegan(t); });
    return true;
}

void MainScreen::playWobble() {
    play_->run(repeatForever(sequence(shell::buttonWobble(common::DesignFrame::current()), delay(1.0f))));
}

// The boxes are in the layer's space, hence toLocal() first. They are read at the press, so a
// button still moving is hit where it is then.
bool MainScreen::touchBegan(const Touch& touch) {
    touchPoint_ = toLocal(touch.location);
    if (video_->boundingBox().containsPoint(touchPoint_)) {
        audio().play("button_sound.mp3", false, 1);
        AdSponsor::showSponsorAds();
        // A press on the video button ends here and cannot also reach Play or More.
        return true;
    }
    if (play_->boundingBox().containsPoint(touchPoint_) && play_->opacity() == 255) {
        audio().play("bring2.mp3", false, 1);
        // The drop from 255 to 254 cannot be seen but marks Play as used, so a second press cannot
        // replace the scene again.
        play_->setOpacity(254);
        // more_ is still read after this call, so the layer has to live until the handler returns.
        SceneManager::instance().replaceScene(level_screen::createScene());
    }
    if (more_->boundingBox().containsPoint(touchPoint_)) {
        audio().play("button_sound.mp3", false, 1);
        Quorvane::showMoreApps();
    }
    return true;
}
