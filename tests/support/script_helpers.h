#pragma once

// Small pieces that the level scripts share.

#include <algorithm>
#include <cmath>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace testplay {

// The running scene's layer of the given level class, or null (before the
// level opens and once it has handed over).
template <class Level>
Level* runningLevel() {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children()) {
        if (auto* level = dynamic_cast<Level*>(child.get())) return level;
    }
    return nullptr;
}

// How far a point lies outside a box: 0 inside it or on its edge.
inline float distanceToBox(engine::Vec2 p, const engine::Rect& box) {
    const float dx = std::max({box.minX() - p.x, 0.0f, p.x - box.maxX()});
    const float dy = std::max({box.minY() - p.y, 0.0f, p.y - box.maxY()});
    return std::hypot(dx, dy);
}

}  // namespace testplay
