// tavrelo_bench [--level N] [--seconds S]
//
// Plays a level through with the test player, as the playthrough test does,
// but drawing every frame with the real renderer into an offscreen window and
// decoding every sound with the real audio device (on SDL's dummy driver when
// there is no sound card). Prints the frames, the game time and how long the
// frames took to step and to draw. With --seconds it stops after that much
// game time (software GL draws slowly).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio_engine.h"
#include "engine/draw_context.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/window.h"
#include "support/game_environment.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int level = 1;
    double seconds = 900;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--level") level = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    engine::WindowOptions options;
    options.title = "Tavrelo bench";
    options.offscreen = true;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::open(options, error);
    if (!window) {
        std::fprintf(stderr, "tavrelo_bench: no offscreen window: %s\n", error.c_str());
        return 1;
    }

    testplay::GameEnvironment env({.framePixels = window->pixels(),
                                   .bannerPixels = 0,
                                   .iconAdLoaded = false,
                                   .decodePictures = true,
                                   .systemAudio = true,
                                   .assetFolder = TAVRELO_ASSET_DIR});

    if (!testplay::openLevel(level)) {
        std::fprintf(stderr, "tavrelo_bench: level %d is not in the game\n", level);
        return 1;
    }
    std::unique_ptr<testplay::LevelScript> script = testplay::scriptForLevel(level);
    if (!script || !script->layer()) {
        std::fprintf(stderr, "tavrelo_bench: level %d has no script\n", level);
        return 1;
    }
    testplay::TouchPlayer player(*script->layer(), {.bannerPixels = 0, .checkPaint = true});

    engine::SceneManager& manager = engine::SceneManager::instance();
    std::vector<double> drawTimes;
    double stepping = 0;
    std::uint64_t drawnFrame = manager.frame();
    const double start = manager.time();
    const Clock::time_point began = Clock::now();
    const std::clock_t cpuBegan = std::clock();
    while (!script->finished() && manager.time() - start < seconds) {
        const Clock::time_point stepStart = Clock::now();
        script->act(player);
        stepping += millisecondsSince(stepStart);
        if (manager.frame() == drawnFrame) continue;
        drawnFrame = manager.frame();
        const Clock::time_point drawStart = Clock::now();
        engine::Renderer& renderer = window->renderer();
        renderer.setDesignSize(manager.windowSize());
        renderer.beginFrame({0, 0, 0, 255});
        if (engine::Scene* scene = manager.runningScene()) {
            engine::DrawContext context(renderer);
            context.visit(*scene);
        }
        renderer.endFrame();
        drawTimes.push_back(millisecondsSince(drawStart));
    }
    const double wall = millisecondsSince(began) / 1000;
    const double cpu = double(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
    const bool finished = script->finished();
    const bool timeUp = !finished && manager.time() - start >= seconds;

    std::sort(drawTimes.begin(), drawTimes.end());
    auto percentile = [&](double p) {
        return drawTimes.empty() ? 0.0 : drawTimes[std::size_t(p * double(drawTimes.size() - 1))];
    };
    const std::string outcome =
        finished ? "played through" : (timeUp ? "stopped at " : "stuck at ") + script->where();
    std::printf(
        "level %d %s: %.1f s of play, %zu frames drawn in %.1f s (%.1f s of processor time, the GL "
        "driver's threads included)\n",
        level, outcome.c_str(), manager.time() - start, drawTimes.size(), wall, cpu);
    std::printf(
        "handing a frame to the renderer: median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms; stepping "
        "%.2f ms a "
        "frame\n",
        percentile(0.5), percentile(0.95), drawTimes.empty() ? 0.0 : drawTimes.back(),
        drawTimes.empty() ? 0.0 : stepping / double(drawTimes.size()));
    for (const std::string& problem : env.problems()) std::printf("problem: %s\n", problem.c_str());
    std::fflush(stdout);
    manager.end();
    engine::closeAudioDevice();
    window.reset();
    return finished || timeUp ? 0 : 1;
}
