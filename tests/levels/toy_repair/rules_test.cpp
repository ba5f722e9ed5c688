// Exact rules of the toy repair level that a playthrough would not notice:
// the towel's counts and what a release keeps, the pump's busy taps, the soap's
// threshold, stage writes that fall due in one frame, the exit request and the
// icon ad's banner threshold.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/scene_manager.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/toy_repair_script.h"

namespace {

using namespace testplay;
using Ball = toy_repearing::BallStage;
using Phone = toy_repearing::PhoneStage;
using Teddy = toy_repearing::TeddyStage;

engine::SceneManager& director() { return engine::SceneManager::instance(); }

class ToyRepairRules : public ::testing::Test {
protected:
    explicit ToyRepairRules(EnvironmentOptions options = {.assetFolder = TAVRELO_ASSET_DIR}) : env_(options) {
        open_check = 0;
        openLevel(4);
        toys_ = ToyRepairScript::level();
        player_ = std::make_unique<TouchPlayer>(*toys_, TouchPlayer::Options{});
    }

    // Plays the script until `ready` holds and the touch lock is clear.
    void playUntil(const std::function<bool()>& ready) {
        const double limit = director().time() + 400;
        while (!(ready() && toys_->touchLock() == 0) && director().time() < limit) script_.act(*player_);
        if (player_->isDown()) player_->up();
        ASSERT_TRUE(ready());
        ASSERT_EQ(toys_->touchLock(), 0);
    }

    void pick(const engine::Node& node) {
        const auto point = player_->pickPoint(node);
        ASSERT_TRUE(point);
        player_->down(*point);
    }

    void tap(const engine::Node& node) {
        pick(node);
        player_->up();
    }

    float bar() const { return toys_->frame().bar->percentage(); }
    Ball ballStage() const { return toys_->ball().stage; }

