// The classroom's kept effects run for as long as they are shown.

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

// The spray mist and the sponge's bubbles are made once and only shown and
// hidden, so they must never run dry.
TEST(ClassroomAssets, KeptEffectsAreEndless) {
    for (const char* name : {"cleaningSprayk.plist", "BrushBubblek.plist"}) {
        std::string error;
        const auto description = engine::parseParticleDescription(readAsset(name), error);
        ASSERT_TRUE(description) << name << ": " << error;
        EXPECT_LT(description->duration, 0) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TAVRELO_ASSET_DIR) / description->texture)) << name;
    }
}

}  // namespace
