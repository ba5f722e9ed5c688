#include "support/playthrough.h"

#include "engine/scene_manager.h"

namespace testplay {

PlaythroughResult playToEnd(LevelScript& script, TouchPlayer& player, double limitSeconds) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    PlaythroughResult result;
    while (!script.finished() && manager.time() - start < limitSeconds) script.act(player);
    // The between-levels screen opens at the next frame.
    manager.stepFrame();
    result.finished = script.finished();
    result.stuckAt = result.finished ? "" : script.where();
    result.gameSeconds = manager.time() - start;
    result.hintsAstray = script.hintsAstray();
    result.refusals = player.refusals();
    return result;
}

}  // namespace testplay
