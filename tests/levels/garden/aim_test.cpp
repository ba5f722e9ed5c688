// The garden's hints show the whole gesture their step takes, so that a
// child who copies the hand gets the step done: the saw is taken to the
// dotted line and sawn to and fro on it; a load of sand and a hose are
// carried from where the finger took them to where they go, and only there
// do they work; digging and refilling start where the finger holds the spade.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "support/game_environment.h"
#include "support/garden_script.h"
#include "support/hand_fingertip.h"
#include "support/hint_copy.h"

namespace {

using namespace testplay;
using Step = Garden_Cleaning::Step;
using engine::Vec2;

class GardenAim : public ::testing::Test {
protected:
    GardenAim() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        openLevel(1);
        garden_ = GardenScript::level();
        player_ = std::make_unique<TouchPlayer>(*garden_, TouchPlayer::Options{});
    }

    void playUntil(Step step) {
        engine::SceneManager& scenes = engine::SceneManager::instance();
        const double limit = scenes.time() + 300;
        while (garden_->step() != step && scenes.time() < limit) script_.act(*player_);
        ASSERT_EQ(garden_->step(), step);
    }

    // The fingertip in each of `frames` frames from now.
    std::vector<Vec2> fingertipFor(int frames) {
        std::vector<Vec2> way;
        for (int n = 0; n < frames; ++n) {
            way.push_back(fingertipOf(hand()));
            player_->wait();
        }
        return way;
    }

    // The finger, down, goes to `to` in strides of 20 units.
    void carryTo(Vec2 to) {
        while ((player_->finger() - to).length() > 1) {
            const Vec2 d = to - player_->finger();
            player_->move(player_->finger() + d * std::min(1.0f, 20 / d.length()));
        }
    }

    const engine::Sprite& hand() const { return *garden_->frame().hintHand; }

    GameEnvironment env_;
    Garden_Cleaning* garden_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    GardenScript script_{ScriptOptions{}};
};

// The sawing hint used to wiggle 10 units beside the dotted line's right end;
// copied, it sawed nothing that showed as sawing. Now it starts on the saw at
// rest and strokes to and fro on the line.
TEST_F(GardenAim, TheSawingHintTakesTheSawToTheLineAndSawsAlongIt) {
    playUntil(Step::Sawing);
    const std::vector<Vec2> way = fingertipFor(240);
    EXPECT_TRUE(garden_->tree().saw->boundingBox().containsPoint(way.front()))
        << "the hand starts at (" << way.front().x << ", " << way.front().y << "), not on the saw";
    const engine::Rect line = garden_->tree().dottedLine->boundingBox();
    float left = line.maxX(), right = line.minX();
    for (const Vec2& at : way) {
        if (!line.containsPoint(at)) continue;
        left = std::min(left, at.x);
        right = std::max(right, at.x);
    }
    EXPECT_GE(right - left, 60) << "the hand saws from x " << left << " to " << right << " on the line";
}

// A load and a hose used to work where the bobbing hand was met. The hand now
// shows the carry, from the thing taken to where it goes: copied, it pours
// the load and lays the hose there; met anywhere else on its way, it does
// nothing.
TEST_F(GardenAim, EachCarryHintGoesFromWhatIsHeldToWhereItWorks) {
    const struct {
        Step carry, done;
        std::function<const engine::Sprite&(const Garden_Cleaning&)> held;
        std::function<engine::Rect(const Garden_Cleaning&)> place;
    } rows[]{
        {Step::FirstLoadCarry, Step::FirstLoadPour,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return g.shovel(); },
         [](const Garden_Cleaning& g) { return g.pourArea(); }},
        {Step::SecondPipeCarry, Step::SecondPipeLaid,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.pipes().pipes[1]; },
         [](const Garden_Cleaning& g) { return g.hoseDropArea(1); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.carry));
        playUntil(row.carry);
        ASSERT_TRUE(player_->isDown());
        const engine::Rect held = row.held(*garden_).boundingBox();
        const std::vector<Vec2> early = fingertipFor(12);
        EXPECT_TRUE(held.containsPoint(early.front())) << "the hand starts at (" << early.front().x << ", "
                                                       << early.front().y << "), not on what is held";
        // Met on its way, away from where the thing goes: nothing.
        ASSERT_FALSE(row.place(*garden_).containsPoint(hand().position()));
        carryTo(hand().position());
        EXPECT_EQ(garden_->step(), row.carry) << "it works where the hand is met, away from its place";

        const std::vector<Vec2> way = watchDragHint(*player_, hand(), fingertipOf);
        ASSERT_FALSE(way.empty());
        EXPECT_TRUE(row.place(*garden_).containsPoint(way.back()))
            << "the hand ends at (" << way.back().x << ", " << way.back().y << "), not where it goes";
        carryTo(way.front());
        for (const Vec2& at : way) {
            if (garden_->step() != row.carry) break;
            player_->move(at);
        }
        EXPECT_EQ(garden_->step(), row.done);
    }
}

// The digging and refill hints used to start at the spade's middle at rest,
// where the finger may not be, and move off at once. They now start where the
// finger took the spade, and wait there a moment.
TEST_F(GardenAim, TheDigAndRefillHintsStartWhereTheFingerHoldsTheSpade) {
    for (const auto& [pick, work] :
         {std::pair{Step::DigPick, Step::Digging}, {Step::RefillPick, Step::Refilling}}) {
        SCOPED_TRACE(int(work));
        playUntil(pick);
        if (player_->isDown()) player_->up();
        const engine::Sprite& spade = garden_->shovel();
        for (int n = 0; n < 120 && spade.numberOfRunningActions() > 0; ++n) player_->wait();
        // Off the spade's middle, on its box.
        const Vec2 at = spade.position() + Vec2{40, 40};
        ASSERT_TRUE(spade.boundingBox().containsPoint(at));
        ASSERT_TRUE(player_->down(at));
        ASSERT_EQ(garden_->step(), work);
        const std::vector<Vec2> way = fingertipFor(10);
        for (const Vec2& tip : way)
            EXPECT_LT((tip - at).length(), 1) << "the fingertip at (" << tip.x << ", " << tip.y << ")";
        player_->up();
    }
}

}  // namespace
