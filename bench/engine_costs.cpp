// tavrelo_bench --engine: what the engine's own work costs, without a window,
// in microseconds, each the median of repeated runs:
//
//   parked_draw     a frame that draws 2,000 sprites parked outside the frame
//                   (walked, placed and skipped, nothing sent) to the recording
//                   renderer
//   busy_update     one update step of a busy scene: 400 nodes (half hidden
//                   or parked), 100 running actions, 1,000 live particles
//   particles_1000  one update of an emitter holding 1,000 particles
//
// A 60 Hz frame lasts 16,667 microseconds; each of these should be a small
// part of it. Timed figures depend on the machine and its load, which is why
// they are measured here and not asserted by a test.

#include "engine_costs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/draw_context.h"
#include "engine/particle_system.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

// The median time of one call of `work`, in microseconds, over `runs` calls.
template <class Work>
double medianMicroseconds(int runs, Work work) {
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[size_t(runs / 2)];
}

// Any picture of the game will do.
std::string somePicture(const std::string& assets) {
    for (const auto& entry : std::filesystem::directory_iterator(assets))
        if (entry.path().extension() == ".png") return entry.path().filename().string();
    return "";
}

double parkedDraw(const std::string& assets) {
    TextureCache& cache = TextureCache::shared();
    cache.setDecoding(false);  // the recording renderer needs no pixels
    const std::string picture = somePicture(assets);
    Node root;
    for (int i = 0; i < 2000; ++i) root.addChild(Sprite::create(picture)).setPosition(5000, 5000);
    RecordingRenderer renderer;
    DrawContext context{renderer};
    const auto frame = [&] {
        renderer.beginFrame({});
        context.visit(root);
        renderer.endFrame();
    };
    frame();
    const double cost = medianMicroseconds(200, frame);
    if (context.nodesCulled() != 2000 || !renderer.calls().empty()) {
        std::fprintf(stderr, "tavrelo_bench: the parked sprites were not all skipped\n");
        return -1;
    }
    cache.clear();
    cache.setDecoding(true);
    return cost;
}

double busyUpdate() {
    SceneManager& manager = SceneManager::instance();
    auto scene = Scene::create();
    Layer& layer = scene->addChild(std::make_unique<Layer>());
    std::vector<Node*> nodes;
    for (int i = 0; i < 400; ++i) {
        Node& n = layer.addChild(std::make_unique<Node>(), i % 7);
        n.setContentSize({50, 50});
        n.setPosition(float(i % 40) * 25, float(i / 40) * 70);
        if (i % 2) n.setVisible(false);
        if (i % 5 == 0) n.setPosition(2000, 2000);
        nodes.push_back(&n);
    }
    for (int i = 0; i < 100; ++i) {
        Node& n = *nodes[std::size_t(i * 4)];
        switch (i % 4) {
            case 0:
                n.run(repeatForever(sequence(moveBy(0.5f, {10, 0}), moveBy(0.5f, {-10, 0}))));
                break;
            case 1:
                n.run(repeatForever(rotateTo(2, 720)));
                break;
            case 2:
                n.run(repeatForever(sequence(fadeTo(0.3f, 100), fadeTo(0.3f, 255))));
                break;
            case 3:
                n.run(repeatForever(sequence(backOut(scaleTo(0.4f, 1.2f)), scaleTo(0.4f, 1))));
                break;
        }
    }
    ParticleDescription description;
    description.maxParticles = 250;
    description.emissionRate = 250;
    description.life = 2;
    description.speed = 80;
    description.angleVariance = 180;
    std::vector<ParticleSystem*> effects;
    for (int i = 0; i < 4; ++i) {
        auto effect = std::make_unique<ParticleSystem>(description, nullptr, 7 + i);
        effects.push_back(&layer.addChild(std::move(effect)));
    }
    effects[3]->setVisible(false);  // a hidden effect keeps running
    manager.runFirstScene(std::move(scene));
    manager.stepFrames(150);  // fill the effects
    const double cost = medianMicroseconds(300, [&] { manager.stepFrame(); });
    int particles = 0;
    for (const ParticleSystem* effect : effects) particles += effect->particleCount();
    const bool busy = particles >= 1000 && manager.scheduler().actionCount() == 100;
    manager.end();
    if (!busy) {
        std::fprintf(stderr, "tavrelo_bench: the busy scene was not busy (%d particles)\n", particles);
        return -1;
    }
    return cost;
}

double thousandParticles() {
    ParticleDescription d;
    d.texture = "spark.png";
    d.duration = ParticleDescription::kEndless;
    d.maxParticles = 1000;
    d.emissionRate = 100000;
    d.life = 100;
    d.speed = 100;
    d.angleVariance = 180;
    d.radialAcceleration = 20;
    d.tangentialAcceleration = 10;
    d.gravity = {0, -50};
    ParticleEmitter emitter(d, 5);
    constexpr float kStep = 1.0f / 60;
    emitter.update(kStep);
    return medianMicroseconds(500, [&] { emitter.update(kStep); });
}

}  // namespace

int measureEngineCosts(const std::string& assets, bool json) {
    const double parked = parkedDraw(assets);
    if (parked < 0) return 1;
    const double busy = busyUpdate();
    if (busy < 0) return 1;
    const double particles = thousandParticles();
    if (json) {
        std::printf("{\"parked_draw\": %.1f, \"busy_update\": %.1f, \"particles_1000\": %.1f}\n", parked,
                    busy, particles);
    } else {
        std::printf("engine costs, microseconds (a 60 Hz frame lasts 16667)\n");
        std::printf("  a frame of 2,000 parked sprites drawn   %8.1f\n", parked);
        std::printf("  an update step of a busy scene          %8.1f\n", busy);
        std::printf("  an update of 1,000 particles            %8.1f\n", particles);
    }
    return 0;
}
