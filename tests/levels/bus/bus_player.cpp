#include "bus_player.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/audio_engine.h"
#include "engine/file_locator.h"
#include "engine/log.h"
#include "engine/texture_cache.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/bus_script.h"

using engine::Vec2;

namespace bus_test {

namespace {

constexpr const char* kSdk = "com/sdk/Quorvane/QuorvanePelorin";
constexpr const char* kHost = "org/Pelorin/cpp/AppActivity";
constexpr const char* kStringSignature = "()Ljava/lang/String;";

struct VoidMethod {
    const char* classPath;
    const char* name;
    const char* signature;
};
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

constexpr int kMoveFrames = 24;
constexpr int kRubFrames = 900;

}  // namespace

void BusTest::SetUp() {
    scenes().end();
    scenes().setRenderView(nullptr);
    engine::setAssetFolder(TAVRELO_ASSET_DIR);
    engine::TextureCache::shared().setSearchPath({TAVRELO_ASSET_DIR});
    audio_ = &engine::useAudioDevice(std::make_unique<engine::RecordingAudioDevice>());
    java_ = &engine::useJavaCaller(std::make_unique<engine::StandInJavaCaller>());
    for (const VoidMethod& m : kVoidMethods) java_->provideVoid(m.classPath, m.name, m.signature);
    java_->provideString(kSdk, "isLoadinterstitialAd", kStringSignature, "NO");
    java_->provideString(kSdk, "isIconLoaded", kStringSignature, "NO");
    java_->provideString(kSdk, "bannerHeight", kStringSignature, "0");
    engine::setLogSink([this](const engine::LogLine& line) {
        if (line.priority >= engine::LogPriority::Warning) warnings_.push_back(line.tag + ": " + line.text);
    });
    LEVELNO = 0;
    open_check = 0;
}

void BusTest::TearDown() {
    scenes().end();
    engine::audio().stopAll();
    engine::setLogSink(nullptr);
}

void BusTest::openLevel(int bannerPixels, float widthPixels, float heightPixels) {
    java_->provideString(kSdk, "bannerHeight", kStringSignature, std::to_string(bannerPixels));
    java_->provideString(kSdk, "isIconLoaded", kStringSignature, bannerPixels >= 21 ? "YES" : "NO");
    engine::RenderView::setDefaultFrameSize({widthPixels, heightPixels});
    game_native_entry(nullptr);
    ASSERT_NE(engine::Application::instance(), nullptr);
    ASSERT_TRUE(engine::Application::instance()->launch());
    scenes().stepFrame();
    LEVELNO = 8;
    scenes().replaceScene(busView::createScene());
    scenes().stepFrame();
    ASSERT_NE(level(), nullptr);
}

busView* BusTest::level() const {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<busView*>(child.get())) return layer;
    return nullptr;
}

bool BusTest::atBetweenLevels() const {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene) return false;
    for (const auto& child : scene->children())
        if (dynamic_cast<loading_screen_complete*>(child.get())) return true;
    return false;
}

bool BusTest::waitReady(double seconds) {
    const double end = scenes().time() + seconds;
    while (scenes().time() < end) {
        if (!level()) return false;
        if (!level()->busy()) return true;
        scenes().stepFrame();
    }
    return false;
}

Vec2 BusTest::toView(Vec2 levelPoint) const { return scenes().convertToView(level()->toWorld(levelPoint)); }

void BusTest::down(Vec2 p) {
    if (!level()) return;  // the level has ended
    const Vec2 world = level()->toWorld(p);
    EXPECT_TRUE(world.x >= 0 && world.x <= 1024 && world.y >= 0 && world.y <= 768)
        << "a touch outside the frame at " << p.x << ", " << p.y;
    scenes().input().touchDown(0, toView(p));
    touching_ = true;
    scenes().stepFrame();
}

void BusTest::moveTo(Vec2 p) {
    if (!level()) return;
    scenes().input().touchMove(0, toView(p));
    scenes().stepFrame();
}

void BusTest::up() {
    scenes().input().touchUp(0, {0, 0});
    touching_ = false;
    scenes().stepFrame();
}

void BusTest::tap(Vec2 p) {
    if (!level()) return;
    scenes().input().touchDown(0, toView(p));
    scenes().input().touchUp(0, toView(p));
    scenes().stepFrame();
}

Vec2 BusTest::place(const engine::Node& node) const {
    const engine::Rect box = node.boundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

Vec2 BusTest::pickPoint(const engine::Sprite& sprite) const {
    // The box is in the parent's space, which at scale 1 is the level layer's.
    const engine::Rect box = sprite.boundingBox();
    const engine::Size size = sprite.contentSize();
    for (int ring = 0; ring <= 4; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                const float fx = 0.5f + 0.1f * float(i), fy = 0.5f + 0.1f * float(j);
                if (sprite.paintsAt({size.width * fx, size.height * fy}))
                    return {box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy};
            }
        }
    }
    ADD_FAILURE() << "nothing painted to pick";
    return place(sprite);
}

bool BusTest::playStep(bool letGo) {
    const busView& l = *level();
    const int before = l.step();
    // A tap, or a pick followed by a drag along waypoints (rubbing round the
    // last), as the bus script would make it.
    const testplay::BusGesture gesture = testplay::busGesture(l);
    const engine::Sprite* tapNode = gesture.tap;
    const engine::Sprite* pick = gesture.pick;
    const std::vector<Vec2>& path = gesture.path;
    const bool rub = gesture.rub;
    const auto inFrame = [this](Vec2 p) {
        const Vec2 w = level()->toWorld(p);
        return w.x >= 0 && w.x <= 1024 && w.y >= 0 && w.y <= 768;
    };
    if (tapNode) {
        const Vec2 at = pickPoint(*tapNode);
        if (!inFrame(at)) return false;  // still on its way in
        tap(at);
        step(0.05);
        return level() == nullptr || level()->step() != before || level()->busy();
    }
    if (!pick) return false;

    const Vec2 start = pickPoint(*pick);
    if (!inFrame(start)) return false;  // still on its way in
    down(start);
    if (level()->step() == before) {
        up();
        return false;
    }
    const bool releaseEarly =
        letGo && std::find(letGoDone_.begin(), letGoDone_.end(), before) == letGoDone_.end();
    if (releaseEarly) letGoDone_.push_back(before);
    const int working = level()->step();
    Vec2 at = start;
    for (size_t w = 0; w < path.size(); ++w) {
        const Vec2 goal = path[w];
        for (int f = 1; f <= kMoveFrames; ++f) {
            const float k = float(f) / kMoveFrames;
            moveTo(at + (goal - at) * k);
            if (releaseEarly && w == 0 && f == kMoveFrames / 2) {
                up();
                return true;
            }
            if (level()->step() != working && !rub) break;
        }
        at = goal;
    }
    if (rub) {
        for (int f = 0; f < kRubFrames && level()->step() == working; ++f) {
            const float a = float(f) * 0.7f;
            moveTo(at + Vec2{40 * std::cos(a), 30 * std::sin(a)});
            if (releaseEarly && f == 60) break;
        }
    }
    up();
    return true;
}

bool BusTest::playToEnd(bool letGo, double limitSeconds) {
    const double end = scenes().time() + limitSeconds;
    while (scenes().time() < end) {
        if (atBetweenLevels()) return true;
        if (!level()) {
            scenes().stepFrame();
            continue;
        }
        if (level()->busy() && level()->step() != busView::Finished) {
            scenes().stepFrame();
            continue;
        }
        if (!playStep(letGo)) scenes().stepFrame();
    }
    return atBetweenLevels();
}

}  // namespace bus_test
