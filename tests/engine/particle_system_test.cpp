// The particle effect node in a running scene: duration, staying after it is
// done, running while hidden, reset, bad files, and how it draws.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

// Places particle effects in a scene run by the SceneManager, lets time pass through the manager,
// and looks at the emitter's state and at the draw calls caught by a RecordingRenderer. The common
// description emits 60 particles a second that live half a second, so about 30 fly at once, under
// its maximum of 40. The last tests create effects from files and also check the log, for which
// they point the process-wide asset folder elsewhere and put it back.
ParticleDescription sparks(float duration) {
    ParticleDescription d;
    d.texture = "spark.png";
    d.duration = duration;
    d.maxParticles = 40;
    d.emissionRate = 60;
    d.life = 0.5f;
    d.speed = 80;
    d.angleVariance = 180;
    d.startSize = 10;
    return d;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = Scene::create();
        // The pointer is taken before the scene is moved into the manager, which owns it from then
        // on.
        scene_ = scene.get();
        manager().runFirstScene(std::move(scene));
        manager().stepFrame();
    }
    // The manager is one instance for the whole process, so its scene must be ended before the
    // next test starts its own.
    void TearDown() override { manager().end(); }

    static SceneManager& manager() { return SceneManager::instance(); }

    // The scene owns the effect, and the returned reference is good only while it stays there. The
    // default texture is built from a name and a size, without a file, and the fixed seed 11 makes
    // each run alike.
    ParticleSystem& add(ParticleDescription d,
                        TexturePtr texture = std::make_shared<Texture>("spark.png", 8, 8)) {
        return scene_->addChild(std::make_unique<ParticleSystem>(std::move(d), std::move(texture), 11));
    }

    // Draws the scene and returns what reached the renderer.
    std::vector<RecordingRenderer::Call> draw() {
        renderer_.beginFrame({});
        DrawContext context(renderer_);
        context.visit(*scene_);
        renderer_.endFrame();
        return renderer_.calls();
    }

    Scene* scene_ = nullptr;
    RecordingRenderer renderer_;
};

TEST_F(ParticleSystemTest, ADurationSetInCodeEndsItAndTheEffectStays) {
    ParticleSystem& effect = add(sparks(ParticleDescription::kEndless));
    effect.setDuration(0.5f);
    manager().stepSeconds(0.25);
    EXPECT_TRUE(effect.isActive());
    EXPECT_GT(effect.particleCount(), 0);
    manager().stepSeconds(0.25);
    EXPECT_FALSE(effect.isActive());
    // Twice the life of a particle, so none is left from before the emission ended.
    manager().stepSeconds(1);
    EXPECT_TRUE(effect.isFinished());
    EXPECT_EQ(effect.particleCount(), 0);
    // A finished effect stays a child of the scene, which is what lets it be reset below; until
    // then it makes no draw call.
    ASSERT_EQ(scene_->children().size(), 1u);
    EXPECT_EQ(scene_->children()[0].get(), &effect);
    EXPECT_TRUE(draw().empty());

    effect.reset();
    manager().stepSeconds(0.2);
    EXPECT_TRUE(effect.isActive());
    EXPECT_GT(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EndlessSetInCodeOverridesTheDescription) {
    ParticleSystem& effect = add(sparks(0.5f));
    effect.setDuration(ParticleDescription::kEndless);
    // Far past the described 0.5 s. The count settles near 60 * 0.5 = 30, between the two bounds.
    manager().stepSeconds(20);
    EXPECT_TRUE(effect.isActive());
    EXPECT_GT(effect.particleCount(), 20);
    EXPECT_LE(effect.particleCount(), 40);
}

TEST_F(ParticleSystemTest, AHiddenEffectKeepsEmittingButIsNotDrawn) {
    ParticleSystem& effect = add(sparks(ParticleDescription::kEndless));
    effect.setVisible(false);
    manager().stepSeconds(0.4);
    const int flying = effect.particleCount();
    // 0.4 s at 60 a second gives about 24, and none has yet lived its half second.
    EXPECT_GT(flying, 15);
    EXPECT_TRUE(draw().empty());

    // Shown again, it is drawn at once with the particles it made unseen.
    effect.setVisible(true);
    const auto calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    // Each particle is a quad of four corners, drawn as two triangles with six indices.
    EXPECT_EQ(int(calls[0].vertices.size()), 4 * flying);
    EXPECT_EQ(int(calls[0].indices.size()), 6 * flying);
}

TEST_F(ParticleSystemTest, PausingFreezesTheEffect) {
    ParticleSystem& effect = add(sparks(ParticleDescription::kEndless));
    manager().stepSeconds(0.2);
    const double elapsed = effect.emitter().elapsed();
    manager().pause();
    manager().stepSeconds(1);
    manager().resume();
    // No update may reach the emitter during the pause, so the time must be the same and not
    // merely close.
    EXPECT_DOUBLE_EQ(effect.emitter().elapsed(), elapsed);
}

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneCallWithItsBlendAndOpacity) {
    ParticleDescription d = sparks(ParticleDescription::kEndless);
    d.blend = BlendMode::Normal;
    d.startColors = {{255, 200, 100, 255}};
    ParticleSystem& effect = add(d);
    effect.setPosition(500, 400);
    effect.setOpacity(128);
    manager().stepSeconds(0.3);

    const auto calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].blend, BlendMode::Normal);
    EXPECT_EQ(int(calls[0].vertices.size()), 4 * effect.particleCount());
    for (const Vertex& v : calls[0].vertices) {
        // In 0.3 s at speed 80 a particle gets about 24 away, and half its size adds 5, so 80
        // leaves ample room.
        EXPECT_NEAR(v.position.x, 500, 80);
        EXPECT_NEAR(v.position.y, 400, 80);
        EXPECT_EQ(v.color.a, 128);
        EXPECT_EQ(v.color.r, 128);  // premultiplied
        // Opacity 128 scales the opaque start colour: 255 becomes 128 and 200 * 128 / 255 becomes
        // 100.
        EXPECT_EQ(v.color.g, 100);
    }
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheEffectMoves) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::Free}) {
        ParticleDescription d = sparks(ParticleDescription::kEndless);
        // With no speed the particles stay where they were born, so any shift in the drawing comes
        // from moving the effect.
        d.speed = 0;
        d.life = 10;
        d.maxParticles = 5;
        d.emissionRate = 1000;
        d.space = space;
        ParticleSystem& effect = add(d);
        effect.setPosition(100, 100);
        // At 1000 a second one frame fills all five places while the effect is still at 100; it
        // moves only afterwards.
        manager().stepFrame();
        effect.setPosition(300, 100);
        const auto calls = draw();
        ASSERT_FALSE(calls.empty());
        // The first corner lies half the size of 10 to the left of the centre.
        const float x = calls.back().vertices[0].position.x + 5;  // centre of the first quad
        EXPECT_NEAR(x, space == ParticleSpace::Free ? 100 : 300, 1) << int(space);
        // The effect stays in the scene, so it is hidden to keep its quads out of the next round's
        // drawing.
        effect.setVisible(false);
    }
}

