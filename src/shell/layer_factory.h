#pragma once

// How a screen or a level is made: its layer constructed and set up, and a
// scene that holds it, for the scene manager to run.

#include <memory>

#include "engine/scene.h"

namespace shell {

// A new layer of type `Layer`, set up by its init(); null when that fails.
template <class Layer>
std::unique_ptr<Layer> createLayer() {
    auto layer = std::make_unique<Layer>();
    if (!layer->init()) return nullptr;
    return layer;
}

// A new scene holding a layer made by `Layer::create()`; a scene left empty
// when the layer could not be set up.
template <class Layer>
std::unique_ptr<engine::Scene> createSceneWith() {
    auto scene = engine::Scene::create();
    if (auto layer = Layer::create()) scene->addChild(std::move(layer));
    return scene;
}

}  // namespace shell
