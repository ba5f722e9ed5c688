#pragma once

// A game with no window: the real shell on the engine's test clock, a
// recording audio device, a scriptable Java side and a settings folder of its
// own. Taps and keys go in through the engine's input, as a player's would.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio_device.h"
#include "engine/java_caller.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace shell_test {

inline constexpr const char* kSdk = "com/sdk/Quorvane/QuorvanePelorin";
inline constexpr const char* kHost = "org/Pelorin/cpp/AppActivity";

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The advertising side's answers; nothing stands for a missing method.
    void answerInterstitial(std::optional<std::string> text) {
        answer("isLoadinterstitialAd", std::move(text));
    }
    void answerIconLoaded(std::optional<std::string> text) { answer("isIconLoaded", std::move(text)); }
    void answerBannerHeight(std::optional<std::string> text) { answer("bannerHeight", std::move(text)); }
    void answer(const std::string& method, std::optional<std::string> text);
    // Takes a host or SDK method away, as a host without it would.
    void removeMethod(const char* classPath, const std::string& method) { java_->forget(classPath, method); }

    // Makes the application object and launches it on a device frame of this
    // many pixels; the splash is running after the first step.
    void launch(float widthPixels = 1920, float heightPixels = 1080);

    engine::SceneManager& scenes() { return engine::SceneManager::instance(); }
    // The running screen's layer, when it is of type T.
    template <class T>
    T* screen() const {
        engine::Scene* scene = engine::SceneManager::instance().runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->children())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }
    // Whether the running screen is the level of this number (1 to 8).
    bool levelRunning(int level) const;
    // Steps frames until the running screen is a T, at most `seconds` of game
    // time; the game time when it appeared, or nothing.
    template <class T>
    std::optional<double> stepUntil(double seconds) {
        const double end = scenes().time() + seconds;
        while (scenes().time() < end) {
            scenes().stepFrame();
            if (screen<T>()) return scenes().time();
        }
        return std::nullopt;
    }

    // A tap (down and up within one frame) at a design point, then a frame.
    void tap(engine::Vec2 design);
    // The same touch without the frame after it: a replacement it asks for
    // has not taken effect yet.
    void touch(engine::Vec2 design);
    void tapOn(const engine::Node& node) { tap(centreInWorld(node)); }
    void pressKey(int key = 4);
    static engine::Vec2 centreInWorld(const engine::Node& node);

    // The Java calls made so far, as "method" or "method(a,b,...)", in order.
    std::vector<std::string> javaCalls();
    std::vector<std::string> takeJavaCalls();
    int callsOf(const std::string& method) { return int(java_->callsOf(method).size()); }

    engine::RecordingAudioDevice& audioDevice() { return *audio_; }
    int started(const std::string& file) { return audio_->started(file); }

    engine::StandInJavaCaller* java_ = nullptr;
    engine::RecordingAudioDevice* audio_ = nullptr;
    std::filesystem::path settingsFolder_;
};

}  // namespace shell_test
