// Exact rules of the bread and jam level that a playthrough would not
// notice: counts and thresholds, what an early release keeps, and the two
// places where a late callback used to undo the child's work.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bread_jam_fixture.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "shell/game_state.h"
#include "support/bread_jam_script.h"
#include "support/game_environment.h"

namespace {

using namespace testplay;
using TableStep = Bread_Jam_View::Step;
using SandwichStep = bread_jam_view2::Step;

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

constexpr int kFramesPerSecond = 60;

class BreadJamRules : public BreadJamFixture {
protected:
    void waitSeconds(double seconds) { player_->wait(int(seconds * kFramesPerSecond + 0.5)); }

    // The sounds preloaded so far, in order; `expected` must stand in it as one run.
    void expectPreloaded(const std::vector<std::string>& expected) {
        const std::vector<std::string> preloaded = testplay::preloadedSounds(env_.audio());
        EXPECT_NE(std::search(preloaded.begin(), preloaded.end(), expected.begin(), expected.end()),
                  preloaded.end())
            << ::testing::PrintToString(preloaded);
    }
};

// Each scene preloads its sounds in its rules' order, the praise voices
// among them ("perfect" twice).
TEST_F(BreadJamRules, PreloadsItsSoundsInTheRulesOrder) {
    openTable();
    expectPreloaded({
        "tool_back_to_place.mp3",
        "tool_fly_in.mp3",
        "dishes.mp3",
        "coloring_selected.mp3",
        "amazing.mp3",
        "awesome.mp3",
        "perfect.mp3",
        "fantastic.mp3",
        "great.mp3",
        "perfect.mp3",
        "well done.mp3",
        "wonderful.mp3",
        "you_are_very_telented.mp3",
        "you_have_got_skills.mp3",
        "excellent.mp3",
        "cheer.mp3",
        "button_sound.mp3",
        "rubbing_soap.mp3",
        "towel.mp3",
        "rating_close_sound.mp3",
        "item_dust.mp3",
        "cleaningSpray.mp3",
    });
    openSandwich();
    expectPreloaded({
        "laugh__f.mp3",
        "tool_back_to_place.mp3",
        "tool_fly_in.mp3",
        "knife.mp3",
        "coloring_selected.mp3",
        "scale_up.mp3",
        "return_tool.mp3",
        "magical_stars.mp3",
        "earOpen.mp3",
        "tool_picked.mp3",
        "item_selection_1.mp3",
        "rubbing_soap.mp3",
        "change_background_button.mp3",
        "spa_facial_cleanser.mp3",
        "first_tune_up.mp3",
        "amazing.mp3",
        "awesome.mp3",
        "perfect.mp3",
        "fantastic.mp3",
        "great.mp3",
        "perfect.mp3",
        "well done.mp3",
        "wonderful.mp3",
        "you_are_very_telented.mp3",
        "you_have_got_skills.mp3",
        "excellent.mp3",
        "cheer.mp3",
    });
}

TEST_F(BreadJamRules, ADustDroppedOnItsWayBackIsBinnedAndCounted) {
    openTable();
    playUntil(TableStep::DustPick);
    waitSeconds(1);
    const engine::Sprite& dust = *table().clearing().dusts[0];
    pick(dust);
    ASSERT_EQ(table().step(), TableStep::DustInHand);
    player_->move(dust.position() + engine::Vec2{30, 0});

    // Let go twice: the second return replaces the first, so the step stays
    // in hand until the second one is home.
    player_->up();
    waitSeconds(0.25);
    player_->down({900, 600});
    player_->move({890, 600});
    player_->up();
    waitSeconds(0.35);
    EXPECT_EQ(table().step(), TableStep::DustInHand) << "the first return put the step back";
    waitSeconds(0.3);
    EXPECT_EQ(table().step(), TableStep::DustPick);
    // Home where it lay: dust 1 lies at (618.37, 318.0).
    EXPECT_EQ(dust.position(), (engine::Vec2{618.37f, 318.0f}));

    // Let go once more, and drop it into the bin while it flies home.
    pick(dust);
    player_->move(dust.position() + engine::Vec2{30, 0});
    player_->up();
    waitSeconds(0.1);
    player_->down({900, 600});
    while (table().step() == TableStep::DustInHand)
        player_->moveToward(table().frame().dropZone->position(), 40);
    EXPECT_EQ(table().step(), TableStep::DustFalling);
    player_->up();
    waitSeconds(1);
    EXPECT_EQ(table().step(), TableStep::DustPick);
    EXPECT_EQ(table().doneCount(), 1);
    EXPECT_EQ(dust.opacity(), Bread_Jam_View::kDone);
    EXPECT_FALSE(dust.isVisible());
}

// A dust let go of is taken by a finger that comes down before it is home:
// its way home stops there, and from the finger's first move it stays under
// the finger instead of being pulled back between the finger's moves.
TEST_F(BreadJamRules, ADustOnItsWayBackStaysUnderTheFingerThatMoves) {
    openTable();
    playUntil(TableStep::DustPick);
    waitSeconds(1);
    const engine::Sprite& dust = *table().clearing().dusts[0];
    pick(dust);
    player_->move(dust.position() + engine::Vec2{30, 0});
    player_->up();
    waitSeconds(0.1);
    player_->down({700, 500});
    const engine::Vec2 taken = dust.position();
    player_->wait(3);
    EXPECT_EQ(dust.position(), taken) << "the finger down, it should wait for the finger's move";
    player_->move({690, 500});
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_EQ(dust.position(),
                  table().toLocal(engine::SceneManager::instance().input().activeTouch()->location))
            << "frame " << frame;
        player_->wait();
    }
    EXPECT_EQ(table().step(), TableStep::DustInHand);
    player_->up();
}

