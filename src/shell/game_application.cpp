#include "shell/game_application.h"

#include <memory>

#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_state.h"
#include "shell/loading_wendoma_game.h"

namespace {

// The one application object; it lives until the library is unloaded.
std::unique_ptr<GameApplication> theApplication;

}  // namespace

extern "C" void game_native_entry(JNIEnv* /*env*/) {
    engine::platformLog(engine::LogPriority::Debug, "main", "game_native_entry");
    theApplication = std::make_unique<GameApplication>();
}

GameApplication::~GameApplication() = default;

void GameApplication::chooseGLContextAttributes() {
    engine::GLContextAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamplingCount = 0;
    engine::RenderView::setGLContextAttributes(attributes);
}

bool GameApplication::onLaunch() {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    if (!scenes.renderView()) scenes.setRenderView(engine::RenderView::create("Tavrelo"));
    scenes.setStatisticsShown(false);
    scenes.setFrameInterval(1.0f / 60);

    // Before the design resolution is set, the window size is the device's
    // frame in pixels.
    ResolutionSize = scenes.windowSize();
    Device_Resosultion_Height = ResolutionSize.height;
    scenes.renderView()->setDesignResolution(1024, 768, engine::FitPolicy::ExactFit);

    std::unique_ptr<engine::Scene> splash = Loading_WendomaGame::createScene();
    soundbg = engine::audio().play(kBackgroundMusic, true, kBackgroundMusicVolume);
    scenes.runFirstScene(std::move(splash));
    return true;
}

void GameApplication::onEnterBackground() { engine::SceneManager::instance().stopFrameLoop(); }

void GameApplication::onEnterForeground() { engine::SceneManager::instance().startFrameLoop(); }

void GameApplication::GetBannerHeight(engine::Node* node) {
    // A paused voice still counts as looping; only a stopped or ended one is
    // started again, from its beginning.
    if (!engine::audio().isLooping(soundbg)) {
        soundbg = engine::audio().play(kBackgroundMusic, true, kBackgroundMusicVolume);
    }
    if (node->scaleY() != 1.0f) return;
    node->setAnchorPoint({0.5f, 0});
    const int bannerHeight = Quorvane::getBannerHeight();
    node->setScaleY(node->scaleY() - float(bannerHeight) / Device_Resosultion_Height);
}
