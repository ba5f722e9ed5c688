#pragma once

// The main screen: the pig, a swinging title, a Play button that rises into
// place, a More button, the sponsor's video button and, when there is one,
// the icon ad in its frame. Play opens the level select.

#include <memory>

#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

class MainScreen : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<MainScreen> create();

    bool init();

    const engine::Sprite& playButton() const { return *play_; }

private:
    bool touchBegan(const engine::Touch& touch);
    void playWobble();

    engine::Sprite* background_ = nullptr;
    engine::SkeletonAnimation* pig_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* more_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* iconAdFrame_ = nullptr;
    engine::Sprite* video_ = nullptr;
    engine::Vec2 touchPoint_;
};