// A dust taken while it hops to be noticed is the finger's: the hop no
// longer moves it, and let go of, it goes home to where it hopped from.
TEST_F(BreadJamRules, ADustTakenWhileItHopsStaysUnderTheFingerAndGoesHomeToItsPlace) {
    openTable();
    playUntil(TableStep::DustPick);
    const engine::Sprite& dust = *table().clearing().dusts[0];
    const engine::Vec2 home = dust.position();
    for (int i = 0; i < 60 * 30 && dust.numberOfRunningActions() == 0; ++i) player_->wait();
    ASSERT_GT(dust.numberOfRunningActions(), 0) << "the dust never hopped";
    player_->wait(15);
    pick(dust);
    ASSERT_EQ(table().step(), TableStep::DustInHand);
    const engine::Vec2 still = home + engine::Vec2{-80, -60};
    for (int frame = 0; frame < 60; ++frame) {
        player_->move(still);
        EXPECT_EQ(dust.position(), still) << "frame " << frame;
    }
    player_->up();
    waitSeconds(0.6);
    EXPECT_EQ(table().step(), TableStep::DustPick);
    EXPECT_EQ(dust.position(), home);
}

TEST_F(BreadJamRules, DishesWaitForTheBasket) {
    openTable();
    playUntil(TableStep::DishPick);
    ASSERT_NE(table().clearing().basket->opacity(), Bread_Jam_View::kDone);
    pick(*table().clearing().dishes[0]);
    EXPECT_EQ(table().step(), TableStep::DishPick);
    player_->up();
    waitSeconds(2.2);
    EXPECT_EQ(table().clearing().basket->opacity(), Bread_Jam_View::kDone);
    pick(*table().clearing().dishes[0]);
    EXPECT_EQ(table().step(), TableStep::DishInHand);
}

TEST_F(BreadJamRules, TheSpongeCleansInOneHundredAndTwentyRubsAndKeepsItsWorkOverARelease) {
    openTable();
    playUntil(TableStep::SpongePick);
    const engine::Sprite& stain = *table().stains().sponged;
    const engine::Sprite& sponge = *table().stains().sponge;
    // The sponge's tip is 20 left of and 20 above the finger.
    const engine::Vec2 onStain = stain.position() + engine::Vec2{21, -19};
    auto bar = [&] { return table().frame().bar->percentage(); };

    pick(sponge);
    ASSERT_EQ(table().step(), TableStep::SpongeInHand);
    player_->move({900, 650});  // off the stain: nothing
    EXPECT_EQ(stain.opacity(), 255);
    int rubs = 0;
    while (rubs < 119) {
        player_->move(onStain + engine::Vec2{rubs % 2 ? 8.0f : -8.0f, 0});
        ++rubs;
    }
    EXPECT_EQ(stain.opacity(), 17);
    // One rub short the bar is not full: 119 of 120.
    EXPECT_NEAR(bar(), 100.0 * 119 / 120, 1e-3);

    // Released one rub short: it keeps its opacity; caught again on its way
    // back, the last rub finishes it and the sponge leaves.
    player_->up();
    EXPECT_EQ(stain.opacity(), 17);
    waitSeconds(0.1);
    player_->down({900, 650});
    player_->move(onStain);
    EXPECT_EQ(table().step(), TableStep::SpongeLeaving);
    EXPECT_EQ(stain.opacity(), 0);
    EXPECT_EQ(bar(), 100);
    player_->up();
    waitSeconds(0.6);
    EXPECT_GE(int(table().step()), int(TableStep::SpongeLeaving));
    const double limit = manager().time() + 10;
    while (table().step() != TableStep::TowelPick && manager().time() < limit) player_->wait();
    EXPECT_EQ(table().step(), TableStep::TowelPick);
}

TEST_F(BreadJamRules, AToolWaitingAfterAReleaseWigglesOnceHoweverLongItWaits) {
    openTable();
    playUntil(TableStep::SpongePick);
    pick(*table().stains().sponge);
    player_->move({900, 650});
    player_->up();
    waitSeconds(1);
    const int running = table().stains().sponge->numberOfRunningActions();
    // The attention timer asks for the wiggle every 4 s.
    waitSeconds(60);
    EXPECT_EQ(table().step(), TableStep::SpongePick);
    EXPECT_EQ(table().stains().sponge->numberOfRunningActions(), running);
    EXPECT_LE(running, 1);
}

