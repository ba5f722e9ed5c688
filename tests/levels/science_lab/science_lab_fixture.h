#pragma once

// What the science lab's tests share: a game with the lab open, a finger
// and the script.

#include <gtest/gtest.h>

#include <memory>

#include "levels/science_lab/science_lab.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/science_lab_script.h"
#include "support/touch_player.h"

namespace testplay {

class ScienceLabFixture : public ::testing::Test {
protected:
    explicit ScienceLabFixture(TouchPlayer::Options finger) : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        LEVELNO = 3;
        openLevel(3);
        lab_ = ScienceLabScript::level();
        player_ = std::make_unique<TouchPlayer>(*lab_, finger);
    }

    GameEnvironment env_;
    ScienceLab_View* lab_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    ScienceLabScript script_{ScriptOptions{}};
};

}  // namespace testplay
