// The particle descriptions that ship with the game: each must be usable,
// and its texture must be built beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/particle_system.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<ParticleDescription> readShipped(const std::string& name, std::string& error) {
    std::ifstream in(fs::path(TAVRELO_ASSET_DIR) / name, std::ios::binary);
    if (!in) {
        error = "missing";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseParticleDescription(text.str(), error);
}

TEST(ShippedParticles, EveryDescriptionIsUsableAndHasItsTexture) {
    int seen = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(TAVRELO_ASSET_DIR)) {
        if (entry.path().extension() != ".plist") continue;
        ++seen;
        const std::string name = entry.path().filename().string();
        std::string error;
        const auto description = readShipped(name, error);
        ASSERT_TRUE(description) << name << ": " << error;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TAVRELO_ASSET_DIR) / description->texture))
            << name << " names " << description->texture;
    }
    EXPECT_GT(seen, 0);
}

// Reward bursts and hints are created anew each time and never removed, so
// they must end by themselves; effects that are kept and only shown or hidden
// must never run dry.
TEST(ShippedParticles, BurstsEndByThemselvesAndKeptEffectsAreEndless) {
    const struct {
        const char* name;
        bool endless;
    } cases[] = {
        {"Gen_Park.plist", false},
        {"View_Endk.plist", false},
        {"indication_particlek.plist", false},
        {"soap_particles_bubble.plist", true},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto description = readShipped(c.name, error);
        ASSERT_TRUE(description) << c.name << ": " << error;
        if (c.endless) {
            EXPECT_EQ(description->duration, ParticleDescription::kEndless) << c.name;
        } else {
            EXPECT_GE(description->duration, 0) << c.name;
            EXPECT_LE(description->duration, 3) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
