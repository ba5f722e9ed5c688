// Exact rules of the science lab that a playthrough would not notice: how a
// fire weakens and goes out, what the fire bar's completion puts out, how the
// spills soak and wipe away, which cut ends join, which joint the tape
// takes, what an early release keeps, and the exit popup.

#include <gtest/gtest.h>

#include <optional>

#include "common/design_frame.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "science_lab_fixture.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/science_lab_script.h"
#include "support/taken_on_the_way.h"

namespace {

using namespace testplay;
using Step = ScienceLab_View::Step;
using engine::Vec2;

class ScienceLabRules : public ScienceLabFixture {
protected:
    ScienceLabRules() : ScienceLabFixture({}) {}

    engine::SceneManager& manager() { return engine::SceneManager::instance(); }

    // Plays the script until the lab is at `step`, with the finger up.
    void playUntil(Step step) {
        const double limit = manager().time() + 300;
        while (lab_->step() != step && manager().time() < limit) script_.act(*player_);
        ASSERT_EQ(lab_->step(), step);
        player_->up();
    }

    void pick(const engine::Sprite& sprite, const engine::Sprite* paintedBy = nullptr) {
        const auto point = player_->pickPoint(sprite, paintedBy);
        ASSERT_TRUE(point);
        player_->down(*point);
    }

