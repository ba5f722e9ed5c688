/*
 * Gives scenes and layers the window size that SceneManager reports when they are constructed.
 */
#include "scene.h"

#include "scene_manager.h"

namespace engine {

Scene::Scene() { setContentSize(SceneManager::instance().windowSize()); }

Layer::Layer() {
    setContentSize(SceneManager::instance().windowSize());
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

}  // namespace engine
