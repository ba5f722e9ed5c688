// tavrelo_bench: how fast the game is, against what drawing alone costs.
//
// The floor: tavrelo_bare_floor, a plain SDL2 program with no engine code,
// opening a window and drawing one full-frame picture, 40 sprites and 300
// particles, each frame finished before the next. Beside it, the engine
// drawing the same floor with its own nodes and renderer (the engine floor),
// so that what the engine costs by itself shows apart from what a level
// costs. Then the game,
// launched as the desktop program launches it (real renderer in an offscreen
// window, real sound decoding through SDL's dummy output), and each level of
// the game played through by the test player from a tap on its icon, a frame
// drawn after every step. Floors and game draw into the same kind of window
// through the same kind of GL renderer, and finish every frame on the GPU
// before the next begins, so a frame's time is the whole of it. Each figure
// is a ratio to the bare floor's:
//
//   start         launch to the first complete picture / the floor's
//   frame_median  median frame / floor frame
//   frame_p99     99th percentile frame / floor frame
//   logic         mean frame without drawing / floor frame
//   level_open    tap to the level's first complete picture / floor frame
//   extra_mib     peak resident memory above the floor's, in MiB
//
// usage: tavrelo_bench [--json] [--pictures] [--level N]... [--seconds S]
//        tavrelo_bench --engine [--json]   (engine_costs.cpp)
//
// Both floors are measured, each in a process of its own, at launch (for
// start) and again just before each level (for that level's ratios).
//
// Memory: a level's peak is the highest resident memory from the tap on its
// icon to the end of its playthrough, with the scene change that follows;
// a floor's is the highest of its process from launch to its last frame. The
// engine floor runs under the allocator rules the engine sets when it starts
// (engine/heap.h); the bare floor under the C library's own. Nothing a level
// holds is left out: the peak starts from all that is
// resident at the tap, what earlier levels left behind included, as in a
// child's campaign on a device.
//
// --level measures only the levels named; --seconds stops each playthrough
// after that much game time (software GL draws slowly). Below the table, where
// the time goes: the area drawn a frame (in windows), draw calls, and for the
// mean frame and the slowest hundredth of frames the time spent uploading
// pictures and presenting (drawing on the GPU); then where each level's
// opening went (building its scene at the tap, the first step, the frames
// drawn until one was complete, those of them held back from the screen, and
// the pictures sent up meanwhile, which do not depend on the machine's load;
// and of the playthrough's frames, those shown with a picture left out for
// want of its pixels, and those held back waiting for one); then what memory
// held at the fullest frame of each level and at its end: decoded sounds,
// pictures decoded ahead of drawing and on the GPU (a software GL driver
// keeps those in ordinary memory), the GPU copies let go for being idle (as
// they were), the alpha masks kept for picking, and the heap's blocks in use
// and free. --pictures lists each level's pictures at its fullest frame, the
// largest first, with how long no frame had wanted each. Sampling memory
// costs no frame time: a frame's time is taken before it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include "engine/application.h"
#include "engine/audio_engine.h"
#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/heap.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/window.h"
#include "engine_costs.h"
#include "shell/bridges/desktop_java_side.h"
#include "shell/game_state.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/main_screen.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

constexpr int kFloorFrames = 600;
double levelTimeLimit = 900;  // game seconds

double seconds(Clock::time_point from, Clock::time_point to = Clock::now()) {
    return std::chrono::duration<double>(to - from).count();
}

engine::SceneManager& scenes() { return engine::SceneManager::instance(); }

// Peak resident memory since the last reset, in MiB.
double peakMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}
double residentNowMib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1048576;
}

