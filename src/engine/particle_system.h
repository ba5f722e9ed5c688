#pragma once

// Particle effects: a node that emits small textured quads from a description
// file (an XML property list; its keys are listed in assets/README.md under
// "Particle descriptions").
//
// The parts, from the inside out:
// - ParticleDescription: what one effect looks like, read from the file.
// - ParticleEmitter: the simulation of one description, with no scene graph;
//   it owns a fixed pool of particles and allocates nothing while it runs.
// - ParticleSystem: the node. It runs its emitter every frame through
//   Node::update, visible or not, so a hidden effect keeps emitting and is
//   simply not drawn. It draws all its particles in one batched call.
//
// An effect emits for its duration (seconds, or kEndless), then lets its last
// particles live out their lives and goes quiet. It stays in the scene when
// done; reset() starts it again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "node.h"
#include "renderer.h"
#include "texture.h"

namespace engine {

// A colour with channels 0..255 as floats, so that it can be interpolated
// and varied without rounding on the way.
struct ParticleColor {
    float r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const ParticleColor&) const = default;
};

// Where particles live once emitted.
enum class ParticleSpace {
    Local,  // in the effect's own space: they move, turn and scale with the effect
    Free,   // left behind in the scene where they were emitted when the effect moves
};

struct ParticleDescription {
    static constexpr float kEndless = -1;
    // One draw call holds every particle, with 16-bit indices: 4 vertices each.
    // The game's own effects keep at most 300 alive (kView_End.plist).
    static constexpr int kMaxParticlesLimit = 65536 / 4;
    // The most particles a second a file may ask for. The game's own effects
    // ask for at most 350 (Gen_Park.plist); whatever the rate, an update emits
    // no more than the pool has room for.
    static constexpr float kMaxEmissionRate = 10000;
    // The shortest life a file may give, which also bounds the rate taken
    // from maxParticles / life when none is given. The game's shortest is 0.3 s.
    static constexpr float kMinLife = 0.01f;
    // The largest description file read, in bytes; the game's own are at most 1.4 KB.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    std::string texture;  // a .png file name, through the texture cache
    BlendMode blend = BlendMode::Additive;
    ParticleSpace space = ParticleSpace::Local;
    float duration = kEndless;  // seconds of emission, or kEndless

    int maxParticles = 50;
    float emissionRate = 0;  // particles a second; 0 means maxParticles / life
    float life = 1, lifeVariance = 0;

    // Emitter area: a box of this size centred on the effect's position.
    Size area;

    // Start velocity: angle in degrees counter-clockwise from the +x axis
    // (90 is straight up), speed in units a second.
    float angle = 90, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    // Accelerations in units a second squared: a constant pull, one away
    // from the emitter's centre (negative pulls in), and one across it.
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Size in units (the quad's width), from birth to death. Without an end
    // size a particle keeps the size it was born with.
    static constexpr float kStartSize = -1;
    float startSize = 16, startSizeVariance = 0;
    float endSize = kStartSize, endSizeVariance = 0;
    // Rotation in degrees (clockwise, as for nodes) and spin in degrees a second.
    float startRotation = 0, startRotationVariance = 0;
    float spin = 0, spinVariance = 0;

    // Each particle picks one start colour, varies it, and moves linearly
    // towards its end colour. Without an end colour it keeps its start colour.
    std::vector<ParticleColor> startColors{ParticleColor{}};
    ParticleColor startColorVariance{0, 0, 0, 0};
    std::optional<ParticleColor> endColor;
    ParticleColor endColorVariance{0, 0, 0, 0};
    // Fractions of a particle's life over which it fades in from nothing and
    // out to nothing, on top of its colour's own alpha.
    float fadeIn = 0, fadeOut = 0;
};

// Reads a description from the text of a property list. On failure returns
// nothing and says why in `error` (the offending key, as a rule).
std::optional<ParticleDescription> parseParticleDescription(std::string_view xml, std::string& error);

// A small, fast generator of the effect's own, seeded once per effect.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 0x5eed) : state_(seed) {}
    std::uint32_t next();
    // Uniform in [-1, 1].
    float symmetric() { return float(next() >> 8) * (2.0f / 16777215.0f) - 1.0f; }
    // Uniform in [0, 1].
    float unit() { return float(next() >> 8) * (1.0f / 16777215.0f); }
    // Uniform in [0, n), n > 0.
    std::uint32_t below(std::uint32_t n) { return std::uint32_t((std::uint64_t(next()) * n) >> 32); }

private:
    std::uint64_t state_;
};

