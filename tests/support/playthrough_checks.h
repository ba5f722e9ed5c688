#pragma once

// What every level's playthrough test checks around the play itself: that the
// level fits under the banner, that it hands over to the between-levels
// screen, and that the player played it cleanly.

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "support/game_environment.h"
#include "support/touch_player.h"

namespace testplay {

// Under a banner the level layer is squashed towards its bottom edge, once;
// with no banner it keeps its size.
void expectFitUnderBanner(const engine::Node& level, engine::Size framePixels, int bannerPixels);

// The running scene holds the between-levels screen.
void expectBetweenLevelsScreen();

// Every pick and tap went where the hint hand pointed, no touch was refused
// and no file that was asked for was missing.
void expectPlayedCleanly(const std::vector<std::string>& hintsAstray, const TouchPlayer& player,
                         const GameEnvironment& env);

}  // namespace testplay
