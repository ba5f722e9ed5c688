#pragma once

// The level select: the pig in a ring of eight level icons, with Home and More
// below it. An icon opens its level at once; Home, or any key, goes back to
// the main screen.

#include <array>
#include <memory>

#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "shell/level_table.h"

class level_screen : public engine::Layer {
public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<level_screen> create();

    bool init();

    // Icon 1..8, for tests that tap it.
    const engine::Sprite& levelIcon(int level) const { return *icons_[level - 1]; }
    const engine::Sprite& homeButton() const { return *home_; }
    const engine::Sprite& moreButton() const { return *more_; }

    // An icon's opacity is its pressed-once guard.
    static constexpr std::uint8_t kIconReady = 255;
    static constexpr std::uint8_t kIconTapped = 253;

private:
    bool touchBegan(const engine::Touch& touch);
    void openLevel(int level);
    void backToMainScreen();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* pig_ = nullptr;
    engine::Sprite* blink_ = nullptr;
    engine::ParticleSystem* bubbles_ = nullptr;
    std::array<engine::Sprite*, shell::kLastLevel> icons_{};
    engine::Sprite* home_ = nullptr;
    engine::Sprite* more_ = nullptr;
    engine::Vec2 touchPoint_;
};
