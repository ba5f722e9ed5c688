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

void GameApplication::initGLContextAttrs() {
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

bool GameApplication::applicationDidFinishLaunching() {
    engine::SceneManager& director = engine::SceneManager::instance();
    if (!director.renderView()) director.setRenderView(engine::RenderView::create("Tavrelo"));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);

    // Before the design resolution is set, the window size is the device's
    // frame in pixels.
    ResolutionSize = director.winSize();
    Device_Resosultion_Height = ResolutionSize.height;
    director.renderView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);

    std::unique_ptr<engine::Scene> splash = Loading_WendomaGame::createScene();
    soundbg = engine::audio().play(kBackgroundMusic, true, kBackgroundMusicVolume);
    director.runWithScene(std::move(splash));
    return true;
}

void GameApplication::applicationDidEnterBackground() { engine::SceneManager::instance().stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { engine::SceneManager::instance().startAnimation(); }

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
