/*
 * Plays an effect with its cue and picks praise clips; the design point form of burst only
 * converts the point and hands over to the placed form.
 */
#include "common/reward.h"

#include "common/tool_motion.h"
#include "engine/random.h"

namespace common {

engine::ParticleSystem& burst(engine::Node& layer, const std::string& effect, Vec2 designPoint, int z,
                              const std::string& cue) {
    return burst(layer, effect, DesignFrame::current().at(designPoint), z, cue);
}

engine::ParticleSystem& burst(engine::Node& layer, const std::string& effect, Placed at, int z,
                              const std::string& cue) {
    engine::ParticleSystem& particles = addEffect(layer, effect, at, z);
    playOnce(cue);
    return particles;
}

const char* praiseClip(std::span<const char* const> clips, std::uint32_t randomValue, unsigned silentPicks) {
    const std::uint32_t choices = std::uint32_t(clips.size()) + silentPicks;
    // With no clips and no silent picks there is nothing to choose from, and the modulo below
    // would divide by zero.
    if (choices == 0) return nullptr;
    const std::uint32_t pick = randomValue % choices;
    // With 8 clips and 2 silent picks, 17 gives pick 7, the last clip, and 18 gives pick 8, which
    // is silent.
    return pick < clips.size() ? clips[pick] : nullptr;
}

void praise(std::span<const char* const> clips, unsigned silentPicks) {
    if (const char* clip = praiseClip(clips, engine::randomValue(), silentPicks)) playOnce(clip);
}

}  // namespace common