TEST_F(ParticleSystemTest, AMissingOrDamagedDescriptionLogsOnceAndGivesAnEmptyEffect) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrelo-particle-test";
    std::filesystem::create_directories(folder);
    // The text breaks off inside a key. The unnamed stream closes at the end of the statement, so
    // the file is complete on disk before it is read.
    std::ofstream(folder / "damaged.plist")
        << "<plist><dict><key>texture</key><string>spark.png</string><key>lif";
    const std::string previous = assetFolder();
    setAssetFolder(folder.string());

    for (const std::string file : {"no_such_effect.plist", "damaged.plist", "../outside.plist"}) {
        // A new capture for each file, so the count of one line covers that file alone.
        LogCapture log;
        std::unique_ptr<ParticleSystem> effect = ParticleSystem::create(file);
        ASSERT_TRUE(effect);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(file), 1) << file;
        EXPECT_FALSE(effect->isLoaded());
        // An effect that failed to load is still a usable node: it can be placed and stepped, and
        // emits nothing.
        ParticleSystem& placed = scene_->addChild(std::move(effect));
        manager().stepSeconds(0.5);
        EXPECT_EQ(placed.particleCount(), 0);
        EXPECT_FALSE(placed.isActive());
    }
    EXPECT_TRUE(draw().empty());
    setAssetFolder(previous);
    std::filesystem::remove_all(folder);
}

TEST_F(ParticleSystemTest, CreatesAShippedEffectWithItsTexture) {
    const std::string previous = assetFolder();
    setAssetFolder(TAVRELO_ASSET_DIR);
    // The texture is looked up through the cache's own search path, apart from the asset folder,
    // so both are set.
    TextureCache::shared().setSearchPath({TAVRELO_ASSET_DIR});
    LogCapture log;
    std::unique_ptr<ParticleSystem> effect = ParticleSystem::create("okicon.plist");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(effect->isLoaded());
    ASSERT_TRUE(effect->texture());
    EXPECT_EQ(effect->texture()->name(), effect->emitter().description().texture);
    setAssetFolder(previous);
}

}  // namespace
}  // namespace engine
