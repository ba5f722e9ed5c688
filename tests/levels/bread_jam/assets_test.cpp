// The bread and jam level's kept effects: made once, then only shown, hidden
// and moved, they must never run dry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/particle_system.h"

namespace {

namespace fs = std::filesystem;

std::string readAsset(const std::string& name) {
    std::ifstream in(fs::path(TAVRELO_ASSET_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BreadJamAssets, TheSpongesFoamAndTheSparklesAreEndless) {
    // The foam keeps its description's duration; the sparkles are made endless
    // by the level too, but are endless on their own as well.
    for (const char* name : {"foam-ld.plist", "buildingFixed.plist", "magic_comb.plist"}) {
        std::string error;
        const auto description = engine::parseParticleDescription(readAsset(name), error);
        ASSERT_TRUE(description) << name << ": " << error;
        EXPECT_EQ(description->duration, engine::ParticleDescription::kEndless) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TAVRELO_ASSET_DIR) / description->texture)) << name;
    }
}

}  // namespace
