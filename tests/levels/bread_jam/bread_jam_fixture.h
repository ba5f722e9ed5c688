#pragma once

// What bread and jam's tests share: a game, a finger and the script, with the
// table or the sandwich opened, and the script played on to a step.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "levels/bread_jam/bread_jam_view.h"
#include "levels/bread_jam/bread_jam_view2.h"
#include "shell/game_state.h"
#include "support/bread_jam_script.h"
#include "support/game_environment.h"
#include "support/touch_player.h"

namespace testplay {

class BreadJamFixture : public ::testing::Test {
protected:
    using TableStep = Bread_Jam_View::Step;
    using SandwichStep = bread_jam_view2::Step;

    BreadJamFixture() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {}

    void openTable() {
        ASSERT_TRUE(openLevel(5));
        player_ = std::make_unique<TouchPlayer>(*BreadJamScript::table(), TouchPlayer::Options{});
    }

    void openSandwich() {
        engine::SceneManager::instance().replaceScene(bread_jam_view2::createScene());
        engine::SceneManager::instance().stepFrame();
        ASSERT_NE(BreadJamScript::sandwich(), nullptr);
        player_ = std::make_unique<TouchPlayer>(*BreadJamScript::sandwich(), TouchPlayer::Options{});
    }

    Bread_Jam_View& table() { return *BreadJamScript::table(); }
    bread_jam_view2& sandwich() { return *BreadJamScript::sandwich(); }

    // Plays on with the script until the scene is at `step`, and lifts the finger.
    void playUntil(TableStep step) {
        const engine::SceneManager& manager = engine::SceneManager::instance();
        const double limit = manager.time() + 300;
        while (table().step() != step && manager.time() < limit) script_.act(*player_);
        ASSERT_EQ(table().step(), step);
        player_->up();
    }

    void playUntil(SandwichStep step) {
        const engine::SceneManager& manager = engine::SceneManager::instance();
        const double limit = manager.time() + 300;
        while (sandwich().step() != step && manager.time() < limit) script_.act(*player_);
        ASSERT_EQ(sandwich().step(), step);
        player_->up();
    }

    // Puts the finger down on the sprite's picture.
    void pick(const engine::Sprite& sprite) {
        const auto point = player_->pickPoint(sprite);
        ASSERT_TRUE(point);
        player_->down(*point);
    }

    GameEnvironment env_;
    std::unique_ptr<TouchPlayer> player_;
    BreadJamScript script_{ScriptOptions{}};
};

}  // namespace testplay
