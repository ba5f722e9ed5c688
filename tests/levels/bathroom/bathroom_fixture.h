#pragma once

// What the bathroom's tests share: a game with the bathroom open, a finger
// that paints nothing under the banner-less frame, the script, and the
// script played on until the level is where a test wants it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "levels/bathroom/bathroom.h"
#include "shell/game_state.h"
#include "support/bathroom_script.h"
#include "support/game_environment.h"
#include "support/touch_player.h"

namespace testplay {

class BathroomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LEVELNO = 7;
        open_check = 0;
        ASSERT_TRUE(openLevel(7));
        level_ = BathroomScript::level();
        ASSERT_NE(level_, nullptr);
        player_ = std::make_unique<TouchPlayer>(*level_,
                                                TouchPlayer::Options{.bannerPixels = 0, .checkPaint = false});
    }

    // Lets the test player play on until `done` holds.
    void playUntil(const std::function<bool(const bath_room_cleaning&)>& done) {
        for (int frames = 0; frames < 60 * 900 && !done(*level_); ++frames) script_.act(*player_);
        ASSERT_TRUE(done(*level_)) << script_.where();
    }

    GameEnvironment env_{{.assetFolder = TAVRELO_ASSET_DIR}};
    bath_room_cleaning* level_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    BathroomScript script_{{}};
};

}  // namespace testplay
