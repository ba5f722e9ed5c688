#include "scene.h"

#include "scene_manager.h"

namespace engine {

Scene::Scene() { setContentSize(SceneManager::instance().winSize()); }

Layer::Layer() {
    setContentSize(SceneManager::instance().winSize());
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

}  // namespace engine