// What holds the memory at one moment, in MiB.
struct MemoryUse {
    double resident = 0;
    double sounds = 0;                  // decoded samples
    double pending = 0;                 // pictures decoded, not yet on the GPU
    double gpu = 0;                     // pictures on the GPU
    double masks = 0;                   // pictures' alpha masks kept for picking
    double released = 0;                // GPU copies let go for being idle, as they were
    double heapUsed = 0, heapFree = 0;  // malloc's blocks, small and mapped alike
};
MemoryUse memoryNow() {
    MemoryUse use;
    use.resident = residentNowMib();
    use.sounds = double(engine::audioDevice().decodedBytes()) / 1048576;
    const engine::TextureCache::Usage pictures = engine::TextureCache::shared().usage();
    use.pending = double(pictures.pendingBytes) / 1048576;
    use.gpu = double(pictures.gpuBytes) / 1048576;
    use.masks = double(pictures.maskBytes) / 1048576;
    use.released = double(pictures.releasedBytes) / 1048576;
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    use.heapUsed = double(heap.uordblks + heap.hblkhd) / 1048576;
    use.heapFree = double(heap.fordblks) / 1048576;
#endif
    return use;
}

// Starts the peak over from the memory resident now.
void resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}
double mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// The frame just drawn showed every picture it drew: none was left out for
// want of its pixels on the GPU.
bool complete(engine::Window& window) {
    return static_cast<engine::SdlRenderer&>(window.renderer()).lastFrame().missingPictures == 0;
}

void drawFrame(engine::Window& window, engine::Node& root, engine::Size design) {
    engine::Renderer& renderer = window.renderer();
    renderer.setDesignSize(design);
    renderer.beginFrame({0, 0, 0, 255});
    engine::DrawContext context(renderer);
    context.visit(root);
    renderer.endFrame();
}

const engine::SdlRenderer::FrameStatistics& lastFrameOf(engine::Window& window) {
    return static_cast<engine::SdlRenderer&>(window.renderer()).lastFrame();
}

// Where the time of a run of frames went: the mean of every frame, and the
// mean of the slowest hundredth of them.
struct FrameCosts {
    double fill = 0;  // window areas covered a frame
    double drawCalls = 0;
    struct Part {
        double frame = 0, upload = 0, present = 0, uploads = 0;
    } all, slowest;
};

FrameCosts costsOf(const std::vector<double>& frames,
                   const std::vector<engine::SdlRenderer::FrameStatistics>& stats, double windowArea) {
    FrameCosts costs;
    if (frames.empty() || stats.size() != frames.size()) return costs;
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a] > frames[b]; });
    const size_t slowest = std::max<size_t>(1, frames.size() / 100);
    auto add = [&](FrameCosts::Part& part, size_t i, double weight) {
        part.frame += frames[i] * weight;
        part.upload += stats[i].uploadSeconds * weight;
        part.present += stats[i].presentSeconds * weight;
        part.uploads += stats[i].uploads * weight;
    };
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        add(costs.all, i, 1.0 / double(frames.size()));
        if (k < slowest) add(costs.slowest, i, 1.0 / double(slowest));
        costs.fill += stats[i].coveredPixels / windowArea / double(frames.size());
        costs.drawCalls += stats[i].drawCalls / double(frames.size());
    }
    return costs;
}

struct Floor {
    double start = 0;  // seconds
    double frame = 0;  // median seconds
    double peak = 0;   // MiB
    FrameCosts costs;
};

// The bare floor's figures, as tavrelo_bare_floor prints them.
struct BareFloor {
    double start = 0, frame = 0, p99 = 0;  // seconds
    double peak = 0;                       // MiB
};

// Runs tavrelo_bare_floor in a process of its own; false when it could not
// draw or said nothing the bench can read.
bool measureBareFloor(BareFloor& floor) {
    const std::string command = std::string("'") + TAVRELO_BARE_FLOOR + "' '" + TAVRELO_ASSET_DIR + "'";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return false;
    const int read = std::fscanf(out, "start %lf frame %lf p99 %lf peak %lf", &floor.start, &floor.frame,
                                 &floor.p99, &floor.peak);
    const int status = ::pclose(out);
    return read == 4 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && floor.frame > 0;
}

