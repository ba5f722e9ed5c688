#pragma once

// The between-levels screen: an interstitial ad, a title that drops in and
// wobbles, the pig walking along a bar that fills in 10 s, and on runs after
// the first one request for a rating; then the level whose number is in
// LEVELNO opens.

#include <memory>

#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class loading_screen_complete : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<loading_screen_complete> create();

    bool init();

    // The bar starts 0.7 s after the set-up.
    void startBar(float dt);
    // One percent every 0.1 s; the tick after the bar is full hides the
    // walking figure and asks for the level 0.5 s later.
    void progress_done(float dt);
    // Opens level LEVELNO, or the level select for a number that names no
    // level of the game.
    void Open_Level(float dt);

    const engine::ProgressBar& bar() const { return *bar_; }
    const engine::Sprite& walker() const { return *walker_; }

    static constexpr float kBarStartDelay = 0.7f;
    static constexpr float kBarTick = 0.1f;
    static constexpr float kOpenDelay = 0.5f;

private:
    bool touchBegan(const engine::Touch& touch);
    void titleWobble();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* more_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::Sprite* walker_ = nullptr;
    engine::Sprite* video_ = nullptr;
    engine::Sprite* iconAdFrame_ = nullptr;
    bool ratingAsked_ = false;
    engine::Vec2 touchPoint_;
};
