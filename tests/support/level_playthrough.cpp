/*
 * Sets the game up for one case, opens a level in it, and checks both ends of the play. openLayer
 * builds the environment and the touch player that playThrough and the final checks use, so a
 * level must be open before either runs. The number kept on opening is what the handover is later
 * measured against.
 */
#include "support/level_playthrough.h"

#include <cstdio>

#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/script_helpers.h"

namespace testplay {

std::vector<PlaythroughCase> usualPlaythroughs() {
    return {{"NoBanner", {1024, 768}, 0, false},
            {"BannerOnFullHd", {1920, 1080}, 90, false},
            {"LettingGoEarly", {1024, 768}, 0, true}};
}

std::string playthroughName(const ::testing::TestParamInfo<PlaythroughCase>& info) { return info.param.name; }

engine::Node* LevelPlaythrough::openLayer(int number, bool iconAdLoaded) {
    const PlaythroughCase& c = playCase();
    number_ = number;
    env_ = std::make_unique<GameEnvironment>(EnvironmentOptions{.framePixels = c.frame,
                                                                .bannerPixels = c.banner,
                                                                .iconAdLoaded = iconAdLoaded,
                                                                .assetFolder = TAVRELO_ASSET_DIR});
    // Starts at the level's own number, because the check after the play expects to find it one
    // higher.
    LEVELNO = number;
    if (!openLevel(number)) return nullptr;
    // This script serves only to find the layer and is gone when the function returns; the one
    // that plays is handed to playThrough. A level without a script therefore counts as not
    // opened.
    const std::unique_ptr<LevelScript> script = scriptForLevel(number);
    engine::Node* layer = script ? script->layer() : nullptr;
    if (!layer) return nullptr;
    player_ = std::make_unique<TouchPlayer>(
        *layer, TouchPlayer::Options{.bannerPixels = c.banner, .checkPaint = true});
    engine::SceneManager::instance().stepFrame();
    // Under a banner the level is squashed towards its bottom edge, once.
    if (c.banner > 0) {
        // A 90-pixel banner on a 1080-pixel frame gives 1 - 90 / 1080, about 0.917; squashed
        // twice, the layer would stand near 0.84 and fail.
        EXPECT_FLOAT_EQ(layer->scaleY(), 1 - float(c.banner) / c.frame.height);
    } else {
        EXPECT_EQ(layer->scaleY(), 1);
    }
    return layer;
}

PlaythroughResult LevelPlaythrough::playThrough(LevelScript& script, double limitSeconds) {
    const PlaythroughResult result = playToEnd(script, player(), limitSeconds, playCase().name);
    // An expectation rather than an assertion, so a play that got stuck still reports its frame
    // failures and the handover checks.
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
    expectHandedOverCleanly(script);
    std::printf("[ level %d ] %s: %.1f s of play\n", number_, playCase().name, result.gameSeconds);
    return result;
}

void LevelPlaythrough::expectHandedOverCleanly(const LevelScript& script) {
    EXPECT_EQ(LEVELNO, number_ + 1);
    EXPECT_NE(runningLevel<loading_screen_complete>(), nullptr) << "no between-levels screen";
    for (const std::string& astray : script.hintsAstray()) ADD_FAILURE() << astray;
    EXPECT_EQ(player().refusals(), 0) << player().lastRefusal();
    for (const std::string& problem : env().problems()) ADD_FAILURE() << problem;
}

}  // namespace testplay
