#include "storyboard.h"

#include <cstdio>
#include <filesystem>

#include "engine/application.h"
#include "engine/audio_device.h"
#include "engine/audio_engine.h"
#include "engine/file_locator.h"
#include "engine/scene.h"
#include "engine/screenshot.h"
#include "engine/string_format.h"
#include "engine/texture_cache.h"

namespace storyboard {

namespace {

struct JavaMethod {
    const char* classPath;
    const char* name;
    const char* signature;
};

constexpr const char* kSdk = "com/sdk/Quorvane/QuorvanePelorin";
constexpr const char* kHost = "org/Pelorin/cpp/AppActivity";
// Each signature here ends in V, returning nothing, as provideVoid expects. A method that returns
// a value needs its own answer, as the strings in open have.
constexpr JavaMethod kCommands[] = {
    {kSdk, "showIconAd", "(IIII)V"},
    {kSdk, "showRectangleBanner", "(I)V"},
    {kSdk, "interstitialAd", "()V"},
    {kSdk, "bannerAdTop", "()V"},
    {kSdk, "hideBanner", "()V"},
    {kSdk, "rectangleBannerHide", "()V"},
    {kSdk, "moreApps", "()V"},
    {kSdk, "ShowAlertAD", "()V"},
    {kHost, "Review_Popup", "()V"},
    {kHost, "AppOpenMethod", "()V"},
    {kHost, "showSponsorAdsMethod", "()V"},
};
constexpr const char* kText = "()Ljava/lang/String;";

}  // namespace

bool Storyboard::open(const std::string& outputFolder) {
    folder_ = outputFolder;
    std::error_code ec;
    // Errors here go into ec and do not stop the run; a folder that could not be made shows up
    // when shoot fails to write. Old PNG files are removed so that pictures from an earlier,
    // longer run do not mix with the new ones.
    std::filesystem::create_directories(folder_, ec);
    for (const auto& old : std::filesystem::directory_iterator(folder_, ec))
        if (old.path().extension() == ".png") std::filesystem::remove(old.path(), ec);

    engine::setAssetFolder(TAVRELO_ASSET_DIR);
    engine::TextureCache::shared().setSearchPath({TAVRELO_ASSET_DIR});
    engine::useAudioDevice(std::make_unique<engine::RecordingAudioDevice>());

    // No adverts: no icon ad, no banner; the interstitial is "ready" so that
    // the splash takes its short road.
    java_ = &engine::useJavaCaller(std::make_unique<engine::StandInJavaCaller>());
    for (const JavaMethod& m : kCommands) java_->provideVoid(m.classPath, m.name, m.signature);
    java_->provideString(kSdk, "isLoadinterstitialAd", kText, "YES");
    java_->provideString(kSdk, "isIconLoaded", kText, "NO");
    java_->provideString(kSdk, "bannerHeight", kText, "0");

    engine::WindowOptions options;
    options.title = "Tavrelo storyboard";
    options.offscreen = true;
    std::string error;
    window_ = engine::Window::open(options, error);
    if (!window_) {
        std::fprintf(stderr, "storyboard: no offscreen window: %s\n", error.c_str());
        return false;
    }
    // The opener keeps this and reads window_, so the Storyboard must stay in place, with its
    // window open, for as long as the opener can be called.
    engine::RenderView::setOpener([this](const std::string&, engine::Size& pixels) {
        pixels = window_->pixels();
        return true;
    });
    return true;
}

bool Storyboard::launch() {
    game_native_entry(nullptr);
    engine::Application* app = engine::Application::instance();
    if (!app || !app->launch()) return false;
    // One frame is stepped here, so callers start from a scene manager that has already run.
    scenes().stepFrame();
    return true;
}

void Storyboard::tap(engine::Vec2 design) {
    // Input takes view coordinates, so the design point is converted first. Down and up both
    // arrive before the single frame that follows.
    const engine::Vec2 view = scenes().convertToView(design);
    scenes().input().touchDown(0, view);
    scenes().input().touchUp(0, view);
    scenes().stepFrame();
}

bool Storyboard::shoot(const std::string& name) {
    engine::Scene* scene = scenes().runningScene();
    // The number keeps pictures that share a name apart and in the order taken: the seventh, named
    // spills, becomes 07-spills.png. It goes up even when writing fails, which leaves a gap.
    const std::string path = folder_ + "/" + engine::formatString("%02d-%s.png", ++taken_, name.c_str());
    std::string error;
    window_->renderer().setDesignSize(scenes().windowSize());
    if (!scene || !engine::saveScreenshot(*window_, *scene, path, error)) {
        std::fprintf(stderr, "storyboard: %s not written: %s\n", path.c_str(),
                     scene ? error.c_str() : "no scene");
        ++failures_;
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

int Storyboard::start(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    return open(argv[1]) && launch() ? 0 : 1;
}

int Storyboard::finish() {
    // failures_ outlives close, but the window does not, so no picture can be taken after this.
    close();
    return failures_ == 0 ? 0 : 1;
}

void Storyboard::close() {
    // The scenes end first and the window goes last, so it is still there while they shut down.
    scenes().end();
    engine::closeAudioDevice();
    window_.reset();
}

}  // namespace storyboard