TEST_F(BreadJamRules, EachSprayedSpotFillsAQuarterOfTheBar) {
    openTable();
    playUntil(TableStep::SprayPick);
    for (int spot = 1; spot <= 4; ++spot) {
        playUntil(TableStep::SpotSprayed);
        EXPECT_FLOAT_EQ(table().frame().bar->percentage(), 25.0f * spot);
        if (spot < 4) playUntil(TableStep::SprayPick);
    }
    playUntil(TableStep::SpongePick);
    EXPECT_EQ(table().frame().bar->percentage(), 0);
}

// Held over a spot that is sprayed and still fading, the spray presses
// its trigger once, however long it stays there, and sprays nothing more;
// let go, it stops pressing.
TEST_F(BreadJamRules, ASprayHeldOverASprayedSpotPressesOnce) {
    openTable();
    playUntil(TableStep::SprayPick);
    waitSeconds(1);
    const engine::Sprite& spray = *table().spraying().spray;
    const engine::Sprite& spot = *table().spraying().spots[1];
    // The spray's tip is 20 left of and 80 above the finger; spot 2 fades
    // for 2 s once sprayed.
    const engine::Vec2 onSpot = spot.position() + engine::Vec2{21, -79};
    pick(spray);
    player_->move(onSpot);
    ASSERT_EQ(table().step(), TableStep::SpotSprayed);
    player_->up();
    waitSeconds(1.2);
    ASSERT_EQ(table().step(), TableStep::SprayPick);
    ASSERT_GT(spot.opacity(), 0);
    pick(spray);
    for (int k = 0; k < 30; ++k) player_->move(onSpot + engine::Vec2{k % 2 ? 2.0f : -2.0f, 0});
    EXPECT_EQ(table().step(), TableStep::SprayInHand);
    EXPECT_FLOAT_EQ(table().frame().bar->percentage(), 25);
    EXPECT_EQ(spray.numberOfRunningActions(), 1);
    // Let go while the press shows its second picture: back at its place
    // the spray shows the first again.
    for (int n = 0; n < 12 && spray.texture()->name() != "tool_1_spary_2.png"; ++n) player_->move(onSpot);
    ASSERT_EQ(spray.texture()->name(), "tool_1_spary_2.png");
    player_->up();
    EXPECT_EQ(spray.texture()->name(), "tool_1_spary_1.png");
}

TEST_F(BreadJamRules, TheTableHandsOverToTheSandwichWithTheLevelNumberKept) {
    LEVELNO = 5;
    openTable();
    const double limit = manager().time() + 300;
    while (BreadJamScript::table() && manager().time() < limit) script_.act(*player_);
    ASSERT_NE(BreadJamScript::sandwich(), nullptr);
    EXPECT_EQ(LEVELNO, 5);
}

TEST_F(BreadJamRules, ASpreadTakesOneHundredAndTwentyThreeMovesOverTheSlice) {
    openSandwich();
    playUntil(SandwichStep::ButterKnifePick);
    waitSeconds(1);
    pick(*sandwich().butter().knife);
    ASSERT_EQ(sandwich().step(), SandwichStep::Buttering);
    // The knife's tip is 20 left of and 30 above the finger.
    const engine::Vec2 over = sandwich().plate().plate->position() + engine::Vec2{21, -29};
    int moves = 0;
    float barBeforeLast = 0;
    while (sandwich().step() == SandwichStep::Buttering && moves < 200) {
        barBeforeLast = sandwich().frame().bar->percentage();
        player_->move(over + engine::Vec2{moves % 2 ? 10.0f : -10.0f, 0});
        ++moves;
        if (moves == 60) {
            // A release keeps what was spread.
            player_->up();
            EXPECT_EQ(sandwich().plate().butter->opacity(), 120);
            waitSeconds(1);
            pick(*sandwich().butter().knife);
        }
    }
    EXPECT_EQ(moves, 123);
    // The bar is full with the last move and not before: 122 of 123.
    EXPECT_NEAR(barBeforeLast, 100.0 * 122 / 123, 1e-3);
    EXPECT_EQ(sandwich().frame().bar->percentage(), 100);
    EXPECT_EQ(sandwich().plate().butter->opacity(), 255);
}

TEST_F(BreadJamRules, TheJarLeavingLateDoesNotRunTheTopSliceAhead) {
    openSandwich();
    playUntil(SandwichStep::TopSliceTap);
    // The jar is still on its way out; the child taps at once.
    player_->down({600, 500});
    player_->up();
    ASSERT_EQ(sandwich().step(), SandwichStep::TopSliceLaying);
    waitSeconds(0.8);  // the jar is gone by now
    EXPECT_EQ(sandwich().step(), SandwichStep::TopSliceLaying);
    waitSeconds(0.4);  // the slice is laid
    EXPECT_EQ(sandwich().step(), SandwichStep::TopSliceReward);
    waitSeconds(0.7);
    EXPECT_EQ(sandwich().step(), SandwichStep::SaucePick);
}

}  // namespace
