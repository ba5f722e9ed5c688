// Any bytes as a particle description. A description that is read runs for
// two seconds at the game's step, and each frame is built into quads as it
// would be drawn: one quad a live particle, never more than the pool holds.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    std::optional<engine::ParticleDescription> description =
        engine::parseParticleDescription({reinterpret_cast<const char*>(data), size}, problem);
    if (!description) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    const int pool = description->maxParticles;
    FUZZ_CHECK(pool >= 1 && pool <= engine::ParticleDescription::kMaxParticlesLimit);
    FUZZ_CHECK(description->emissionRate <= engine::ParticleDescription::kMaxEmissionRate);

    engine::ParticleSystem effect(std::move(*description), nullptr, /*seed=*/size);
    effect.setPosition({512, 384});
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 60) effect.setPosition({100, 700});  // free particles stay behind
        effect.update(1.0f / 60);
        FUZZ_CHECK(effect.particleCount() >= 0 && effect.particleCount() <= pool);
        effect.buildQuads(engine::Affine{}, vertices, indices);
        FUZZ_CHECK(vertices.size() == std::size_t(effect.particleCount()) * 4);
        FUZZ_CHECK(indices.size() == std::size_t(effect.particleCount()) * 6);
    }
    return 0;
}
