/*
 * Builds one crowded scene, lets it run until the particle effects are full, then times 300 single
 * steps of the scene manager and checks the median against a share of the frame time. The counts
 * of particles and actions are checked before timing, so a scene that failed to fill up can't pass
 * as a fast one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/action.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

// A busy level: 400 nodes (half of them hidden or parked), 100 running
// actions and 1,000 live particles. One update step must take under a
// twentieth of a 60 Hz frame.
TEST(UpdateSpeed, BusySceneStepsInAFractionOfAFrame) {
    SceneManager& manager = SceneManager::instance();
    auto scene = Scene::create();
    Layer& layer = scene->addChild(std::make_unique<Layer>());
    // Plain pointers for picking nodes later; the layer owns them.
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
        // Every fourth node, up to index 396. These indices are all even, so none of the animated
        // nodes is hidden, and each kind of action runs 25 times.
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
    // At 250 a second and a life of 2 s an effect would head for 500, so the cap of 250 is reached
    // after about one second.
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
    int particles = 0;
    for (const ParticleSystem* e : effects) particles += e->particleCount();
    // Four effects of 250 make exactly 1,000, so the hidden one must be full too.
    EXPECT_GE(particles, 1000);
    EXPECT_EQ(manager.scheduler().actionCount(), 100u);

    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
        const auto start = std::chrono::steady_clock::now();
        manager.stepFrame();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // A few steps slowed by other work on the machine hardly move the median, as they would an
    // average. The limit is about 0.83 ms.
    const double median = times[times.size() / 2];
    std::printf("update step: median %.3f ms, 90th percentile %.3f ms\n", median * 1e3,
                times[times.size() * 9 / 10] * 1e3);
    EXPECT_LT(median, SceneManager::kStep / 20);
    manager.end();
}

}  // namespace
