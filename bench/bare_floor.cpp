// tavrelo_bare_floor: what drawing costs with no engine at all. A plain SDL2
// program that opens a window as the game's does (a GL renderer, offscreen
// when SDL_VIDEODRIVER says so) and draws the floor every level is held
// against: one full-frame picture, 40 sprites and 300 moving particles, each
// frame finished on the GPU before the next begins. It knows nothing of the
// game: not its nodes, its renderer, its picture decoding nor its allocator
// rules, so a slower engine cannot slow the floor too.
//
// usage: tavrelo_bare_floor <asset folder> [frames]
//
// It prints one line:
//   start <s> frame <median s> p99 <s> peak <MiB>
// start runs from the program's first line to the first frame presented with
// every picture on it; peak is the process's highest resident memory.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr int kSprites = 40;
constexpr int kParticles = 300;
constexpr float kParticleLife = 3;    // seconds
constexpr float kParticleSpeed = 20;  // design units a second
constexpr float kParticleSize = 24;   // design units
constexpr float kStep = 1.0f / 60;

double secondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double peakMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "tavrelo_bare_floor: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

SDL_Texture* load(SDL_Renderer* renderer, const std::string& folder, const char* name) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, (folder + "/" + name).c_str());
    if (!texture) fail(name);
    return texture;
}

// A GL renderer, as the game asks for: desktop GL on a display, GLES 2
// offscreen (SDL's software renderer cannot draw large textured triangles).
SDL_Renderer* openRenderer(SDL_Window*& window) {
    const char* video = SDL_GetCurrentVideoDriver();
    const bool offscreen = video && std::strcmp(video, "offscreen") == 0;
    for (const char* wanted : {"opengl", "opengles2"}) {
        if (offscreen && std::strcmp(wanted, "opengl") == 0) continue;
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, wanted) == 0) index = i;
        }
        if (index < 0) continue;
        if (std::strcmp(wanted, "opengles2") == 0) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        window = SDL_CreateWindow("Tavrelo bare floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  int(kDesignWidth), int(kDesignHeight),
                                  SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
        if (!window) continue;
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED))
            return renderer;
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    fail("no GL renderer");
}

struct Particle {
    SDL_FPoint at, velocity;
    float age = 0;
};

class Particles {
public:
    explicit Particles(std::uint32_t seed) : random_(seed) {
        // Spread over their lives, as an effect that has run a while.
        for (int i = 0; i < kParticles; ++i) {
            particles_.push_back(born());
            particles_.back().age = kParticleLife * float(i) / kParticles;
        }
    }

    void update(float dt) {
        for (Particle& p : particles_) {
            p.age += dt;
            if (p.age >= kParticleLife) p = born();
            p.at.x += p.velocity.x * dt;
            p.at.y += p.velocity.y * dt;
        }
    }

    // All of them in one call, a quad each, fading out over their lives.
    void draw(SDL_Renderer* renderer, SDL_Texture* texture, float scaleX, float scaleY) {
        vertices_.clear();
        indices_.clear();
        const float half = kParticleSize / 2;
        for (const Particle& p : particles_) {
            const Uint8 alpha = Uint8(255 * (1 - p.age / kParticleLife));
            const SDL_Color colour{255, 255, 255, alpha};
            const int first = int(vertices_.size());
            const float x0 = (p.at.x - half) * scaleX, x1 = (p.at.x + half) * scaleX;
            const float y0 = (p.at.y - half) * scaleY, y1 = (p.at.y + half) * scaleY;
            vertices_.push_back({{x0, y0}, colour, {0, 0}});
            vertices_.push_back({{x1, y0}, colour, {1, 0}});
            vertices_.push_back({{x1, y1}, colour, {1, 1}});
            vertices_.push_back({{x0, y1}, colour, {0, 1}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
        }
        SDL_RenderGeometry(renderer, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    }

private:
    Particle born() {
        std::uniform_real_distribution<float> x(0, kDesignWidth), y(0, kDesignHeight), turn(0, 6.2831853f);
        const float angle = turn(random_);
        return {{x(random_), y(random_)},
                {kParticleSpeed * SDL_cosf(angle), kParticleSpeed * SDL_sinf(angle)},
                0};
    }

    std::mt19937 random_;
    std::vector<Particle> particles_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    const auto launch = Clock::now();
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tavrelo_bare_floor <asset folder> [frames]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int frames = argc == 3 ? std::max(1, std::atoi(argv[2])) : 600;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("no video");
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = openRenderer(window);
    auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const float scaleX = float(width) / kDesignWidth, scaleY = float(height) / kDesignHeight;

    SDL_Texture* picture = load(renderer, folder, "yallow_garden.png");
    SDL_Texture* sprite = load(renderer, folder, "Seed_box.png");
    SDL_Texture* sparkle = load(renderer, folder, "particle_sparkle.png");
    int spriteWidth = 0, spriteHeight = 0;
    SDL_QueryTexture(sprite, nullptr, nullptr, &spriteWidth, &spriteHeight);
    Particles particles(1);

    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            // Placed as the engine floor places them, from the bottom-left corner.
            const float x = float(60 + (i % 10) * 100), y = kDesignHeight - float(100 + (i / 10) * 160);
            const SDL_FRect box{(x - spriteWidth / 2.0f) * scaleX, (y - spriteHeight / 2.0f) * scaleY,
                                spriteWidth * scaleX, spriteHeight * scaleY};
            SDL_RenderCopyF(renderer, sprite, nullptr, &box);
        }
        particles.draw(renderer, sparkle, scaleX, scaleY);
        SDL_RenderPresent(renderer);
        if (finish) finish();
    };

    frame();
    const double start = secondsSince(launch);
    std::vector<double> times;
    times.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto before = Clock::now();
        particles.update(kStep);
        frame();
        times.push_back(secondsSince(before));
    }
    std::printf("start %.6f frame %.6f p99 %.6f peak %.2f\n", start, percentile(times, 0.5),
                percentile(times, 0.99), peakMib());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
