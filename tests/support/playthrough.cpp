/*
 * Drives a level script to the between-levels screen and reports how it went. playToEnd gives the
 * script turn after turn until it is finished, the screen runs or the game time is used up; then
 * handOverProblem lets one more frame pass and checks the state left behind. Its answer decides
 * the result: an empty string counts as a finished play.
 */
#include "support/playthrough.h"

#include <array>
#include <typeinfo>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/frame_checks.h"
#include "support/script_helpers.h"

namespace testplay {

std::string levelName(int level) {
    static constexpr std::array kNames{"garden",    "classroom", "science_lab", "toy_repair",
                                       "bread_jam", "piano",     "bathroom",    "bus"};
    // Levels count from 1, so 3 gives kNames[2], "science_lab"; 0 or 9 falls outside the table and
    // reads "level 0" or "level 9".
    return level >= 1 && level <= int(kNames.size()) ? kNames[std::size_t(level - 1)]
                                                     : "level " + std::to_string(level);
}

bool handedOver() { return runningLevel<loading_screen_complete>() != nullptr; }

std::string handOverProblem(const LevelScript& script, int level) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    // The between-levels screen opens at the next frame.
    manager.stepFrame();
    if (!handedOver()) {
        std::string running = "nothing";
        if (const engine::Scene* scene = manager.runningScene(); scene && !scene->children().empty())
            running = typeid(*scene->children().front()).name();
        return "not handed over (" + running + " runs), at " + script.where();
    }
    if (manager.isPaused()) return "handed over to a paused game";
    if (open_check != 0) return "handed over with the exit popup up";
    if (LEVELNO != level + 1)
        return "handed over with the level number " + std::to_string(LEVELNO) + ", not " +
               std::to_string(level + 1);
    return "";
}

PlaythroughResult playToEnd(LevelScript& script, TouchPlayer& player, double limitSeconds,
                            const std::string& run) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    // Read before the play, since a proper hand-over leaves LEVELNO one higher: a play begun at 3
    // must end at 4.
    const int level = LEVELNO;
    const double start = manager.time();
    PlaythroughResult result;
    FrameChecker checks(script, levelName(level), run);
    while (!script.finished() && !handedOver() && manager.time() - start < limitSeconds) script.act(player);
    const std::string handOver = handOverProblem(script, level);
    result.finished = handOver.empty();
    // Holds whatever handOverProblem found, so a paused game or a wrong level number lands here as
    // well as a play that ran out of time.
    result.stuckAt = handOver;
    result.gameSeconds = manager.time() - start;
    result.hintsAstray = script.hintsAstray();
    result.refusals = player.refusals();
    result.frameFailures = checks.failures();
    return result;
}

}  // namespace testplay
