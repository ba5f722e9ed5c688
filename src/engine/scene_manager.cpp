#include "scene_manager.h"

#include <cmath>

#include "application.h"
#include "audio_engine.h"
#include "heap.h"
#include "scene.h"
#include "texture_cache.h"

namespace engine {

SceneManager& SceneManager::instance() {
    // Never destroyed: nodes that outlive main still find it when they go.
    static SceneManager* manager = [] {
        // The engine starts here, before the window and the first pictures.
        keepLargeBlocksInTheirOwnMappings();
        return new SceneManager();
    }();
    return *manager;
}

void SceneManager::runFirstScene(std::unique_ptr<Scene> scene) {
    if (!running_ && !pending_) {
        pending_ = std::move(scene);
        return;
    }
    replaceScene(std::move(scene));
}

void SceneManager::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // A scene that was waiting to enter never runs.
    pending_ = std::move(scene);
    input_.abandonTouch();
}

void SceneManager::swapScenes() {
    if (!pending_) return;
    // The old scene goes first, whole: it leaves, then dies with everything
    // it holds, before the new one enters.
    if (running_) {
        running_->onExit();
        running_.reset();
        // The new scene already holds its own pictures; what only the old
        // one drew is let go, so memory does not grow from level to level.
        TextureCache::shared().removeUnusedTextures();
    }
    releaseSoundsOfGoneScenes();
    returnFreedHeapPages();
    running_ = std::move(pending_);
    ++scenesEntered_;
    running_->onEnter();
}

void SceneManager::end() {
    if (running_) running_->onExit();
    running_.reset();
    pending_.reset();
    scheduler_.reset();
    input_.reset();
    paused_ = false;
    frameLoopRunning_ = true;
    debt_ = 0;
}

void SceneManager::restart() {
    end();
    frame_ = 0;
    scheduler_.restartClock();
}

void SceneManager::stopFrameLoop() {
    frameLoopRunning_ = false;
    debt_ = 0;
}

void SceneManager::startFrameLoop() {
    frameLoopRunning_ = true;
    debt_ = 0;
}

void SceneManager::stepFrame() {
    if (!frameLoopRunning_) return;
    ++frame_;
    swapScenes();
    input_.deliverPendingMove();
    if (!paused_) scheduler_.step(kStep, frame_);
    if (stepObserver_) stepObserver_();
}

void SceneManager::stepSeconds(double seconds) {
    const auto steps = static_cast<long long>(std::ceil(seconds / kStep - 1e-9));
    for (long long i = 0; i < steps; ++i) stepFrame();
}

int SceneManager::advance(double realSeconds) {
    if (!frameLoopRunning_) return 0;
    debt_ += realSeconds > 0 ? realSeconds : 0;
    int steps = 0;
    while (debt_ + 1e-9 >= kStep && steps < kMaxCatchUpSteps) {
        stepFrame();
        debt_ -= kStep;
        ++steps;
    }
    // Past the bound the game slows down rather than racing to catch up.
    if (debt_ >= kStep) debt_ = 0;
    if (debt_ < 0) debt_ = 0;
    return steps;
}

void SceneManager::setRenderView(std::unique_ptr<RenderView> view) { view_ = std::move(view); }

Size SceneManager::windowSize() const {
    if (!view_) return {1024, 768};
    return view_->designResolutionSize();
}

Vec2 SceneManager::convertToGL(Vec2 viewPoint) const {
    if (view_) return view_->viewToDesign(viewPoint);
    const Size s = windowSize();
    return {viewPoint.x, s.height - viewPoint.y};
}

Vec2 SceneManager::convertToView(Vec2 designPoint) const {
    if (view_) return view_->designToView(designPoint);
    const Size s = windowSize();
    return {designPoint.x, s.height - designPoint.y};
}

}  // namespace engine
