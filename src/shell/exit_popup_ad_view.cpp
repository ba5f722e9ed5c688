#include "shell/exit_popup_ad_view.h"

#include "common/design_frame.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_screen.h"
#include "shell/level_services.h"

using namespace engine;

namespace {

constexpr const char* kClick = "Button_Click.mp3";

// The button acts on the touch that begins on it; moves, lifts and cancels
// are ignored.
Button::Callback onBegan(std::function<void()> action) {
    return [action = std::move(action)](Button&, Button::TouchEvent event) {
        if (event == Button::TouchEvent::Began) action();
    };
}

}  // namespace

std::unique_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
    return shell::createLayer<Exit_PopUp_Ad_View>();
}

bool Exit_PopUp_Ad_View::init() {
    open_check = 1;
    Quorvane::showRectangleBanner(Quorvane::kExitPopupBanner);
    Quorvane::hideBannerAds();
    Quorvane::hideIconAd();

    const common::DesignFrame f = common::DesignFrame::current();
    const auto button = [&](const char* image, Vec2 at) -> Button& {
        Button& b = addChild(Button::create(image));
        b.setPosition(at);
        b.setScale(1);
        return b;
    };
    // The backdrop only takes the touches that land on it, so that the level
    // underneath gets none while the popup is up.
    backdrop_ = &button("trans-bg.png", f.at(512, 384));
    panel_ = &button("exit_popup.png", f.at(512, 125).movedBy({0, -40}));
    yes_ = &button("yes.png", f.at(850, 550));
    no_ = &button("No.png", f.at(850, 250));
    more_ = &button("exit-more-games.png", f.at(850, 400));
    yes_->addTouchEventListener(onBegan([this] { onYes(); }));
    no_->addTouchEventListener(onBegan([this] { onNo(); }));
    more_->addTouchEventListener(onBegan([this] { onMore(); }));

    TouchListener touch;
    touch.began = [this](const Touch& t) {
        touchPoint_ = toLocal(t.location);
        return true;
    };
    touch.moved = [this](const Touch& t) { touchPoint_ = toLocal(t.location); };
    touch.ended = [this](const Touch& t) { touchPoint_ = toLocal(t.location); };
    addTouchListener(std::move(touch));
    return true;
}

void Exit_PopUp_Ad_View::onYes() {
    audio().play(kClick, false, 1);
    open_check = 0;
    // This silences the click just started too, along with the level's paused
    // sounds and the music.
    audio().stopAll();
    SceneManager::instance().resume();
    Quorvane::showInterstitialAds();
    Quorvane::hideRectangleBanner();
    Quorvane::hideIconAd();
    SceneManager::instance().replaceScene(level_screen::createScene());
}

void Exit_PopUp_Ad_View::onNo() {
    audio().play(kClick, false, 1);
    open_check = 0;
    audio().resumeAll();
    SceneManager::instance().resume();

    // The icon ad comes back where the level's own icon-ad block put it: the
    // level is squashed under the banner in the same proportion.
    const common::DesignFrame f = common::DesignFrame::current();
    if (Quorvane::isIconADLoaded() && Quorvane::getBannerHeight() >= shell::kMinBannerForIconAd &&
        StoreiconadX > 0) {
        const float bannerHeight = float(Quorvane::getBannerHeight());
        Quorvane::showIconAd(StoreiconadX * f.sx,
                             f.sy * (StoreiconadY - StoreiconadY * bannerHeight / Device_Resosultion_Height),
                             100, 100);
    } else {
        Quorvane::hideIconAd();
    }
    Quorvane::hideRectangleBanner();
    Quorvane::showBannerAdsTop();

    // The popup stays in the level, parked, with nothing of it on screen or
    // in reach of a touch.
    for (Button* part : {backdrop_, yes_, no_, more_, panel_}) part->setPosition(kParked);
}

void Exit_PopUp_Ad_View::onMore() {
    audio().play(kClick, false, 1);
    Quorvane::showMoreApps();
}
