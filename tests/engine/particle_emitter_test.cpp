// The particle description format and the simulation, without a scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/particle_system.h"

namespace engine {
namespace {

// Parses short property lists with parseParticleDescription and steps a ParticleEmitter by hand,
// with no renderer or scene. The parsing tests wrap their entries in a small document and compare
// either the resulting fields or the error text. The simulation tests start from one common burst,
// advance it in fixed steps of a sixtieth of a second and check counts and states. The expected
// counts follow from emission rate times elapsed time, limited by the life of a particle and by
// the maximum. Seeds are fixed, so each run repeats exactly.
constexpr float kStep = 1.0f / 60;

// The texture entry is written here because a description without one is refused; each test then
// adds only the keys it is about. The entries go in as raw XML, unescaped.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>texture</key><string>spark.png</string>" +
           entries + "</dict></plist>";
}

// Uses EXPECT because ASSERT cannot return from a function that has a result. After a failed parse
// the caller goes on with a default description, so its own checks may fail as well.
ParticleDescription parsed(const std::string& entries) {
    std::string error;
    auto description = parseParticleDescription(plist(entries), error);
    EXPECT_TRUE(description) << error;
    return description.value_or(ParticleDescription{});
}

// Rounds to whole steps, since the float quotient may fall just below the intended number and
// truncating would lose a step: 0.25 s is 15 steps, 0.5 s is 30.
void run(ParticleEmitter& emitter, float seconds) {
    for (int i = 0; i < int(std::lround(seconds / kStep)); ++i) emitter.update(kStep);
}

TEST(ParticleDescription, ReadsEveryKindOfValue) {
    const ParticleDescription d = parsed(
        "<key>blend</key><string>normal</string>"
        "<key>space</key><string>free</string>"
        "<key>duration</key><real>0.5</real>"
        "<key>maxParticles</key><integer>40</integer>"
        "<key>emissionRate</key><integer>80</integer>"
        "<key>life</key><real>1.25</real>"
        "<key>areaWidth</key><real>30</real>"
        "<key>gravityY</key><real>-200</real>"
        "<key>startSize</key><real>24</real>"
        "<key>startColor</key><array><string>#FFD34E</string><string>#58B7F2</string></array>"
        "<key>startColorVariance</key><string>#10203040</string>"
        "<key>endColor</key><string>#FFFFFF00</string>"
        "<key>fadeIn</key><real>0.2</real>");
    EXPECT_EQ(d.texture, "spark.png");
    EXPECT_EQ(d.blend, BlendMode::Normal);
    EXPECT_EQ(d.space, ParticleSpace::Free);
    EXPECT_FLOAT_EQ(d.duration, 0.5f);
    EXPECT_EQ(d.maxParticles, 40);
    // Given as an integer element, yet read into a float field.
    EXPECT_FLOAT_EQ(d.emissionRate, 80);
    EXPECT_FLOAT_EQ(d.life, 1.25f);
    EXPECT_FLOAT_EQ(d.area.width, 30);
    EXPECT_FLOAT_EQ(d.gravity.y, -200);
    EXPECT_FLOAT_EQ(d.startSize, 24);
    // Not among the entries, so it must keep the marker that ties it to the start size.
    EXPECT_EQ(d.endSize, ParticleDescription::kStartSize);
    ASSERT_EQ(d.startColors.size(), 2u);
    // Pairs of hex digits: FF, D3, 4E are 255, 211, 78. Without a fourth pair alpha is 255; the
    // variance below has one, 40, which is 64.
    EXPECT_EQ(d.startColors[0], (ParticleColor{255, 211, 78, 255}));
    EXPECT_EQ(d.startColors[1], (ParticleColor{88, 183, 242, 255}));
    EXPECT_EQ(d.startColorVariance, (ParticleColor{16, 32, 48, 64}));
    EXPECT_EQ(d.endColor, (ParticleColor{255, 255, 255, 0}));
    EXPECT_FLOAT_EQ(d.fadeIn, 0.2f);
}

TEST(ParticleDescription, RejectsDamagedDescriptionsNamingTheFault) {
    struct Case {
        std::string xml;
        std::string says;
    };
    // Each entry has one fault. A life of 1e-30 is above zero and still refused, so being positive
    // is not enough.
    const Case cases[] = {
        {"<plist><dict><key>texture</key>", "well-formed"},
        {"<plist><array/></plist>", "<plist><dict>"},
        {"<plist><dict><key>life</key><real>1</real></dict></plist>", "texture"},
        {plist("<key>lifetime</key><real>1</real>"), "unknown key \"lifetime\""},
        {plist("<key>life</key><string>long</string>"), "\"life\""},
        {plist("<key>life</key><real>0</real>"), "\"life\""},
        {plist("<key>life</key><real>1e-30</real>"), "\"life\""},
        {plist("<key>life</key><real>1.5s</real>"), "\"life\""},
        {plist("<key>maxParticles</key><real>2.5</real>"), "\"maxParticles\""},
        {plist("<key>maxParticles</key><integer>100000</integer>"), "\"maxParticles\""},
        {plist("<key>duration</key><real>-2</real>"), "\"duration\""},
        {plist("<key>blend</key><string>multiply</string>"), "\"blend\""},
        {plist("<key>startColor</key><string>#FFF</string>"), "\"startColor\""},
        {plist("<key>startColor</key><array/>"), "\"startColor\""},
        {plist("<key>fadeOut</key><real>1.5</real>"), "\"fadeOut\""},
        {plist("<key>speed</key>"), "no value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseParticleDescription(c.xml, error)) << c.xml;
        // Only a part of the message is compared, so its wording may change as long as it still
        // names the key or the fault.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.xml << " -> " << error;
    }
}

// At 60 a second and half a second of life about 30 particles are alive at once, well under the
// maximum of 100, so the cap does not disturb the counts.
ParticleDescription burst(float duration) {
    ParticleDescription d;
    d.texture = "spark.png";
    d.duration = duration;
    d.maxParticles = 100;
    d.emissionRate = 60;
    d.life = 0.5f;
    d.speed = 100;
    d.angleVariance = 180;
    return d;
}

TEST(ParticleEmitter, EmitsForItsDurationThenEmpties) {
    ParticleEmitter emitter(burst(0.5f), 1);
    run(emitter, 0.25f);
    EXPECT_TRUE(emitter.isActive());
    // 15 steps at 60 a second give 15 births, and none has yet reached its life of 0.5 s.
    EXPECT_NEAR(emitter.particleCount(), 15, 1);
    run(emitter, 0.25f);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_GT(emitter.particleCount(), 0);  // the last ones still fly
    EXPECT_FALSE(emitter.isFinished());
    // One more life span after emission ended, so even the youngest particle is gone.
    run(emitter, 0.5f);
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_TRUE(emitter.isFinished());
    run(emitter, 2);
    EXPECT_EQ(emitter.particleCount(), 0);
}

TEST(ParticleEmitter, EndlessKeepsEmittingAndADurationSetLaterStopsIt) {
    ParticleEmitter emitter(burst(ParticleDescription::kEndless), 1);
    run(emitter, 30);
    EXPECT_TRUE(emitter.isActive());
    EXPECT_NEAR(emitter.particleCount(), 30, 2);  // rate x life

    // The duration is replaced after construction, before the first step.
    ParticleEmitter timed(burst(ParticleDescription::kEndless), 1);
    timed.setDuration(0.5f);
    run(timed, 0.5f);
    EXPECT_FALSE(timed.isActive());
}

TEST(ParticleEmitter, ResetRestartsAndStopLetsParticlesDie) {
    ParticleEmitter emitter(burst(0.5f), 1);
    run(emitter, 2);
    ASSERT_TRUE(emitter.isFinished());
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 0.25f);
    EXPECT_GT(emitter.particleCount(), 10);

    emitter.stop();
    const int flying = emitter.particleCount();
    emitter.update(kStep);
    EXPECT_FALSE(emitter.isActive());
    // Particles may die in this step, but no new one may appear, so the count can only stay or
    // fall.
    EXPECT_LE(emitter.particleCount(), flying);
    run(emitter, 0.5f);
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, NeverHoldsMoreThanItsMaximum) {
    ParticleDescription d = burst(ParticleDescription::kEndless);
    d.maxParticles = 25;
    // About 166 births are due in a step against 25 places. The 240 steps last 4 s, longer than
    // the life of 3 s, so places freed by deaths must be filled again for the last check to hold.
    d.emissionRate = 10000;
    d.life = 3;
    ParticleEmitter emitter(d, 7);
    for (int i = 0; i < 240; ++i) {
        emitter.update(kStep);
        ASSERT_LE(emitter.particleCount(), 25);
    }
    EXPECT_EQ(emitter.particleCount(), 25);
}

TEST(ParticleEmitter, ParticlesFollowTheirDescription) {
    ParticleDescription d;
    d.texture = "spark.png";
    // With room for one particle and many births due in the first step, exactly one appears at
    // once, and particles()[0] stays that one for the whole test.
    d.maxParticles = 1;
    d.emissionRate = 1000;
    d.life = 1;
    d.angle = 0;
    d.speed = 60;
    d.gravity = {0, -120};
    d.startSize = 10;
    d.endSize = 30;
    d.startColors = {{255, 0, 0, 255}};
    d.endColor = ParticleColor{0, 0, 255, 55};
    ParticleEmitter emitter(d, 3);
    emitter.update(kStep);
    ASSERT_EQ(emitter.particleCount(), 1);
    run(emitter, 0.5f);
    const Particle& p = emitter.particles()[0];
    // Half of its life has passed: x is 60 * 0.5 = 30, y is -120 * 0.25 / 2 = -15, size is midway
    // between 10 and 30, and alpha midway between 255 and 55 is 155. The tolerances allow for
    // stepping in sixtieths.
    EXPECT_NEAR(p.position.x, 30, 1);
    EXPECT_NEAR(p.position.y, -15, 1.5);  // falls by g t^2 / 2
    EXPECT_NEAR(p.size, 20, 0.5);
    EXPECT_NEAR(p.color.r, 127.5, 3);
    EXPECT_NEAR(p.color.b, 127.5, 3);
    EXPECT_NEAR(p.color.a, 155, 3);
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameEffect) {
    ParticleEmitter a(burst(0.5f), 42), b(burst(0.5f), 42), c(burst(0.5f), 43);
    run(a, 0.3f);
    run(b, 0.3f);
    run(c, 0.3f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    // Index 3 needs at least four particles; 0.3 s at 60 a second gives about 18.
    EXPECT_EQ(a.particles()[3].velocity, b.particles()[3].velocity);
    EXPECT_NE(a.particles()[3].velocity, c.particles()[3].velocity);
}

}  // namespace
}  // namespace engine
