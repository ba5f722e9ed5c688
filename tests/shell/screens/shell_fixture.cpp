#include "shell_fixture.h"

#include <unistd.h>

#include <memory>

#include "engine/audio_engine.h"
#include "engine/file_locator.h"
#include "engine/texture_cache.h"
#include "engine/user_settings.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bread_jam/bread_jam_view.h"
#include "levels/bus/bus.h"
#include "levels/classroom/classroom.h"
#include "levels/garden/garden.h"
#include "levels/piano/piano.h"
#include "levels/science_lab/science_lab.h"
#include "levels/toy_repair/toy_repair.h"
#include "shell/game_state.h"

namespace shell_test {

namespace {

struct VoidMethod {
    const char* classPath;
    const char* name;
    const char* signature;
};

// These calls return nothing, so they only need registering; the methods that return text are
// registered through answer() instead.
constexpr VoidMethod kVoidMethods[] = {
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

constexpr const char* kStringSignature = "()Ljava/lang/String;";

}  // namespace

void ShellTest::SetUp() {
    scenes().end();
    scenes().setRenderView(nullptr);
    engine::setAssetFolder(TAVRELO_ASSET_DIR);
    engine::TextureCache::shared().setSearchPath({TAVRELO_ASSET_DIR});
    audio_ = &engine::useAudioDevice(std::make_unique<engine::RecordingAudioDevice>());
    java_ = &engine::useJavaCaller(std::make_unique<engine::StandInJavaCaller>());
    for (const VoidMethod& m : kVoidMethods) java_->provideVoid(m.classPath, m.name, m.signature);
    // Default answers, which a test may replace after SetUp.
    answerInterstitial("NO");
    answerIconLoaded("NO");
    answerBannerHeight("0");

    // The process id keeps test programs running at once apart, and the test name separates tests
    // within one, as in tavrelo-shell-test-4321-OpensMenu.
    settingsFolder_ = std::filesystem::temp_directory_path() /
                      ("tavrelo-shell-test-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by a run that never reached TearDown is emptied
    // first.
    std::filesystem::remove_all(settingsFolder_);
    std::filesystem::create_directories(settingsFolder_);
    engine::userSettings().setFolder(settingsFolder_.string());

    // These globals outlive a test, so values left by the one before would otherwise carry over.
    LEVELNO = 0;
    open_check = 0;
    StoreiconadX = 0;
    StoreiconadY = 0;
    Device_Resosultion_Height = 0;
    ResolutionSize = {0, 0};
    soundbg = 0;
    RateUsManage = false;
}

void ShellTest::TearDown() {
    // The scenes end first, so no screen is still running when its settings folder goes.
    scenes().end();
    engine::audio().stopAll();
    std::filesystem::remove_all(settingsFolder_);
}

// Registers under the SDK class only; a host method cannot be answered through here.
void ShellTest::answer(const std::string& method, std::optional<std::string> text) {
    java_->provideString(kSdk, method, kStringSignature, std::move(text));
}

void ShellTest::launch(float widthPixels, float heightPixels) {
    engine::RenderView::setDefaultFrameSize({widthPixels, heightPixels});
    game_native_entry(nullptr);
    // A failed ASSERT leaves only this function, so the calling test carries on unless it checks
    // for the failure.
    ASSERT_NE(engine::Application::instance(), nullptr);
    ASSERT_TRUE(engine::Application::instance()->launch());
    scenes().stepFrame();
}

// The bounding box is in the parent's space, so the parent does the conversion. A box at (100, 40)
// sized 60 by 20 gives (130, 50) before it.
engine::Vec2 ShellTest::centreInWorld(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    return node.parent() ? node.parent()->toWorld(centre) : centre;
}

bool ShellTest::levelRunning(int level) const {
    switch (level) {
        case 1:
            return screen<Garden_Cleaning>() != nullptr;
        case 2:
            return screen<Classroom_Cleaning>() != nullptr;
        case 3:
            return screen<ScienceLab_View>() != nullptr;
        case 4:
            return screen<toy_repearing>() != nullptr;
        case 5:
            return screen<Bread_Jam_View>() != nullptr;
        case 6:
            return screen<Piano_View>() != nullptr;
        case 7:
            return screen<bath_room_cleaning>() != nullptr;
        case 8:
            return screen<busView>() != nullptr;
        default:
            return false;
    }
}

void ShellTest::touch(engine::Vec2 design) {
    // Down and up share finger 0 and one point, so the touch counts as a press without movement.
    const engine::Vec2 view = scenes().convertToView(design);
    scenes().input().touchDown(0, view);
    scenes().input().touchUp(0, view);
}

void ShellTest::tap(engine::Vec2 design) {
    touch(design);
    scenes().stepFrame();
}

void ShellTest::pressKey(int key) {
    scenes().input().keyDown(key);
    scenes().input().keyUp(key);
    scenes().stepFrame();
}

// A call with arguments 1, 2, 3, 4 to showIconAd reads "showIconAd(1,2,3,4)"; one without
// arguments is the bare name.
std::vector<std::string> ShellTest::javaCalls() {
    std::vector<std::string> out;
    for (const auto& call : java_->calls()) {
        std::string text = call.method;
        if (!call.args.empty()) {
            text += "(";
            for (size_t i = 0; i < call.args.size(); ++i)
                text += (i ? "," : "") + std::to_string(call.args[i]);
            text += ")";
        }
        out.push_back(text);
    }
    return out;
}

// Copies the calls out before clearing the record, so the next look holds only what came after.
std::vector<std::string> ShellTest::takeJavaCalls() {
    auto out = javaCalls();
    java_->clearCalls();
    return out;
}

}  // namespace shell_test
