#include <memory>

#include "engine/scene_manager.h"
#include "shell/level_table.h"
#include "support/garden_script.h"
#include "support/level_script.h"
#include "support/science_lab_script.h"

namespace testplay {

std::unique_ptr<LevelScript> scriptForLevel(int level, const ScriptOptions& options) {
    switch (level) {
        case 1:
            return std::make_unique<GardenScript>(options);
        case 3:
            return std::make_unique<ScienceLabScript>(options);
        default:
            return nullptr;
    }
}

bool openLevel(int level) {
    const shell::LevelSceneFactory factory = shell::levelSceneFactory(level);
    if (!factory) return false;
    engine::SceneManager& manager = engine::SceneManager::instance();
    if (manager.runningScene()) {
        manager.replaceScene(factory());
    } else {
        manager.runFirstScene(factory());
    }
    manager.stepFrame();
    return true;
}

}  // namespace testplay