// The engine floor: the engine's window, nodes and renderer drawing a
// full-frame picture, 40 sprites and 300 particles.
Floor measureFloor() {
    Floor floor;
    engine::keepLargeBlocksInTheirOwnMappings();
    resetPeak();
    const auto launch = Clock::now();
    engine::WindowOptions options;
    options.title = "Tavrelo bench";
    options.offscreen = true;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::open(options, error);
    if (!window) {
        std::fprintf(stderr, "tavrelo_bench: no offscreen window: %s\n", error.c_str());
        std::exit(1);
    }
    engine::Node root;
    auto& picture = root.addChild(engine::Sprite::create("yallow_garden.png"));
    picture.setPosition({512, 384});
    for (int i = 0; i < 40; ++i) {
        auto& sprite = root.addChild(engine::Sprite::create("Seed_box.png"));
        sprite.setPosition({float(60 + (i % 10) * 100), float(100 + (i / 10) * 160)});
    }
    engine::ParticleDescription description;
    description.texture = "particle_sparkle.png";
    description.maxParticles = 300;
    description.emissionRate = 600;
    description.life = 3;
    description.area = {1024, 768};
    description.speed = 20;
    description.startSize = 24;
    auto effect = std::make_unique<engine::ParticleSystem>(
        description, engine::TextureCache::shared().addImage(description.texture), 1);
    engine::ParticleSystem& particles = root.addChild(std::move(effect));
    particles.setPosition({512, 384});
    // Fill the effect to its 300 particles before the first picture.
    for (int i = 0; i < 60; ++i) particles.update(1.0f / 60);
    engine::TextureCache::shared().waitForDecoding();
    do {
        drawFrame(*window, root, {1024, 768});
    } while (!complete(*window));
    floor.start = seconds(launch);

    std::vector<double> frames;
    std::vector<engine::SdlRenderer::FrameStatistics> stats;
    for (int i = 0; i < kFloorFrames; ++i) {
        const auto t = Clock::now();
        particles.update(1.0f / 60);
        drawFrame(*window, root, {1024, 768});
        frames.push_back(seconds(t));
        stats.push_back(lastFrameOf(*window));
    }
    floor.frame = percentile(frames, 0.5);
    const engine::Size pixels = window->pixels();
    floor.costs = costsOf(frames, stats, pixels.width * pixels.height);
    floor.peak = peakMib();
    if (particles.particleCount() < 290)
        std::fprintf(stderr, "tavrelo_bench: the floor has only %d particles\n", particles.particleCount());
    return floor;
}

// Draws the running scene after every step of the game, timing both.
class FrameMeter : public engine::Node {
public:
    explicit FrameMeter(engine::Window& window) : window_(window) {}

    void start() {
        frames.clear();
        drawing.clear();
        stats.clear();
        last_ = Clock::now();
        // Updated by the scheduler at the end of every step, as a running
        // node, though it is in no scene.
        onEnter();
        setNeedsUpdate(true);
    }
    void stop() {
        setNeedsUpdate(false);
        onExit();
    }

    void update(float) override {
        const auto before = Clock::now();
        if (engine::Scene* scene = scenes().runningScene()) drawFrame(window_, *scene, scenes().windowSize());
        const auto after = Clock::now();
        drawing.push_back(seconds(before, after));
        frames.push_back(seconds(last_, after));
        stats.push_back(lastFrameOf(window_));
        // The next frame's time starts after looking.
        lookAtMemory();
        last_ = Clock::now();
    }

    // What holds the memory whenever it is fuller than ever since the reset;
    // returns the seconds spent looking.
    void resetMemory() {
        fullest = memoryNow();
        fullestPictures.clear();
    }
    double lookAtMemory() {
        const auto before = Clock::now();
        if (residentNowMib() > fullest.resident) {
            fullest = memoryNow();
            fullestFrame = scenes().frame();
            if (listPictures) fullestPictures = engine::TextureCache::shared().pictureUses();
        }
        return seconds(before);
    }

