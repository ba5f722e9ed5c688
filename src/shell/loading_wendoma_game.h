#pragma once

// The splash: a bar counts to 100 percent while a blinking figure gives way to
// a dirty pig that jumps in and makes the title jump and get dirty. The bar
// counts one percent every 0.6 s until an interstitial ad is loaded, then one
// every 0.05 s; at 100 percent the main screen opens.

#include <memory>

#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

class Loading_WendomaGame : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Loading_WendomaGame> create();

    bool init();

    // The bar tick: one percent more.
    void progress_done(float dt);
    // The interstitial check: once an ad is loaded the bar speeds up.
    void AdLoad(float dt);
    // The blink ends 2 s in; the pig arrives a second later.
    void spineCall(float dt);

    int ticks() const { return tick_; }

    static constexpr float kSlowTick = 0.6f;
    static constexpr float kFastTick = 0.05f;
    static constexpr float kAdCheckInterval = 1.0f;
    // The first-run flag in the stored settings.
    static constexpr const char* kFirstRunKey = "FirstTimeRateUs";

private:
    void pigArrives();
    void pigLands();
    bool touchBegan(const engine::Touch& touch);
    void openMainScreen();

    engine::Sprite* background_ = nullptr;
    engine::SkeletonAnimation* blink_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* titleDirt_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::Label* percent_ = nullptr;
    engine::Sprite* more_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::SkeletonAnimation* pig_ = nullptr;
    int tick_ = 0;
    engine::Vec2 touchPoint_;
};
