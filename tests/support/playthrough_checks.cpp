/*
 * GoogleTest expectations shared by the level tests; they report failures to the running test
 * instead of returning a verdict.
 */
#include "support/playthrough_checks.h"

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "shell/loading_screen_complete.h"

namespace testplay {

void expectFitUnderBanner(const engine::Node& level, engine::Size framePixels, int bannerPixels) {
    if (bannerPixels > 0) {
        // A banner of 90 pixels on a frame 900 pixels high leaves a scale of 0.9; the cast to
        // float keeps the fraction.
        EXPECT_FLOAT_EQ(level.scaleY(), 1 - float(bannerPixels) / framePixels.height);
    } else {
        EXPECT_EQ(level.scaleY(), 1);
    }
}

void expectBetweenLevelsScreen() {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    // ASSERT leaves the function here, so a null scene is not dereferenced below.
    ASSERT_NE(scene, nullptr);
    bool betweenLevels = false;
    for (const auto& child : scene->children()) {
        betweenLevels |= dynamic_cast<loading_screen_complete*>(child.get()) != nullptr;
    }
    EXPECT_TRUE(betweenLevels);
}

void expectPlayedCleanly(const std::vector<std::string>& hintsAstray, const TouchPlayer& player,
                         const GameEnvironment& env) {
    for (const std::string& astray : hintsAstray) ADD_FAILURE() << astray;
    EXPECT_EQ(player.refusals(), 0) << player.lastRefusal();
    for (const std::string& problem : env.problems()) ADD_FAILURE() << problem;
}

}  // namespace testplay
