#include <array>

#include "shell/level_table.h"

#include "levels/garden/garden.h"
#include "levels/science_lab/science_lab.h"

namespace shell {

namespace {

// Index 0 is level 1. A level joins the game by naming its createScene here.
constexpr std::array<LevelSceneFactory, kLastLevel> kLevelScenes{
    &Garden_Cleaning::createScene,  // 1 garden
    nullptr,                        // 2 classroom: Classroom_Cleaning::createScene
    &ScienceLab_View::createScene,  // 3 science lab
    nullptr,                        // 4 toy repair: toy_repearing::createScene
    nullptr,                        // 5 bread and jam: Bread_Jam_View::createScene
    nullptr,                        // 6 piano: Piano_View::createScene
    nullptr,                        // 7 bathroom: bath_room_cleaning::createScene
    nullptr,                        // 8 bus: busView::createScene
};

}  // namespace

LevelSceneFactory levelSceneFactory(int level) {
    if (level < kFirstLevel || level > kLastLevel) return nullptr;
    return kLevelScenes[level - kFirstLevel];
}

}  // namespace shell
