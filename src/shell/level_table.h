#pragma once

// The levels as the shell opens them: one scene factory a level number,
// defined with the levels.

#include <memory>

#include "engine/scene.h"

namespace shell {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 8;

using LevelSceneFactory = std::unique_ptr<engine::Scene> (*)();

// The factory of level 1 to 8 (1 garden, 2 classroom, 3 science lab, 4 toy
// repair, 5 bread and jam, 6 piano, 7 bathroom, 8 bus), or null for any other
// number.
LevelSceneFactory levelSceneFactory(int level);

}  // namespace shell