    GameEnvironment env_;
    toy_repearing* toys_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    ToyRepairScript script_{ScriptOptions{}};
};

TEST_F(ToyRepairRules, PreloadsItsSoundsInTheRulesOrder) {
    const std::vector<std::string> expected{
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
        "button_touch.mp3",
        "cheer.mp3",
        "Claping.mp3",
        "panel_come.mp3",
        "tool_fly_back.mp3",
        "coloring_selected.mp3",
        "pop_up_open.mp3",
        "close_popup_2.mp3",
        "button_touch.mp3",
        "towel_use.mp3",
        "air_pump.mp3",
        "water_ball_bubble.mp3",
        "phonering.mp3",
        "zip_open.mp3",
        "shower_new_1.mp3",
        "rubbing_soap.mp3",
        "brush.mp3",
        "taka_levena.mp3",
        "marker.mp3",
        "knife_ball_cut.mp3",
        "cream.mp3",
        "return_tool.mp3",
    };
    const std::vector<std::string> preloaded = testplay::preloadedSounds(env_.audio());
    EXPECT_NE(std::search(preloaded.begin(), preloaded.end(), expected.begin(), expected.end()),
              preloaded.end())
        << ::testing::PrintToString(preloaded);
}

// Over (720, 387) the towel covers the second dust spot and no other.
constexpr engine::Vec2 kOverSecondSpot{720, 387};

TEST_F(ToyRepairRules, ADustSpotTakesTwoHundredAndFortyFiveRubsAndTheBarGainsForEach) {
    playUntil([&] { return ballStage() == Ball::TowelPick; });
    pick(*toys_->sharedTools().towelThumb);
    ASSERT_EQ(ballStage(), Ball::TowelRub);
    const engine::Sprite& spot = *toys_->ball().dust[1];

    for (int rub = 0; rub < 244; ++rub) player_->move(kOverSecondSpot + engine::Vec2{float(rub % 2), 0});
    EXPECT_EQ(spot.opacity(), 11);
    EXPECT_NEAR(bar(), 244 * 0.075f, 1e-3f);
    EXPECT_EQ(toys_->ball().wipedDust, 0);

    player_->move(kOverSecondSpot);
    EXPECT_EQ(spot.opacity(), 0) << "a spot at 10 counts as wiped and is cleared";
    EXPECT_EQ(toys_->ball().wipedDust, 1);
    for (int other : {0, 2, 3, 4}) EXPECT_EQ(toys_->ball().dust[other]->opacity(), 255);

    // A wiped spot is never rubbed again.
    player_->move(kOverSecondSpot + engine::Vec2{1, 0});
    EXPECT_NEAR(bar(), 245 * 0.075f, 1e-3f);
}

// The towel keeps what it wiped. Its hint comes back half a second after
// every let-go, so that a spot left, however faint, is shown (aim_test.cpp
// looks at where it rubs).
TEST_F(ToyRepairRules, LettingTheTowelGoKeepsTheWorkAndBringsTheHintBack) {
    playUntil([&] { return ballStage() == Ball::TowelPick; });
    const engine::Sprite& hand = *toys_->frame().hintHand;
    for (const int rubs : {0, 10}) {
        SCOPED_TRACE(std::to_string(rubs) + " rubs");
        player_->wait(60);
        pick(*toys_->sharedTools().towelThumb);
        EXPECT_FALSE(hand.isVisible());
        for (int rub = 0; rub < rubs; ++rub) player_->move(kOverSecondSpot + engine::Vec2{float(rub % 2), 0});
        player_->up();
        EXPECT_EQ(ballStage(), Ball::TowelPick);
        EXPECT_FALSE(hand.isVisible());
        player_->wait(24);
        EXPECT_FALSE(hand.isVisible());
        player_->wait(12);
        EXPECT_TRUE(hand.isVisible());
    }
    EXPECT_EQ(toys_->ball().dust[1]->opacity(), 245);
    EXPECT_NEAR(bar(), 0.75f, 1e-4f);

    // The pick is possible again once the lock clears, 0.6 s after the release.
    player_->wait(60);
    pick(*toys_->sharedTools().towelThumb);
    player_->up();
    EXPECT_EQ(toys_->touchLock(), 1);
    player_->wait(37);
    EXPECT_EQ(toys_->touchLock(), 0);
}

TEST_F(ToyRepairRules, ThePumpTakesFourTapsAndIgnoresTapsWhileItPumps) {
    playUntil([&] { return ballStage() == Ball::PumpTap; });
    const engine::Sprite& pump = *toys_->ball().pump;
    for (int stroke = 1; stroke <= 4; ++stroke) {
        tap(pump);
        EXPECT_EQ(ballStage(), Ball::Pumping);
        tap(pump);  // too soon: the lock holds it
        EXPECT_EQ(toys_->ball().pumpTaps, stroke);
        player_->wait(50);
        if (stroke < 4) {
            EXPECT_EQ(ballStage(), Ball::PumpTap);
            EXPECT_EQ(toys_->touchLock(), 0);
        }
    }
    EXPECT_EQ(ballStage(), Ball::TubPick);
}

TEST_F(ToyRepairRules, OneMoveOverBothCreamSpotsCountsBothAndTheStageEndsAtTheFinalTap) {
    playUntil([&] { return ballStage() == Ball::TubePick; });
    pick(*toys_->ball().tubeThumb);
    ASSERT_EQ(ballStage(), Ball::TubeCream);
    player_->move({528, 469});
    EXPECT_EQ(toys_->ball().creamSpotsDone, 3);
    EXPECT_EQ(ballStage(), Ball::Creaming);
    // Both targets write 19 and the step's end writes 22, all due at 2.2 s:
    // they run in the order they were started, so 22 stays.
    player_->wait(int(2.25 * 60));
    EXPECT_EQ(ballStage(), Ball::FinalTap);
}

TEST_F(ToyRepairRules, TheSecondCrackedKeyEndsItsStepAtTheNewKeysPick) {
    playUntil(
        [&] { return toys_->phone().stage == Phone::CrackedKeyPick && toys_->phone().crackedKeysOut == 1; });
    const auto& keys = toys_->phone().crackedKeys;
    const engine::Sprite& left = keys[0]->opacity() == 255 ? *keys[0] : *keys[1];
    pick(left);
    player_->move(toys_->frame().tray->position());
    EXPECT_EQ(toys_->phone().crackedKeysOut, 3);
    EXPECT_EQ(toys_->phone().stage, Phone::CrackedKeyDropped);
    player_->wait(int(0.55 * 60));
    EXPECT_EQ(toys_->phone().stage, Phone::NewKeyPick);
    EXPECT_EQ(toys_->touchLock(), 1) << "the lock holds until the new keys have come";
}

TEST_F(ToyRepairRules, SoapingTakesOneHundredAndNinetyRubsToNinetyFivePercent) {
    playUntil([&] { return toys_->teddy().stage == Teddy::SoapPick; });
    pick(*toys_->teddy().soapThumb);
    ASSERT_EQ(toys_->teddy().stage, Teddy::Soaping);
    const engine::Vec2 foam = toys_->teddy().soapFoam->position();
    for (int rub = 0; rub < 189; ++rub) player_->move(foam + engine::Vec2{float(rub % 2), 0});
    EXPECT_EQ(toys_->teddy().soapFoam->opacity(), 189);
    EXPECT_EQ(toys_->teddy().stage, Teddy::Soaping);
    player_->move(foam);
    EXPECT_EQ(toys_->teddy().stage, Teddy::BrushPick);
    EXPECT_EQ(toys_->teddy().soapFoam->opacity(), 255);
    EXPECT_EQ(bar(), 100);
}

// The glue may be taken as it slides in after the teddy's turn; from the
// finger's first move it is under the finger, the slide no longer moving it.
// And taken again on its way back after a let-go, it stays in hand alone.
// Both takes come before a drag hint falls due (the turn's at 2 s, the
// let-go's half a second after it), with no touch lock to hold them back:
// the hint put off by the take does not show while the glue is in hand.
TEST_F(ToyRepairRules, TheGlueTakenAsItSlidesInStaysUnderTheFinger) {
    playUntil([&] { return toys_->teddy().stage == Teddy::GluePick; });
    const engine::Sprite& thumb = *toys_->teddy().glueThumb;
    const engine::Sprite& glue = *toys_->teddy().glue;
    const engine::Sprite& hand = *toys_->frame().hintHand;
    std::optional<engine::Vec2> seen;
    for (int i = 0; i < 600 && !(seen = player_->pickPoint(thumb)); ++i) player_->wait();
    ASSERT_TRUE(seen);
    ASSERT_GT(glue.numberOfRunningActions(), 0) << "the glue should still be on its way in";
    ASSERT_TRUE(player_->down(*seen));
    ASSERT_EQ(toys_->teddy().stage, Teddy::Gluing);
    const engine::Vec2 still{200, 600};
    const auto holdStill = [&] {
        for (int frame = 0; frame < 70; ++frame) {
            player_->move(still);
            ASSERT_EQ(toys_->teddy().stage, Teddy::Gluing) << "frame " << frame;
            EXPECT_EQ(glue.position(), still) << "frame " << frame;
            EXPECT_TRUE(glue.isVisible()) << "frame " << frame;
            EXPECT_FALSE(thumb.isVisible()) << "frame " << frame;
            EXPECT_FALSE(hand.isVisible()) << "the hint hand, with the glue held, frame " << frame;
        }
    };
    holdStill();

    // The turn's lock clearing has run while the glue was held, so the taps
    // are free at once after a let-go: the glue taken again on its way back
    // stays in hand, and its thumbnail does not come back beside it.
    player_->up();
    ASSERT_EQ(toys_->touchLock(), 0);
    player_->wait(6);
    ASSERT_GT(glue.numberOfRunningActions(), 0) << "the glue should still be on its way back";
    ASSERT_TRUE(player_->down(thumb.boundingBox().center()));
    ASSERT_EQ(toys_->teddy().stage, Teddy::Gluing);
    holdStill();
}

TEST_F(ToyRepairRules, AnyKeyOpensOneExitPopupAndNothingMoreWhileItIsUp) {
    EXPECT_EQ(openExitPopup(*toys_), nullptr);
    director().input().keyDown(42);
    director().input().keyUp(42);
    Exit_PopUp_Ad_View* popup = openExitPopup(*toys_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(open_check, 1);
    director().input().keyDown(7);
    director().input().keyUp(7);
    int popups = 0;
    for (const auto& child : toys_->children()) {
        if (dynamic_cast<Exit_PopUp_Ad_View*>(child.get())) {
            ++popups;
            EXPECT_EQ(child->localZOrder(), 100);
        }
    }
    EXPECT_EQ(popups, 1);
    answerNo(*player_, *toys_);
    EXPECT_EQ(open_check, 0);
}

struct BannerCase {
    int banner;
    bool iconAd;
};

class ToyRepairIconAd : public ::testing::TestWithParam<BannerCase> {};

TEST_P(ToyRepairIconAd, ShowsOnlyOverABannerOfTwentyOnePixelsOrMore) {
    const BannerCase c = GetParam();
    GameEnvironment env({.bannerPixels = c.banner, .iconAdLoaded = true, .assetFolder = TAVRELO_ASSET_DIR});
    StoreiconadX = -20000;
    StoreiconadY = 0;
    ASSERT_TRUE(openLevel(4));
    const toy_repearing* toys = ToyRepairScript::level();
    ASSERT_NE(toys, nullptr);
    EXPECT_EQ(toys->frame().iconAdFrame != nullptr, c.iconAd);
    EXPECT_EQ(StoreiconadX, c.iconAd ? 75 : -20000);
    EXPECT_EQ(StoreiconadY, c.iconAd ? 685 : 0);
}

INSTANTIATE_TEST_SUITE_P(Banners, ToyRepairIconAd,
                         ::testing::Values(BannerCase{0, false}, BannerCase{20, false}, BannerCase{21, true},
                                           BannerCase{90, true}));

}  // namespace
