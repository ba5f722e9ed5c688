/*
 * Builds the level select and turns touches into scene changes. createScene() reaches init()
 * through create(); init() adds the sprites and keeps pointers to them, and touchBegan() later
 * tests the touch against those sprites' boxes. A hit on an icon goes to openLevel(), which sets
 * the shared state that the level and its exit popup read and then replaces the scene, while Home
 * and any key release share backToMainScreen().
 */
#include "shell/level_screen.h"

#include "common/design_frame.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "engine/string_format.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/main_screen.h"
#include "shell/screen_touches.h"

using namespace engine;

namespace {

// Clockwise from the top left: garden, classroom, science lab, toy repair,
// bread and jam, piano, bathroom, bus.
constexpr std::array<Vec2, shell::kLastLevel> kIconPlaces{
    Vec2{172, 601}, Vec2{504, 639}, Vec2{838, 601}, Vec2{872, 358},
    Vec2{838, 118}, Vec2{504, 126}, Vec2{172, 118}, Vec2{142, 358},
};

}  // namespace

std::unique_ptr<Scene> level_screen::createScene() { return shell::createSceneWith<level_screen>(); }

std::unique_ptr<level_screen> level_screen::create() { return shell::createLayer<level_screen>(); }

bool level_screen::init() {
    // Adverts that an earlier screen or the exit popup left up are taken down first, and the
    // listener slot is emptied, so reward callbacks reach nobody until another listener is set.
    Quorvane::hideBannerAds();
    Quorvane::removeQuorvaneRewardListener();
    Quorvane::hideIconAd();
    Quorvane::hideRectangleBanner();

    const common::DesignFrame f = common::DesignFrame::current();
    const float mean = f.mean();
    const auto place = [&](Sprite& sprite, float x, float y) {
        sprite.setPosition(f.at(x, y));
        sprite.setScale(mean);
    };

    background_ = &addChild(Sprite::create("level_screen_bg.png"));
    place(*background_, 512, 384);
    pig_ = &addChild(Sprite::create("LV_Pig_ch.png"));
    place(*pig_, 484, 375);
    // The open eyes lie over the shut ones and blink away once every 2 s.
    blink_ = &addChild(Sprite::create("LV_pig_eyeblink.png"));
    place(*blink_, 484, 375);
    blink_->run(repeatForever(sequence(delay(1.0f), engine::blink(1.0f, 1))));

    bubbles_ = &addChild(ParticleSystem::create("_ball_Bubble_Small_.plist"));
    bubbles_->setPosition({float(505.091461 * double(f.sx)), float(344.064331 * double(f.sy))});
    bubbles_->setScale(mean);
    bubbles_->setDuration(-1);

    // Levels count from 1 and the arrays from 0: level 1 uses LV_popup_1.png, the place (172, 601)
    // and icons_[0]. The order of kIconPlaces must therefore follow the numbers of the pictures.
    for (int level = shell::kFirstLevel; level <= shell::kLastLevel; ++level) {
        Sprite& icon = addChild(Sprite::create(formatString("LV_popup_%d.png", level)));
        const Vec2 at = kIconPlaces[level - 1];
        place(icon, at.x, at.y);
        icons_[level - 1] = &icon;
    }

    home_ = &addChild(Sprite::create("HOmeBtn.png"));
    place(*home_, 349, 306);
    more_ = &addChild(Sprite::create("MoreGames.png"));
    place(*more_, 671, 306);
    // The pulse runs between fixed scales of 0.8 and 0.9, which do not include the frame's mean
    // factor.
    more_->run(repeatForever(sequence(scaleTo(0.5f, 0.8f), scaleTo(0.5f, 0.9f))));

    shell::followScreenTouches(*this, touchPoint_, [this](const Touch& t) { return touchBegan(t); });
    KeyListener keys;
    keys.released = [this](int) { backToMainScreen(); };
    addKeyListener(std::move(keys));
    return true;
}

// Icons are tested first, then More, then Home, and a hit does not end the search, so the boxes
// have to stay apart for one touch to do one thing.
bool level_screen::touchBegan(const Touch& touch) {
    touchPoint_ = toLocal(touch.location);
    for (int level = shell::kFirstLevel; level <= shell::kLastLevel; ++level) {
        Sprite& icon = *icons_[level - 1];
        if (!icon.boundingBox().containsPoint(touchPoint_) || icon.opacity() != kIconReady ||
            !icon.isVisible()) {
            continue;
        }
        audio().play("bring2.mp3", false, 1);
        // Lowering the opacity from 255 to 253 makes the test above skip this icon from now on, so
        // a second tap neither plays the sound nor opens the level again. Nothing in this class
        // restores it; a new level select starts with fresh icons.
        icon.setOpacity(kIconTapped);
        openLevel(level);
    }
    if (more_->boundingBox().containsPoint(touchPoint_)) {
        audio().play("bring2.mp3", false, 1);
        Quorvane::showMoreApps();
    }
    if (home_->boundingBox().containsPoint(touchPoint_)) {
        audio().play("bring2.mp3", false, 1);
        backToMainScreen();
    }
    return true;
}

void level_screen::openLevel(int level) {
    Quorvane::showInterstitialAds();
    Quorvane::showBannerAdsTop();
    Quorvane::hideIconAd();
    // This must come before the level's scene is made, since the level's set-up may store a
    // position of its own through runIconAdBlock(). If it stores none, the exit popup finds
    // -20000, fails its test for an x above 0 and leaves the icon ad hidden.
    StoreiconadX = kNoIconAd;
    LEVELNO = level;
    SceneManager::instance().replaceScene(shell::levelSceneFactory(level)());
}

void level_screen::backToMainScreen() { SceneManager::instance().replaceScene(MainScreen::createScene()); }
