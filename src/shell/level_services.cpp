/*
 * Carries out the set-up and exit steps that levels share, and the icon ad of the shell's screens.
 * The banner's pixel height divided by the device's gives the part of the layer it takes, which
 * both the fit and the icon ad's place depend on. StoreiconadX and StoreiconadY carry that place
 * to the exit popup, and open_check keeps a second popup from opening.
 */
#include "shell/level_services.h"

#include <cstdint>

#include "common/design_frame.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "shell/bridges/quorvane.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_application.h"
#include "shell/game_state.h"

namespace shell {

// With y 384, a 90-pixel banner, a 768-pixel device and a factor of 1, the shift is 34560, or 45
// after the division, so the result is 339. The device height must not be 0; launch records it
// before any scene is made.
float iconAdScreenY(float y, int bannerHeight, float deviceHeight, float yFactor) {
    const std::int64_t shift = std::int64_t(bannerHeight) * std::int64_t(y);
    return yFactor * (y - float(shift) / deviceHeight);
}

engine::Sprite* runIconAdBlock(engine::Node& layer, const std::string& frameImage, float x, float y, int z) {
    if (!Quorvane::isIconADLoaded() || Quorvane::getBannerHeight() < kMinBannerForIconAd) {
        Quorvane::hideIconAd();
        return nullptr;
    }
    const common::DesignFrame f = common::DesignFrame::current();
    engine::Sprite& frame = layer.addChild(engine::Sprite::create(frameImage), z);
    frame.setPosition(f.at(x, y - 10));
    frame.setScale(f.mean());

    const int bannerHeight = Quorvane::getBannerHeight();
    // The frame is a child of the layer and is squashed along with it, but the ad is placed on the
    // screen by the Java side, so its y has to be worked out for the squashed layer.
    Quorvane::showIconAd(x * f.sx, iconAdScreenY(y, bannerHeight, Device_Resosultion_Height, f.sy), 100, 100);
    // Stored without the frame's factors, because the exit popup multiplies by them itself.
    StoreiconadX = x;
    StoreiconadY = y;
    return &frame;
}

engine::Sprite& showScreenIconAd(engine::Node& screen, const std::string& frameImage, float x, float y,
                                 int z) {
    constexpr float kAboveFrame = 10;
    constexpr float kAway = 10000;
    const common::DesignFrame f = common::DesignFrame::current();
    engine::Sprite& frame = screen.addChild(engine::Sprite::create(frameImage), z);
    frame.setPosition(f.at(x, y).movedBy({kAway, 0}));
    frame.setScale(f.mean());
    if (Quorvane::isIconADLoaded()) {
        frame.setPosition(f.at(x, y));
        Quorvane::showIconAd(x * f.sx, (y + kAboveFrame) * f.sy, 100, 100);
        StoreiconadX = x;
        StoreiconadY = y + kAboveFrame;
    } else {
        Quorvane::hideIconAd();
    }
    return frame;
}

// The repeat begins with its delay, hence the direct call first. Repeating does not squash the
// layer further, as the fit leaves alone a y scale other than 1, and it catches a banner that
// appears late.
void keepFitUnderBanner(engine::Node& layer) {
    GameApplication::GetBannerHeight(&layer);
    layer.run(engine::repeatForever(engine::sequence(
        engine::delay(1), engine::call([&layer] { GameApplication::GetBannerHeight(&layer); }))));
}

void exitOnKeyRelease(engine::Node& layer, int z) {
    engine::KeyListener keys;
    keys.released = [&layer, z](int) { requestExit(layer, z); };
    layer.addKeyListener(std::move(keys));
}

void requestExit(engine::Node& levelLayer, int z) {
    // The popup's init() sets open_check to 1 and its Yes and No set it back to 0; they also
    // resume the clock paused below.
    if (open_check != 0) return;
    engine::audio().pauseAll();
    engine::SceneManager::instance().pause();
    // The popup and its dimmer cover the whole level: nothing of it, not a
    // sparkle of a high z nor a node lifted by global z, is drawn over them.
    if (auto popup = Exit_PopUp_Ad_View::create()) {
        popup->setOverlay(true);
        levelLayer.addChild(std::move(popup), z);
    }
}

}  // namespace shell