struct Particle {
    Vec2 origin;    // the emitter's position when it was born (Free), else 0
    Vec2 position;  // from its origin
    Vec2 velocity;
    float radialAcceleration;
    float tangentialAcceleration;
    float age;
    float life;
    float size, sizeDelta;            // per second
    float rotation, spin;             // degrees, degrees per second
    ParticleColor color, colorDelta;  // colorDelta per second
};

// How much of a particle's own alpha is drawn at its age: it fades in over the
// first fadeIn of its life and out over the last fadeOut.
inline float fadeEnvelope(const ParticleDescription& d, const Particle& p) {
    const float t = p.age / p.life;
    float envelope = 1;
    if (d.fadeIn > 0 && t < d.fadeIn) envelope = t / d.fadeIn;
    if (d.fadeOut > 0 && t > 1 - d.fadeOut) envelope = std::min(envelope, (1 - t) / d.fadeOut);
    return envelope;
}

class ParticleEmitter {
public:
    ParticleEmitter() : ParticleEmitter(emptyDescription(), 0) {}
    ParticleEmitter(ParticleDescription description, std::uint64_t seed);

    const ParticleDescription& description() const { return description_; }

    // Seconds of emission counted from the last start, or kEndless. Setting it
    // does not restart a finished effect.
    void setDuration(float seconds) { description_.duration = seconds; }
    float duration() const { return description_.duration; }

    // Starts emitting again from the beginning; live particles are cleared.
    void reset();
    // Stops emitting; live particles live out their lives.
    void stop() { active_ = false; }
    // Emitting now.
    bool isActive() const { return active_; }
    // Neither emitting nor showing a particle.
    bool isFinished() const { return !active_ && count_ == 0; }

    // Advances by dt seconds. `origin` is where a newly born particle starts
    // from: the effect's position in the scene for Free particles, else 0.
    void update(float dt, Vec2 origin = {});

    int particleCount() const { return count_; }
    // The live particles, oldest first only until the first one dies.
    const Particle* particles() const { return pool_.data(); }
    double elapsed() const { return elapsed_; }

private:
    static ParticleDescription emptyDescription();
    void emit(Vec2 origin);

    ParticleDescription description_;
    ParticleRandom random_;
    std::vector<Particle> pool_;  // sized to maxParticles once; the first count_ live
    int count_ = 0;
    double elapsed_ = 0;
    float emitDebt_ = 0;
    float rate_ = 0;
    bool active_ = true;
};

class ParticleSystem : public Node {
public:
    // Reads the description file (located through the engine's file locator)
    // and its texture. A missing or damaged file logs one line naming it and
    // gives an empty effect that never emits.
    static std::unique_ptr<ParticleSystem> create(const std::string& file);

    // An empty effect.
    ParticleSystem();
    // An effect of a description already read; the texture may be null (the
    // effect then runs but draws nothing). The seed fixes its randomness.
    ParticleSystem(ParticleDescription description, TexturePtr texture, std::uint64_t seed);

    void setDuration(float seconds) { emitter_.setDuration(seconds); }
    float duration() const { return emitter_.duration(); }
    // Starts emitting again from the beginning, finished or not.
    void reset();
    void stop() { emitter_.stop(); }
    bool isActive() const { return emitter_.isActive(); }
    bool isFinished() const { return emitter_.isFinished(); }
    int particleCount() const { return emitter_.particleCount(); }
    // False for the empty effect left in place of a missing or damaged file.
    bool isLoaded() const { return loaded_; }

    const ParticleEmitter& emitter() const { return emitter_; }
    const TexturePtr& texture() const { return texture_; }

    void update(float dt) override;
    void draw(DrawContext& context, const Affine& world) override;

    // Fills the vertices and indices of one frame, as draw() hands them to
    // the renderer: one quad a particle, in the space `world` maps to.
    void buildQuads(const Affine& world, std::vector<Vertex>& vertices,
                    std::vector<std::uint16_t>& indices) const;

private:
    ParticleEmitter emitter_;
    TexturePtr texture_;
    bool loaded_ = false;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace engine
