#include "support/game_environment.h"

#include <memory>

#include "engine/application.h"
#include "engine/audio_engine.h"
#include "engine/file_locator.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/texture_cache.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_state.h"

namespace testplay {

namespace {

constexpr const char* kStringQuery = "()Ljava/lang/String;";
constexpr const char* kNoArguments = "()V";

}  // namespace

GameEnvironment::GameEnvironment(const EnvironmentOptions& options) : options_(options) {
    // Capturing starts first, so that warnings logged during the rest of the setting up reach
    // problems() as well.
    log_ = std::make_unique<engine::LogCapture>();
    if (!options.assetFolder.empty()) {
        engine::setAssetFolder(options.assetFolder);
        engine::TextureCache::shared().setSearchPath({options.assetFolder});
    }
    engine::TextureCache::shared().setDecoding(options.decodePictures);

    engine::SceneManager& manager = engine::SceneManager::instance();
    // A game played before in this process leaves nothing behind, its clock
    // included: a test's game starts at time zero, as the program's does.
    manager.restart();
    manager.resume();
    engine::RenderView::setDefaultFrameSize(options.framePixels);
    auto view = engine::RenderView::create("Tavrelo");
    view->setFrameSize(options.framePixels);
    view->setDesignResolution(1024, 768, engine::FitPolicy::ExactFit);
    manager.setRenderView(std::move(view));

    if (options.systemAudio) {
        engine::useAudioDevice(engine::openSystemAudioDevice());
    } else {
        // The engine takes the device over and audio_ only points at it. With the system's device
        // audio_ stays null, so audio() must not be called then.
        audio_ = &engine::useAudioDevice(std::make_unique<engine::RecordingAudioDevice>());
        audio_->followClock([] { return engine::SceneManager::instance().time(); });
    }

    java_ = &engine::useJavaCaller(std::make_unique<engine::StandInJavaCaller>());
    const char* ads = Quorvane::kJavaClass;
    java_->provideString(ads, "bannerHeight", kStringQuery, std::to_string(options.bannerPixels));
    java_->provideString(ads, "isIconLoaded", kStringQuery, options.iconAdLoaded ? "YES" : "NO");
    java_->provideString(ads, "isLoadinterstitialAd", kStringQuery, "NO");
    for (const char* command : {"hideIconAd", "rectangleBannerHide", "moreApps", "interstitialAd",
                                "bannerAdTop", "hideBanner", "ShowAlertAD"}) {
        // The signature is part of what is registered: these commands take nothing and return
        // nothing, while showIconAd below takes four ints.
        java_->provideVoid(ads, command, kNoArguments);
    }
    java_->provideVoid(ads, "showIconAd", "(IIII)V");
    java_->provideVoid(ads, "showRectangleBanner", "(I)V");

    // The shared state as the level select leaves it for the first level.
    LEVELNO = 1;
    open_check = 0;
    StoreiconadX = kNoIconAd;
    Device_Resosultion_Height = options.framePixels.height;
    ResolutionSize = options.framePixels;
}

GameEnvironment::~GameEnvironment() {
    // Scenes end before the sounds stop, so a sound started by a closing scene is silenced too.
    engine::SceneManager::instance().end();
    engine::audio().stopAll();
}

std::vector<std::string> GameEnvironment::problems() const {
    // With the system's device there is no list of missing sounds, and the log alone is read.
    std::vector<std::string> found = audio_ ? audio_->missing() : std::vector<std::string>{};
    for (const engine::LogLine& line : log_->lines()) {
        if (line.priority == engine::LogPriority::Warning || line.priority == engine::LogPriority::Error) {
            found.push_back(line.text);
        }
    }
    return found;
}

// Repeats are kept: a sound preloaded twice is listed twice.
std::vector<std::string> preloadedSounds(engine::RecordingAudioDevice& audio) {
    std::vector<std::string> preloaded;
    for (const auto& call : audio.calls())
        if (call.kind == engine::RecordingAudioDevice::Kind::Preload) preloaded.push_back(call.name);
    return preloaded;
}

}  // namespace testplay
