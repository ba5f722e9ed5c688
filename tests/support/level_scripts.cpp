/*
 * Turns a level number into the script that plays it and into the running scene. The two are
 * separate steps: a script is for the level running now, so openLevel comes first.
 */
#include <memory>

#include "engine/scene_manager.h"
#include "shell/level_table.h"
#include "support/bathroom_script.h"
#include "support/bread_jam_script.h"
#include "support/bus_script.h"
#include "support/classroom_script.h"
#include "support/garden_script.h"
#include "support/level_script.h"
#include "support/piano_script.h"
#include "support/science_lab_script.h"
#include "support/toy_repair_script.h"

namespace testplay {

std::unique_ptr<LevelScript> scriptForLevel(int level, const ScriptOptions& options) {
    switch (level) {
        case 1:
            return std::make_unique<GardenScript>(options);
        case 2:
            return std::make_unique<ClassroomScript>(options);
        case 3:
            return std::make_unique<ScienceLabScript>(options);
        case 4:
            return std::make_unique<ToyRepairScript>(options);
        case 5:
            return std::make_unique<BreadJamScript>(options);
        case 6:
            return std::make_unique<PianoScript>(options);
        case 7:
            return std::make_unique<BathroomScript>(options);
        case 8:
            return std::make_unique<BusScript>(options);
        // Callers must be ready for null here; openLayer passes it on as a level that did not
        // open.
        default:
            return nullptr;
    }
}

bool openLevel(int level) {
    const shell::LevelSceneFactory factory = shell::levelSceneFactory(level);
    // Leaves before the scene manager is touched, so an unknown number keeps the running scene.
    if (!factory) return false;
    engine::SceneManager& manager = engine::SceneManager::instance();
    // Only the first level opened in a manager finds no scene to replace.
    if (manager.runningScene()) {
        manager.replaceScene(factory());
    } else {
        manager.runFirstScene(factory());
    }
    // One frame passes before the caller looks for the level's layer.
    manager.stepFrame();
    return true;
}

}  // namespace testplay
