#include <array>

#include "shell/level_table.h"

#include "levels/classroom/classroom.h"
#include "levels/garden/garden.h"

namespace shell {

namespace {

// Index 0 is level 1. A level joins the game by naming its createScene here.
constexpr std::array<LevelSceneFactory, kLastLevel> kLevelScenes{
    &Garden_Cleaning::createScene,     // 1 garden
    &Classroom_Cleaning::createScene,  // 2 classroom
    nullptr,                           // 3 science lab: ScienceLab_View::createScene
    nullptr,                           // 4 toy repair: toy_repearing::createScene
    nullptr,                           // 5 bread and jam: Bread_Jam_View::createScene
    nullptr,                           // 6 piano: Piano_View::createScene
    nullptr,                           // 7 bathroom: bath_room_cleaning::createScene
    nullptr,                           // 8 bus: busView::createScene
};

}  // namespace

LevelSceneFactory levelSceneFactory(int level) {
    if (level < kFirstLevel || level > kLastLevel) return nullptr;
    return kLevelScenes[level - kFirstLevel];
}

}  // namespace shell
