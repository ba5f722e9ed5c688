/*
 * Turns a level number into the function that creates that level's scene, by a range check and a
 * lookup in a constant table kept in level order.
 */
#include <array>

#include "shell/level_table.h"

#include "levels/bathroom/bathroom.h"
#include "levels/bread_jam/bread_jam_view.h"
#include "levels/bus/bus.h"
#include "levels/classroom/classroom.h"
#include "levels/garden/garden.h"
#include "levels/piano/piano.h"
#include "levels/science_lab/science_lab.h"
#include "levels/toy_repair/toy_repair.h"

namespace shell {

namespace {

// Index 0 is level 1.
constexpr std::array<LevelSceneFactory, kLastLevel> kLevelScenes{
    &Garden_Cleaning::createScene,     // 1 garden
    &Classroom_Cleaning::createScene,  // 2 classroom
    &ScienceLab_View::createScene,     // 3 science lab
    &toy_repearing::createScene,       // 4 toy repair
    &Bread_Jam_View::createScene,      // 5 bread and jam
    &Piano_View::createScene,          // 6 piano
    &bath_room_cleaning::createScene,  // 7 bathroom
    &busView::createScene,             // 8 bus
};

}  // namespace

LevelSceneFactory levelSceneFactory(int level) {
    // The array's operator[] checks no bounds, so both ends are tested first; a number outside the
    // range gives null, which a caller must test for before calling the result.
    if (level < kFirstLevel || level > kLastLevel) return nullptr;
    // Level 5 reads index 4, Bread_Jam_View. The order of the rows is the numbering, and a row
    // missing for a raised kLastLevel would compile and leave a null last entry.
    return kLevelScenes[level - kFirstLevel];
}

}  // namespace shell
