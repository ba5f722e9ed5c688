// The particle simulation. Particles live in a pool sized once from the
// description; a dead particle is replaced by the last live one, so the live
// ones stay packed at the front and a frame allocates nothing.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particle_system.h"

namespace engine {

std::uint32_t ParticleRandom::next() {
    // splitmix64: tiny state, good spread, and any seed will do.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return std::uint32_t((z ^ (z >> 31)) >> 32);
}

ParticleDescription ParticleEmitter::emptyDescription() {
    ParticleDescription empty;
    empty.maxParticles = 0;
    empty.emissionRate = 0;
    return empty;
}

ParticleEmitter::ParticleEmitter(ParticleDescription description, std::uint64_t seed)
    : description_(std::move(description)), random_(seed) {
    const int capacity = std::clamp(description_.maxParticles, 0, ParticleDescription::kMaxParticlesLimit);
    description_.maxParticles = capacity;
    pool_.resize(size_t(capacity));
    rate_ = description_.emissionRate > 0 ? description_.emissionRate
                                          : float(capacity) / std::max(description_.life, 0.001f);
    active_ = capacity > 0;
}

void ParticleEmitter::reset() {
    count_ = 0;
    elapsed_ = 0;
    emitDebt_ = 0;
    active_ = description_.maxParticles > 0;
}

namespace {

float vary(ParticleRandom& random, float base, float variance) {
    return variance == 0 ? base : base + variance * random.symmetric();
}

float channel(float value) { return std::clamp(value, 0.0f, 255.0f); }

ParticleColor varyColor(ParticleRandom& random, const ParticleColor& base, const ParticleColor& variance) {
    return {channel(vary(random, base.r, variance.r)), channel(vary(random, base.g, variance.g)),
            channel(vary(random, base.b, variance.b)), channel(vary(random, base.a, variance.a))};
}

}  // namespace

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleDescription& d = description_;
    ParticleRandom& r = random_;
    Particle& p = pool_[size_t(count_++)];

    p.origin = origin;
    p.position = {d.area.width == 0 ? 0 : d.area.width * 0.5f * r.symmetric(),
                  d.area.height == 0 ? 0 : d.area.height * 0.5f * r.symmetric()};
    const float angle = vary(r, d.angle, d.angleVariance) * (std::numbers::pi_v<float> / 180);
    const float speed = vary(r, d.speed, d.speedVariance);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = vary(r, d.radialAcceleration, d.radialAccelerationVariance);
    p.tangentialAcceleration = vary(r, d.tangentialAcceleration, d.tangentialAccelerationVariance);

    p.age = 0;
    p.life = std::max(vary(r, d.life, d.lifeVariance), 0.01f);

    p.size = std::max(vary(r, d.startSize, d.startSizeVariance), 0.0f);
    p.sizeDelta = d.endSize == ParticleDescription::kStartSize
                      ? 0
                      : (std::max(vary(r, d.endSize, d.endSizeVariance), 0.0f) - p.size) / p.life;
    p.rotation = vary(r, d.startRotation, d.startRotationVariance);
    p.spin = vary(r, d.spin, d.spinVariance);

    const ParticleColor& base = d.startColors.size() == 1
                                    ? d.startColors[0]
                                    : d.startColors[r.below(std::uint32_t(d.startColors.size()))];
    p.color = varyColor(r, base, d.startColorVariance);
    if (d.endColor) {
        const ParticleColor end = varyColor(r, *d.endColor, d.endColorVariance);
        p.colorDelta = {(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life,
                        (end.b - p.color.b) / p.life, (end.a - p.color.a) / p.life};
    } else {
        p.colorDelta = {0, 0, 0, 0};
    }
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (dt <= 0) return;
    const ParticleDescription& d = description_;

    // Age and move the live particles; the dead are replaced by the last live one.
    const bool accelerates = d.radialAcceleration != 0 || d.radialAccelerationVariance != 0 ||
                             d.tangentialAcceleration != 0 || d.tangentialAccelerationVariance != 0;
    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.age += dt;
        if (p.age >= p.life) {
            p = pool_[size_t(--count_)];
            continue;
        }
        Vec2 acceleration = d.gravity;
        if (accelerates) {
            const float length = p.position.length();
            if (length > 0) {
                const Vec2 radial = p.position * (1 / length);
                acceleration += radial * p.radialAcceleration;
                acceleration += Vec2{-radial.y, radial.x} * p.tangentialAcceleration;
            }
        }
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
        p.size = std::max(p.size + p.sizeDelta * dt, 0.0f);
        p.rotation += p.spin * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        ++i;
    }

    if (!active_) return;

    // Emit for the part of this step that lies within the duration.
    float emitting = dt;
    if (d.duration != ParticleDescription::kEndless) emitting = std::min(dt, float(d.duration - elapsed_));
    elapsed_ += dt;
    if (emitting > 0) {
        // The whole particles due are taken off the debt at once; those the
        // pool has no room for are dropped. Counting them off one by one
        // would never end once the debt is too large for a float to change
        // by one.
        emitDebt_ += rate_ * emitting;
        const float due = std::floor(emitDebt_);
        emitDebt_ -= due;
        const int room = d.maxParticles - count_;
        const int born = due < float(room) ? int(due) : room;
        for (int i = 0; i < born; ++i) emit(origin);
    }
    if (d.duration != ParticleDescription::kEndless && elapsed_ >= d.duration) active_ = false;
}

}  // namespace engine
