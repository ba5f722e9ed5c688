#pragma once

// The design frame's factors. Scenes place a design point (x, y) at
// (x * sx, y * sy) and scale sprites by the mean of the two. With the fixed
// 1024 x 768 exact-fit design resolution both factors are 1, but the screens
// still apply them, so that the numbers read as the layout was made.

#include "engine/scene_manager.h"

namespace shell {

struct FrameScale {
    float x = 1;
    float y = 1;
    float mean() const { return (x + y) / 2; }
    engine::Vec2 at(float designX, float designY) const { return {designX * x, designY * y}; }
};

inline FrameScale frameScale() {
    const engine::Size win = engine::SceneManager::instance().windowSize();
    FrameScale f;
    f.x = win.width / (win.width < win.height ? 768.0f : 1024.0f);
    f.y = win.height / (win.width > win.height ? 768.0f : 1024.0f);
    return f;
}

}  // namespace shell
