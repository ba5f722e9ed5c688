#pragma once

// Rewards: a particle burst at a finished spot or step with the spot-done
// cue, and a praise voice picked at random.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/design_frame.h"
#include "engine/particle_system.h"

namespace common {

// Adds the effect at the design point, or at the placed point or the node's
// position as it is, at the mean scale and z order `z`, with the duration its
// description gives, and plays `cue` once.
engine::ParticleSystem& burst(engine::Node& layer, const std::string& effect, Vec2 designPoint, int z,
                              const std::string& cue);
engine::ParticleSystem& burst(engine::Node& layer, const std::string& effect, Placed at, int z,
                              const std::string& cue);
inline engine::ParticleSystem& burst(engine::Node& layer, const std::string& effect, engine::NodePosition at,
                                     int z, const std::string& cue) {
    return burst(layer, effect, Placed{at}, z, cue);
}

// The praise clip for a random value: value modulo (clips + silentPicks)
// picks a clip; a pick past the clips is silent (null).
const char* praiseClip(std::span<const char* const> clips, std::uint32_t randomValue,
                       unsigned silentPicks = 0);

// The eight praise voices the classroom and the science lab pick from.
inline constexpr std::array<const char*, 8> kPraiseVoices{
    "amezing123k.mp3",   "awesome123k.mp3", "beautyful123k.mp3", "wonderful123k.mp3",
    "fantastic123k.mp3", "great123k.mp3",   "perfect123k.mp3",   "well_done123k.mp3",
};

// The ten praise voices the toy repair and the bathroom pick from; the
// random value picks by index, so the order is part of the levels' rules.
inline constexpr std::array<const char*, 10> kTenPraiseVoices{
    "amazing.mp3",
    "awesome.mp3",
    "perfect.mp3",
    "fantastic.mp3",
    "great.mp3",
    "welldone.mp3",
    "wonderful.mp3",
    "you_are_very_telented.mp3",
    "you_have_got_skills.mp3",
    "excellent.mp3",
};

// Plays a praise clip picked by the game's random source, once at full volume.
void praise(std::span<const char* const> clips, unsigned silentPicks = 0);

}  // namespace common