    // Moves to and fro around `at`, `times` moves.
    void rubAt(Vec2 at, int times) {
        for (int i = 0; i < times; ++i) player_->move(at + Vec2{i % 2 ? 3.0f : -3.0f, 0});
    }
};

TEST_F(ScienceLabRules, AFireWeakensFifteenTimesThenGoesOutAndALetGoKeepsItsStrength) {
    player_->wait(70);
    const auto& fires = lab_->fires();
    // The fire on the left shelf: the jet's box, 220 right of and 80 above
    // the finger, reaches it alone.
    const engine::Sprite& shelfFire = *fires.boxes[1];
    const Vec2 aim = shelfFire.position() - Vec2{220, 80};
    pick(*fires.extinguisher);
    ASSERT_EQ(lab_->step(), Step::Extinguishing);

    rubAt(aim, 5);
    EXPECT_EQ(shelfFire.opacity(), 255 - 5 * 16);
    player_->up();
    EXPECT_EQ(lab_->step(), Step::ExtinguisherPick);
    player_->wait(40);
    EXPECT_EQ(shelfFire.opacity(), 255 - 5 * 16);
    const float kept = lab_->frame().fireBar->percentage();
    EXPECT_NEAR(kept, 5 * 0.972644f, 1e-4f);

    pick(*fires.extinguisher);
    ASSERT_EQ(lab_->step(), Step::Extinguishing);
    rubAt(aim, 10);
    EXPECT_EQ(shelfFire.opacity(), 15);
    EXPECT_TRUE(fires.flames[1]->isVisible());
    // The move that puts it out adds nothing to the bar; this fire leaves no smoke.
    const float before = lab_->frame().fireBar->percentage();
    rubAt(aim, 1);
    EXPECT_EQ(shelfFire.opacity(), 0);
    EXPECT_FALSE(fires.flames[1]->isVisible());
    EXPECT_EQ(fires.smoke[1], nullptr);
    EXPECT_EQ(lab_->frame().fireBar->percentage(), before);
    // Parked, out of the jet's reach.
    rubAt(aim, 3);
    EXPECT_EQ(lab_->frame().fireBar->percentage(), before);
}

TEST_F(ScienceLabRules, AFullFireBarPutsTheRestOutWithoutSmokeAndBringsTheBin) {
    const auto& fires = lab_->fires();
    // The script puts the fires out one after another, and the bar fills
    // before the last fire has had its last move.
    while (lab_->step() != Step::FiresOut && manager().time() < 200) script_.act(*player_);
    ASSERT_EQ(lab_->step(), Step::FiresOut);
    EXPECT_EQ(lab_->frame().fireBar->percentage(), 99);
    for (std::size_t k = 0; k < fires.boxes.size(); ++k) {
        EXPECT_EQ(fires.boxes[k]->opacity(), 0) << "fire " << k + 1;
        EXPECT_FALSE(fires.flames[k]->isVisible()) << "fire " << k + 1;
    }
    // The last fire (on the right) was still burning: it leaves no smoke.
    EXPECT_FALSE(fires.smoke[6]->isVisible());
    EXPECT_TRUE(fires.smoke[0]->isVisible());
    manager().stepSeconds(1.6);
    for (const auto* smoke : fires.smoke) {
        if (smoke) {
            EXPECT_FALSE(smoke->isVisible());
        }
    }
    manager().stepSeconds(1.6);
    EXPECT_EQ(lab_->step(), Step::BurntItems);
    EXPECT_NEAR(lab_->burntItems().binFront->position().x, 110.87f, 0.01f);
}

TEST_F(ScienceLabRules, SprayingSoaksASpillToTwoHundredAndFortyFiveAndItsRingGoes) {
    playUntil(Step::SprayPick);
    player_->wait(200);
    const auto& spills = lab_->spills();
    const engine::Sprite& first = *spills.spills[0];
    pick(*spills.spray);
    ASSERT_EQ(lab_->step(), Step::Spraying);
    ASSERT_TRUE(spills.rings[0]->isVisible());
    // The spray's box is 110 right of and 65 above the finger.
    const Vec2 aim = first.position() - Vec2{110, 65};
    rubAt(aim, 20);
    EXPECT_EQ(first.opacity(), 120);
    player_->up();
    EXPECT_EQ(lab_->step(), Step::SprayPick);
    EXPECT_EQ(first.opacity(), 120);
    player_->wait(40);
    pick(*spills.spray);
    rubAt(aim, 124);
    EXPECT_EQ(first.opacity(), 244);
    EXPECT_TRUE(spills.rings[0]->isVisible());
    rubAt(aim, 1);
    EXPECT_EQ(first.opacity(), 245);
    EXPECT_FALSE(spills.rings[0]->isVisible());
    rubAt(aim, 5);
    EXPECT_EQ(first.opacity(), 245);
    EXPECT_NEAR(lab_->frame().sprayBar->percentage(), 145 * 0.239885f, 1e-3f);
}

// A spill is murky chemical over clean foam: spraying dissolves the murk a
// little with every soak, so the spill looks cleaner, never dirtier, and a
// soaked spill shows only the foam that the wiper then takes away.
TEST_F(ScienceLabRules, ASprayedSpillLooksCleanerWithEverySoak) {
    playUntil(Step::SprayPick);
    player_->wait(200);
    const auto& spills = lab_->spills();
    for (const engine::Sprite* dirt : spills.dirt) EXPECT_EQ(dirt->opacity(), 255);
    const engine::Sprite& first = *spills.spills[0];
    const engine::Sprite& dirt = *spills.dirt[0];
    pick(*spills.spray);
    const Vec2 aim = first.position() - Vec2{110, 65};
    int murk = dirt.opacity();
    for (int soak = 0; soak < 145; ++soak) {
        rubAt(aim, 1);
        ASSERT_LT(dirt.opacity(), murk) << "at opacity " << int(first.opacity());
        murk = dirt.opacity();
    }
    EXPECT_EQ(first.opacity(), 245);
    EXPECT_EQ(dirt.opacity(), 0);
    EXPECT_TRUE(dirt.isVisible());  // it is drawn with the spill, parked with it
    EXPECT_EQ(dirt.position().x, first.contentSize().width / 2);

    // The full spray bar soaks every spill; the wiper brings no murk back.
    while (lab_->step() != Step::Wiping && manager().time() < 400) script_.act(*player_);
    for (int k = 0; k < 60; ++k) script_.act(*player_);
    for (const engine::Sprite* left : spills.dirt) EXPECT_EQ(left->opacity(), 0);
}

TEST_F(ScienceLabRules, AWipedSpillBurstsOnceAndTheFullWipeBarLeavesNoSpillOnTheFloor) {
    playUntil(Step::WiperPick);
    player_->wait(200);
    const auto& spills = lab_->spills();
    const engine::Sprite& first = *spills.spills[0];
    ASSERT_EQ(first.opacity(), 255);
    const Vec2 place = first.position();
    pick(*spills.wiper);
    ASSERT_EQ(lab_->step(), Step::Wiping);
    // The sponge is 70 left of and 150 below the finger.
    const Vec2 aim = place + Vec2{70, 150};
    rubAt(aim, 122);
    EXPECT_EQ(first.opacity(), 11);
    EXPECT_EQ(first.position(), place);
    rubAt(aim, 1);
    EXPECT_EQ(first.opacity(), 11);
    EXPECT_EQ(first.position(), common::kParked);
    EXPECT_NEAR(lab_->frame().wipeBar->percentage(), 123 * 0.272109f, 1e-3f);

    // The bar fills one rub before the third spill would be wiped away; that
    // spill is taken off the floor with the others.
    while (lab_->step() == Step::Wiping && manager().time() < 400) script_.act(*player_);
    EXPECT_EQ(lab_->step(), Step::SpillsDone);
    for (const engine::Sprite* spill : spills.spills) {
        EXPECT_EQ(spill->opacity(), 11);
        EXPECT_EQ(spill->position(), common::kParked);
    }
}

TEST_F(ScienceLabRules, OnlyTheTwoEndsOfOneWireJoinFromEitherEnd) {
    playUntil(Step::Wires);
    player_->wait(80);
    const auto& wires = lab_->wires();
    // The upper end of wire 1 onto the lower end of wire 2: nothing.
    pick(*wires.endBoxes[0], wires.upperPieces[0]);
    ASSERT_EQ(wires.endFlags[0], ScienceLab_View::EndFlag::InHand);
    while (!player_->moveToward(wires.endBoxes[4]->position(), 20)) {
    }
    player_->move(wires.endBoxes[4]->position());
    EXPECT_EQ(wires.full[0]->opacity(), ScienceLab_View::kWireCut);
    EXPECT_EQ(wires.full[1]->opacity(), ScienceLab_View::kWireCut);
    // Let go, and right away bring the lower end of wire 1 up to it while it
    // glides home: the wire joins and neither end comes back into reach.
    player_->up();
    EXPECT_EQ(wires.endFlags[0], ScienceLab_View::EndFlag::Free);
    pick(*wires.endBoxes[3], wires.lowerPieces[0]);
    ASSERT_EQ(wires.endFlags[3], ScienceLab_View::EndFlag::InHand);
    for (int i = 0; i < 40 && wires.full[0]->opacity() == ScienceLab_View::kWireCut; ++i)
        player_->moveToward(wires.endBoxes[0]->position(), 25);
    EXPECT_EQ(wires.full[0]->opacity(), ScienceLab_View::kWireJoined);
    EXPECT_EQ(wires.endFlags[3], ScienceLab_View::EndFlag::Joined);
    EXPECT_EQ(wires.endFlags[0], ScienceLab_View::EndFlag::Free);
    EXPECT_FALSE(wires.upperPieces[0]->isVisible());
    EXPECT_FALSE(wires.lowerPieces[0]->isVisible());
    player_->up();
    manager().stepSeconds(1);
    EXPECT_EQ(wires.endBoxes[0]->position(), (Vec2{2222, 4444}));
    EXPECT_EQ(wires.endBoxes[3]->position(), (Vec2{-2222, 4444}));
    EXPECT_EQ(lab_->step(), Step::Wires);
}

TEST_F(ScienceLabRules, TheFirstTapeGoesOnWireOneAndNoOtherAndTheRollCannotBeTakenWhileItGlides) {
    playUntil(Step::FirstTapePick);
    player_->wait(150);
    const auto& taping = lab_->taping();
    pick(*taping.roll);
    ASSERT_EQ(lab_->step(), Step::FirstTapeCarry);
    // Over wire 2 and 3 (the sticky end 60 right of the finger) but clear of wire 1.
    const Vec2 overOthers{lab_->wires().full[0]->boundingBox().maxX() - 60 + 20, 200};
    // Along under the wires first, so as not to pass over wire 1 on the way.
    while (!player_->moveToward({overOthers.x, 100}, 25)) {
    }
    while (!player_->moveToward(overOthers, 25)) {
    }
    player_->move(overOthers + Vec2{0, 4});
    EXPECT_EQ(lab_->step(), Step::FirstTapeCarry);
    player_->up();
    EXPECT_EQ(lab_->step(), Step::FirstTapePick);
    player_->wait(40);
    EXPECT_FALSE(taping.pieces[0]->isVisible());

    pick(*taping.roll);
    const Vec2 joint = taping.pieces[0]->position() - Vec2{60, 0};
    while (lab_->step() == Step::FirstTapeCarry) player_->moveToward(joint, 25);
    EXPECT_EQ(lab_->step(), Step::FirstTapeDone);
    player_->up();
    // While it glides to the joint and back, a tap on it does nothing.
    player_->wait(20);
    pick(*taping.roll);
    player_->up();
    EXPECT_EQ(lab_->step(), Step::FirstTapeDone);
    manager().stepSeconds(2.2);
    EXPECT_EQ(lab_->step(), Step::SecondTapePick);
    EXPECT_TRUE(taping.pieces[0]->isVisible());
    EXPECT_FALSE(taping.pieces[1]->isVisible());
}

// The burnt fuse smokes in the open box; the smoke leaves with it, so none
// rises over the new fuse once it is in.
TEST_F(ScienceLabRules, TheSmokeGoesWithTheBurntFuse) {
    playUntil(Step::SecondFuseTap);
    const engine::Sprite& smoke = *lab_->fuse().smoke;
    EXPECT_TRUE(smoke.isVisible());
    EXPECT_EQ(smoke.opacity(), 255);
    while (lab_->step() != Step::Finished && manager().time() < 600) script_.act(*player_);
    ASSERT_EQ(lab_->step(), Step::Finished);
    for (int frame = 0; frame < 150; ++frame) {
        ASSERT_TRUE(!smoke.isVisible() || smoke.opacity() == 0)
            << "smoke over the new fuse at frame " << frame;
        player_->wait();
    }
}

TEST_F(ScienceLabRules, TheExitPopupOpensOnceFromAKeyOrTheHomeButton) {
    const auto& frame = lab_->frame();
    // A key opens the exit popup at z order 100, the home button at 10000; a
    // second request while one is up opens nothing.
    manager().input().keyUp(4);
    manager().stepFrame();
    Exit_PopUp_Ad_View* popup = openExitPopup(*lab_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 100);
    const auto popups = [&] {
        int count = 0;
        for (const auto& child : lab_->children())
            count += dynamic_cast<Exit_PopUp_Ad_View*>(child.get()) != nullptr;
        return count;
    };
    manager().input().keyUp(4);
    manager().stepFrame();
    EXPECT_EQ(popups(), 1);
    ASSERT_TRUE(answerNo(*player_, *lab_));
    EXPECT_EQ(open_check, 0);
    player_->down(frame.homeButton->position());
    player_->up();
    popup = openExitPopup(*lab_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 10000);
    EXPECT_EQ(popups(), 2);
    ASSERT_TRUE(answerNo(*player_, *lab_));
    EXPECT_EQ(open_check, 0);
}

// Under a banner the home button and Next touched. A tap on both opens the
// exit popup and leaves Next to wait for its answer, instead of handing over
// with the game paused under the popup.
TEST(ScienceLabUnderABanner, ATapOnHomeAndNextAtOnceOpensThePopupAndStays) {
    GameEnvironment env({.framePixels = {1920, 1080}, .bannerPixels = 90, .assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    open_check = 0;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {.bannerPixels = 90, .checkPaint = false});
    ScienceLabScript script{ScriptOptions{}};
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double limit = manager.time() + 400;
    while (lab->step() != Step::Finished && manager.time() < limit) script.act(player);
    ASSERT_EQ(lab->step(), Step::Finished);
    player.up();
    manager.stepSeconds(4.6);
    // The buttons, 72 high, no longer meet under the banner (7 units apart);
    // Next, drawn twice as big, reaches over home as it once did.
    engine::Sprite& nextButton = *lab->frame().nextButton;
    nextButton.setScale(nextButton.scaleX() * 2);
    const engine::Rect home = lab->frame().homeButton->boundingBox();
    const engine::Rect next = nextButton.boundingBox();
    const Vec2 both{(std::max(home.minX(), next.minX()) + std::min(home.maxX(), next.maxX())) / 2,
                    (std::max(home.minY(), next.minY()) + std::min(home.maxY(), next.maxY())) / 2};
    ASSERT_TRUE(home.containsPoint(both) && next.containsPoint(both)) << "the buttons do not touch";
    ASSERT_TRUE(player.down(both));
    player.up();
    EXPECT_EQ(LEVELNO, 3);
    ASSERT_EQ(ScienceLabScript::level(), lab);
    ASSERT_TRUE(answerNo(player, *lab));
    EXPECT_FALSE(manager.isPaused());
    EXPECT_EQ(open_check, 0);
}

// A tool taken on its way stays under the finger (support/taken_on_the_way.h).
using ScienceLabTakenOnTheWay = ScienceLabRules;

TEST_F(ScienceLabTakenOnTheWay, EveryToolTakenAgainOnItsWayBackStaysUnderTheFinger) {
    struct Case {
        Step pick;
        const engine::Sprite* (*tool)(const ScienceLab_View&);
        Vec2 still;
    };
    const Case cases[] = {
        {Step::ExtinguisherPick,
         [](const ScienceLab_View& l) -> const engine::Sprite* { return l.fires().extinguisher; },
         {950, 650}},
        {Step::SprayPick,
         [](const ScienceLab_View& l) -> const engine::Sprite* { return l.spills().spray; },
         {520, 660}},
        {Step::WiperPick,
         [](const ScienceLab_View& l) -> const engine::Sprite* { return l.spills().wiper; },
         {520, 660}},
        {Step::FirstTapePick,
         [](const ScienceLab_View& l) -> const engine::Sprite* { return l.taping().roll; },
         {950, 650}},
        {Step::NewFusePick,
         [](const ScienceLab_View& l) -> const engine::Sprite* { return l.fuse().newFuse; },
         {950, 650}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pick));
        playUntil(c.pick);
        expectTakenAgainOnItsWayBack(*player_, *lab_, *c.tool(*lab_), c.pick, c.still, false);
    }
}

TEST_F(ScienceLabTakenOnTheWay, TheWiperTakenAsItSlidesInStaysUnderTheFinger) {
    const auto& wiper = *lab_->spills().wiper;
    playUntil(Step::WiperPick);
    takeAsSoonAsSeen(*player_, wiper);
    ASSERT_EQ(lab_->step(), Step::Wiping);
    ASSERT_LT(wiper.position().x, 150) << "taken while it still slides in";
    holdStill(*player_, *lab_, wiper, {520, 660}, Step::Wiping);
}

}  // namespace