    std::vector<double> frames;   // seconds from one drawn frame to the next
    std::vector<double> drawing;  // of which drawing
    std::vector<engine::SdlRenderer::FrameStatistics> stats;
    MemoryUse fullest;  // at the frame with the most resident memory
    std::uint64_t fullestFrame = 0;
    bool listPictures = false;
    std::vector<engine::TextureCache::PictureUse> fullestPictures;  // at that frame, when listed

private:
    engine::Window& window_;
    Clock::time_point last_;
};

struct LevelFigures {
    int level = 0;
    bool finished = false;  // played to its Next button within the time given
    double open = 0;        // seconds
    // Where the opening went: the tap (the level's scene built), the first
    // step (the level select gone, the level entered), then the frames drawn
    // until one showed every picture, with the pictures sent up meanwhile.
    struct Opening {
        double tap = 0, swap = 0, frames = 0;  // seconds
        int drawn = 0, uploads = 0;
        long long texels = 0;
    } opening;
    double median = 0, p99 = 0, logic = 0;
    double peak = 0;  // MiB
    size_t frames = 0;
    int framesWithHoles = 0;  // of the playthrough's: shown with a picture left out, not yet on the GPU
    int framesHeld = 0;       // of the playthrough's: not shown, waiting for a picture's pixels
    int openingHeld = 0;      // of the opening's frames, likewise
    FrameCosts costs;
    Floor floor;     // the engine floor, measured just before the level
    BareFloor bare;  // the bare floor, likewise
    MemoryUse fullest, end;
    std::uint64_t fullestFrame = 0;
    std::vector<engine::TextureCache::PictureUse> fullestPictures;
    int pictures = 0;  // textures in the cache at the end
};

