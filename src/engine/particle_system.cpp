// The particle effect node: reads its description, runs its emitter every
// frame and draws every particle of the effect in one call.

#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

// Each effect draws its seed from the game's random source, so a run replayed
// from one seed shows the same particles.
std::uint64_t nextSeed() { return std::uint64_t(randomValue()) << 32 | randomValue(); }

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::ParticleSystem(ParticleDescription description, TexturePtr texture, std::uint64_t seed)
    : emitter_(std::move(description), seed), texture_(std::move(texture)), loaded_(true) {
    setNeedsUpdate(true);
    const size_t capacity = size_t(emitter_.description().maxParticles);
    vertices_.reserve(capacity * 4);
    indices_.reserve(capacity * 6);
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    const std::string path = fullPathOf(file);
    if (path.empty()) return std::make_unique<ParticleSystem>();  // a refused name, logged by the locator
    std::string text;
    if (const FileRead read = readWholeFile(path, ParticleDescription::kMaxFileBytes, text);
        read != FileRead::Done) {
        logWarning("cannot use particle description \"%s\": %s", file.c_str(),
                   describeFileRead(read, ParticleDescription::kMaxFileBytes).c_str());
        return std::make_unique<ParticleSystem>();
    }
    std::string problem;
    std::optional<ParticleDescription> description = parseParticleDescription(text, problem);
    if (!description) {
        logWarning("cannot use particle description \"%s\": %s", file.c_str(), problem.c_str());
        return std::make_unique<ParticleSystem>();
    }
    // A missing texture is reported by the cache; the effect then runs unseen.
    TexturePtr texture = TextureCache::shared().addImage(description->texture);
    auto effect = std::make_unique<ParticleSystem>(std::move(*description), std::move(texture), nextSeed());
    effect->setName(file);
    return effect;
}

void ParticleSystem::update(float dt) {
    const bool free = emitter_.description().space == ParticleSpace::Free;
    emitter_.update(dt, free ? toWorld({0, 0}) : Vec2{});
    // A finished effect stays in the scene; it costs nothing until reset.
    if (emitter_.isFinished()) setNeedsUpdate(false);
}

void ParticleSystem::reset() {
    emitter_.reset();
    if (loaded_) setNeedsUpdate(true);
}

void ParticleSystem::buildQuads(const Affine& world, std::vector<Vertex>& vertices,
                                std::vector<std::uint16_t>& indices) const {
    vertices.clear();
    indices.clear();
    const ParticleDescription& d = emitter_.description();
    const int count = emitter_.particleCount();
    if (count == 0) return;

    // Free particles keep the scene position they were born at; they are
    // drawn through this node's transform, so bring that position back here.
    const bool free = d.space == ParticleSpace::Free;
    const Affine toLocal = free ? world.inverted() : Affine{};
    const float aspect =
        texture_ && texture_->width() > 0 ? float(texture_->height()) / texture_->width() : 1;
    const Color3B tint = color();
    const float opacityScale = opacity() / 255.0f;
    constexpr float kRadians = std::numbers::pi_v<float> / 180;

    const Particle* particles = emitter_.particles();
    for (int i = 0; i < count; ++i) {
        const Particle& p = particles[i];
        const Vec2 centre = free ? toLocal.apply(p.origin) + p.position : p.position;

        const float alpha = std::clamp(p.color.a, 0.0f, 255.0f) * fadeEnvelope(d, p) * opacityScale;
        const float premultiply = alpha / (255.0f * 255.0f);
        const Color4B colour{std::uint8_t(std::clamp(p.color.r, 0.0f, 255.0f) * tint.r * premultiply),
                             std::uint8_t(std::clamp(p.color.g, 0.0f, 255.0f) * tint.g * premultiply),
                             std::uint8_t(std::clamp(p.color.b, 0.0f, 255.0f) * tint.b * premultiply),
                             std::uint8_t(alpha)};

        // Corners of a quad turned clockwise by the particle's rotation.
        const float halfW = p.size * 0.5f, halfH = halfW * aspect;
        float cosine = 1, sine = 0;
        if (p.rotation != 0) {
            cosine = std::cos(p.rotation * kRadians);
            sine = std::sin(p.rotation * kRadians);
        }
        const Vec2 right{halfW * cosine, -halfW * sine};
        const Vec2 up{halfH * sine, halfH * cosine};

        const auto base = std::uint16_t(vertices.size());
        vertices.push_back({centre - right - up, {0, 1}, colour});
        vertices.push_back({centre + right - up, {1, 1}, colour});
        vertices.push_back({centre + right + up, {1, 0}, colour});
        vertices.push_back({centre - right + up, {0, 0}, colour});
        const std::uint16_t quad[6] = {base, std::uint16_t(base + 1), std::uint16_t(base + 2),
                                       base, std::uint16_t(base + 2), std::uint16_t(base + 3)};
        indices.insert(indices.end(), quad, quad + 6);
    }
}

void ParticleSystem::draw(DrawContext& context, const Affine& world) {
    if (!texture_ || opacity() == 0 || emitter_.particleCount() == 0) return;
    buildQuads(world, vertices_, indices_);
    context.emit(texture_.get(), vertices_, indices_, emitter_.description().blend);
}

}  // namespace engine