template <class T>
T* screen() {
    engine::Scene* scene = scenes().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

LevelFigures measureLevel(engine::Window& window, FrameMeter& meter, int level) {
    LevelFigures figures;
    figures.level = level;
    // The level select, shown complete, then a tap on the level's icon.
    scenes().replaceScene(level_screen::createScene());
    scenes().stepFrame();
    engine::TextureCache::shared().waitForDecoding();
    for (int i = 0; i < 3 || !complete(window); ++i) {
        scenes().stepFrame();
        drawFrame(window, *scenes().runningScene(), scenes().windowSize());
    }
    // The icons settle in place.
    for (int i = 0; i < 120; ++i) {
        scenes().stepFrame();
        drawFrame(window, *scenes().runningScene(), scenes().windowSize());
    }
    meter.resetMemory();
    resetPeak();
    level_screen* select = screen<level_screen>();
    const engine::Sprite& icon = select->levelIcon(level);
    const Vec2 at = icon.parent()->toWorld(icon.boundingBox().center());
    const auto tap = Clock::now();
    scenes().input().touchDown(0, scenes().convertToView(at));
    scenes().input().touchUp(0, scenes().convertToView(at));
    figures.opening.tap = seconds(tap);
    double looking = 0;
    for (;;) {
        const auto stepping = Clock::now();
        scenes().stepFrame();
        if (!figures.opening.drawn) figures.opening.swap = seconds(stepping);
        drawFrame(window, *scenes().runningScene(), scenes().windowSize());
        ++figures.opening.drawn;
        figures.opening.uploads += lastFrameOf(window).uploads;
        figures.opening.texels += lastFrameOf(window).uploadedTexels;
        if (lastFrameOf(window).held) ++figures.openingHeld;
        if (!screen<level_screen>() && complete(window)) break;
        if (seconds(tap) > 30) break;
        looking += meter.lookAtMemory();
    }
    figures.open = seconds(tap) - looking;
    figures.opening.frames = figures.open - figures.opening.tap - figures.opening.swap;

    std::unique_ptr<testplay::LevelScript> script = testplay::scriptForLevel(level);
    if (!script || !script->layer()) return figures;
    testplay::TouchPlayer player(*script->layer(), {});
    meter.start();
    const double startTime = scenes().time();
    while (!script->finished() && scenes().time() - startTime < levelTimeLimit) script->act(player);
    meter.stop();
    // A playthrough cut short may hold the finger down; the next tap on the
    // level select needs it lifted.
    if (player.isDown()) player.up();
    figures.finished = script->finished();
    figures.frames = meter.frames.size();
    figures.framesWithHoles =
        int(std::count_if(meter.stats.begin(), meter.stats.end(),
                          [](const auto& frame) { return frame.missingPictures > 0 && !frame.held; }));
    figures.framesHeld = int(
        std::count_if(meter.stats.begin(), meter.stats.end(), [](const auto& frame) { return frame.held; }));
    figures.median = percentile(meter.frames, 0.5);
    figures.p99 = percentile(meter.frames, 0.99);
    std::vector<double> logic(meter.frames.size());
    for (size_t i = 0; i < logic.size(); ++i) logic[i] = std::max(0.0, meter.frames[i] - meter.drawing[i]);
    figures.logic = mean(logic);
    figures.peak = peakMib();
    figures.fullest = meter.fullest;
    figures.fullestFrame = meter.fullestFrame;
    figures.fullestPictures = meter.fullestPictures;
    figures.end = memoryNow();
    figures.pictures = engine::TextureCache::shared().usage().textures;
    const engine::Size pixels = window.pixels();
    figures.costs = costsOf(meter.frames, meter.stats, pixels.width * pixels.height);
    return figures;
}

// The floor runs in a process of its own, so that neither starts with what
// the other has already set up (the video system, the GL driver). It is
// measured again before each level, so that a level and its floor meet the
// same load on the machine.
bool measureFloorApart(const char* self, Floor& floor) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        ::execl("/proc/self/exe", self, "--floor-to", fd.c_str(), static_cast<char*>(nullptr));
        std::_Exit(1);
    }
    ::close(pipeEnds[1]);
    const bool read = ::read(pipeEnds[0], &floor, sizeof floor) == ssize_t(sizeof floor);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "--floor-to")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::setAssetFolder(TAVRELO_ASSET_DIR);
        engine::TextureCache::shared().setSearchPath({TAVRELO_ASSET_DIR});
        const Floor measured = measureFloor();
        const bool written =
            ::write(std::atoi(argv[2]), &measured, sizeof measured) == ssize_t(sizeof measured);
        std::_Exit(written ? 0 : 1);
    }
    bool json = false, engine = false, listPictures = false;
    std::vector<int> only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--json")) {
            json = true;
        } else if (!std::strcmp(argv[i], "--engine")) {
            engine = true;
        } else if (!std::strcmp(argv[i], "--pictures")) {
            listPictures = true;
        } else if (!std::strcmp(argv[i], "--level") && i + 1 < argc) {
            only.push_back(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            levelTimeLimit = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: tavrelo_bench [--json] [--pictures] [--level N]... [--seconds S]\n"
                         "       tavrelo_bench --engine [--json]\n");
            return 2;
        }
    }
    if (engine) return measureEngineCosts(TAVRELO_ASSET_DIR, json);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    Floor floor;
    BareFloor bare;
    if (!measureBareFloor(bare) || !measureFloorApart(argv[0], floor)) {
        std::fprintf(stderr, "tavrelo_bench: the floor could not be measured\n");
        return 1;
    }
    engine::setAssetFolder(TAVRELO_ASSET_DIR);
    engine::TextureCache::shared().setSearchPath({TAVRELO_ASSET_DIR});

    // The game, launched as the desktop program launches it.
    std::unique_ptr<engine::Window> window;
    engine::RenderView::setOpener([&window](const std::string& title, engine::Size& pixels) {
        engine::WindowOptions options;
        options.title = title;
        options.offscreen = true;
        std::string error;
        window = engine::Window::open(options, error);
        if (window) pixels = window->pixels();
        return window != nullptr;
    });
    useDesktopJavaSide();
    engine::useAudioDevice(engine::openSystemAudioDevice());
    resetPeak();
    const auto launch = Clock::now();
    game_native_entry(nullptr);
    if (!engine::Application::instance() || !engine::Application::instance()->launch() || !window) {
        std::fprintf(stderr, "tavrelo_bench: the game did not start\n");
        return 1;
    }
    do {
        scenes().stepFrame();
        drawFrame(*window, *scenes().runningScene(), scenes().windowSize());
    } while (!complete(*window) && seconds(launch) < 30);
    const double start = seconds(launch);
    // Through the splash to the main screen, without drawing.
    while (!screen<MainScreen>() && scenes().time() < 120) scenes().stepFrame();

    FrameMeter meter(*window);
    meter.listPictures = listPictures;
    std::vector<LevelFigures> levels;
    for (int level = shell::kFirstLevel; level <= shell::kLastLevel; ++level) {
        if (!shell::levelSceneFactory(level)) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), level) == only.end()) continue;
        Floor levelFloor;
        BareFloor levelBare;
        if (!measureBareFloor(levelBare) || !measureFloorApart(argv[0], levelFloor)) {
            std::fprintf(stderr, "tavrelo_bench: the floor could not be measured\n");
            return 1;
        }
        levels.push_back(measureLevel(*window, meter, level));
        levels.back().floor = levelFloor;
        levels.back().bare = levelBare;
        if (!json) std::fprintf(stderr, "level %d measured\n", level);
    }
    scenes().end();
    engine::closeAudioDevice();

    double worstMedian = 0, worstP99 = 0, worstLogic = 0, worstOpen = 0, worstExtra = 0;
    for (const LevelFigures& l : levels) {
        const BareFloor& f = l.bare;
        worstMedian = std::max(worstMedian, l.median / f.frame);
        worstP99 = std::max(worstP99, l.p99 / f.frame);
        worstLogic = std::max(worstLogic, l.logic / f.frame);
        worstOpen = std::max(worstOpen, l.open / f.frame);
        worstExtra = std::max(worstExtra, l.peak - f.peak);
    }
    const double startRatio = start / bare.start;
    if (json) {
        std::printf(
            "{\"start\": %.3f, \"frame_median\": %.3f, \"frame_p99\": %.3f, \"logic\": %.4f, \"level_open\": "
            "%.2f, "
            "\"extra_mib\": %.1f}\n",
            startRatio, worstMedian, worstP99, worstLogic, worstOpen, worstExtra);
        return 0;
    }
    std::printf("bare floor at launch: start %.1f ms, frame %.2f ms, p99 %.2f ms, peak %.1f MiB\n",
                bare.start * 1e3, bare.frame * 1e3, bare.p99 * 1e3, bare.peak);
    std::printf("engine floor at launch: start %.1f ms, frame %.2f ms, peak %.1f MiB\n", floor.start * 1e3,
                floor.frame * 1e3, floor.peak);
    std::printf("game start: %.1f ms (%.2f x the bare floor's, %.2f x the engine floor's)\n\n", start * 1e3,
                startRatio, start / floor.start);
    // The ratios are to the bare floor's; the last column is the median
    // against the engine floor.
    std::printf("%-6s %-9s %7s %9s %9s %12s %9s %9s %8s %8s %8s %10s %10s %8s\n", "level", "finished",
                "frames", "bare ms", "engine ms", "median ms", "p99 ms", "logic ms", "median", "p99", "logic",
                "level_open", "extra MiB", "/engine");
    for (const LevelFigures& l : levels) {
        const BareFloor& f = l.bare;
        std::printf("%-6d %-9s %7zu %9.2f %9.2f %12.2f %9.2f %9.3f %8.2f %8.2f %8.4f %10.1f %10.1f %8.2f\n",
                    l.level, l.finished ? "yes" : "no", l.frames, f.frame * 1e3, l.floor.frame * 1e3,
                    l.median * 1e3, l.p99 * 1e3, l.logic * 1e3, l.median / f.frame, l.p99 / f.frame,
                    l.logic / f.frame, l.open / f.frame, l.peak - f.peak, l.median / l.floor.frame);
    }
    // Where the time goes: the mean frame, and the slowest hundredth of frames.
    std::printf("\n%-6s %6s %6s | %8s %9s %10s %8s | %8s %9s %10s %8s\n", "", "fill", "draws", "mean ms",
                "upload ms", "present ms", "uploads", "slow ms", "upload ms", "present ms", "uploads");
    auto costRow = [](const char* name, const FrameCosts& c) {
        std::printf("%-6s %6.2f %6.1f | %8.2f %9.2f %10.2f %8.2f | %8.2f %9.2f %10.2f %8.2f\n", name, c.fill,
                    c.drawCalls, c.all.frame * 1e3, c.all.upload * 1e3, c.all.present * 1e3, c.all.uploads,
                    c.slowest.frame * 1e3, c.slowest.upload * 1e3, c.slowest.present * 1e3,
                    c.slowest.uploads);
    };
    costRow("engine", floor.costs);
    for (const LevelFigures& l : levels) costRow(std::to_string(l.level).c_str(), l.costs);
    // Where each level's opening went, in ms, and the frames it drew until
    // one was complete; and how many frames of the playthrough after it
    // still left a picture out.
    std::printf("\n%-6s %8s %8s %9s %7s %6s %8s %11s | %7s %7s\n", "open", "tap ms", "swap ms", "frames ms",
                "drawn", "held", "uploads", "M texels", "holes", "held");
    for (const LevelFigures& l : levels) {
        const LevelFigures::Opening& o = l.opening;
        std::printf("%-6d %8.1f %8.1f %9.1f %7d %6d %8d %11.2f | %7d %7d\n", l.level, o.tap * 1e3,
                    o.swap * 1e3, o.frames * 1e3, o.drawn, l.openingHeld, o.uploads, o.texels / 1e6,
                    l.framesWithHoles, l.framesHeld);
    }
    // What held the memory at each level's fullest frame, and at its end.
    std::printf("\n%-6s %-7s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "MiB", "at", "resident", "sounds",
                "ahead", "GPU", "let go", "masks", "heap", "free", "pictures");
    for (const LevelFigures& l : levels) {
        auto row = [&l](const char* at, const MemoryUse& m, const std::string& pictures) {
            std::printf("%-6d %-7s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8s\n", l.level, at,
                        m.resident, m.sounds, m.pending, m.gpu, m.released, m.masks, m.heapUsed, m.heapFree,
                        pictures.c_str());
        };
        row("fullest", l.fullest, "");
        row("end", l.end, std::to_string(l.pictures));
    }
    // With --pictures: each level's pictures at its fullest frame, the
    // largest first, with the seconds since a frame last wanted each.
    for (const LevelFigures& l : levels) {
        if (l.fullestPictures.empty()) continue;
        std::vector<engine::TextureCache::PictureUse> uses = l.fullestPictures;
        std::sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) {
            return a.gpuBytes + a.pendingBytes + a.maskBytes > b.gpuBytes + b.pendingBytes + b.maskBytes;
        });
        std::printf("\nlevel %d at its fullest: %8s %8s %8s %8s\n", l.level, "GPU MiB", "ahead", "mask",
                    "idle s");
        for (const auto& use : uses) {
            if (use.gpuBytes + use.pendingBytes + use.maskBytes == 0) continue;
            std::printf("  %-40s %8.2f %8.2f %8.2f %8.1f%s\n", use.name.c_str(), use.gpuBytes / 1048576.0,
                        use.pendingBytes / 1048576.0, use.maskBytes / 1048576.0,
                        double(l.fullestFrame - std::min(l.fullestFrame, use.lastWantedFrame)) / 60,
                        use.released ? " (let go)" : "");
        }
    }
    std::printf(
        "\nworst, against the bare floor: start %.2f (at most 1.5), frame_median %.2f (1.2), frame_p99 %.2f "
        "(2), "
        "logic %.4f (0.05), level_open %.1f (10), extra_mib %.1f (50)\n",
        startRatio, worstMedian, worstP99, worstLogic, worstOpen, worstExtra);
    return 0;
}
