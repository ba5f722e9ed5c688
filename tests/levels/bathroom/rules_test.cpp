// Exact rules of the bathroom that a playthrough would miss: the narrow way
// into the drain pipe's close-up and what closing the filter does to it, the
// usual way past it, and the corner buttons while the level is busy.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bathroom_fixture.h"
#include "engine/audio_device.h"
#include "engine/scene_manager.h"
#include "levels/bathroom/bathroom.h"
#include "shell/game_state.h"
#include "support/bathroom_script.h"
#include "support/game_environment.h"

namespace {

using namespace testplay;
using L = bath_room_cleaning;
using engine::Vec2;

class BathroomRules : public BathroomFixture {
protected:
    void waitSeconds(double seconds) { player_->wait(int(seconds * 60 + 0.5)); }
    void cleanTheHolesTheNarrowWay();
    // Moves the held cotton until the hole is clean.
    void cleanHole(int k) {
        const Vec2 at = level_->filter().holes[k]->position() + Vec2{130, -70};
        for (int i = 0; i < 600 && level_->filter().holes[k]->opacity() != 0; ++i)
            player_->move(at + Vec2{float(i % 2) * 4, 0});
    }
};

// The same cotton, taken as soon as it shows on its way in, is the finger's
// from the first move: its slide no longer moves it after the finger's.
TEST_F(BathroomRules, TheCottonTakenWhileItSlidesInStaysUnderTheFinger) {
    playUntil([](const L& l) { return l.basinStage() == int(L::BasinStage::PickCotton); });
    player_->up();
    const engine::Sprite& thumb = *level_->filter().cotton.thumb;
    const engine::Sprite& cotton = *level_->filter().cotton.inHand;
    std::optional<Vec2> seen;
    for (int i = 0; i < 600 && !(level_->locked() == false && (seen = player_->pickPoint(thumb))); ++i)
        player_->wait();
    ASSERT_TRUE(seen);
    ASSERT_GT(cotton.numberOfRunningActions(), 0u) << "the cotton should still be on its way in";
    ASSERT_TRUE(player_->down(*seen));
    ASSERT_EQ(level_->basinStage(), int(L::BasinStage::Cotton));
    const Vec2 still{600, 650};
    for (int frame = 0; frame < 60; ++frame) {
        player_->move(still);
        ASSERT_EQ(level_->basinStage(), int(L::BasinStage::Cotton)) << "frame " << frame;
        EXPECT_EQ(cotton.position(), still) << "frame " << frame;
        EXPECT_TRUE(cotton.isVisible()) << "frame " << frame;
    }
}

// The sponge's pick leaves the taps free, so it can be taken again at once on
// its way back after a let-go: it stays in hand, and its thumbnail does not
// come back beside it.
TEST_F(BathroomRules, TheSpongeTakenAgainOnItsWayBackStaysInHandAlone) {
    playUntil([](const L& l) { return l.basinStage() == int(L::BasinStage::PickSponge) && !l.locked(); });
    player_->up();
    const engine::Sprite& thumb = *level_->filter().sponge.thumb;
    const engine::Sprite& sponge = *level_->filter().sponge.inHand;
    for (int i = 0; i < 600 && thumb.numberOfRunningActions() > 0; ++i) player_->wait();
    ASSERT_TRUE(player_->down(thumb.boundingBox().center()));
    ASSERT_EQ(level_->basinStage(), int(L::BasinStage::Sponge));
    const Vec2 still{600, 650};
    player_->move(still);
    player_->up();
    ASSERT_EQ(level_->basinStage(), int(L::BasinStage::PickSponge));
    player_->wait(6);
    ASSERT_GT(sponge.numberOfRunningActions(), 0) << "the sponge should still be on its way back";
    ASSERT_TRUE(player_->down(thumb.boundingBox().center()));
    ASSERT_EQ(level_->basinStage(), int(L::BasinStage::Sponge));
    for (int frame = 0; frame < 60; ++frame) {
        player_->move(still);
        ASSERT_EQ(level_->basinStage(), int(L::BasinStage::Sponge)) << "frame " << frame;
        EXPECT_EQ(sponge.position(), still) << "frame " << frame;
        EXPECT_TRUE(sponge.isVisible()) << "frame " << frame;
        EXPECT_FALSE(thumb.isVisible()) << "frame " << frame;
    }
}

// The cotton, taken while it is still sliding in after the sponge, is taken
// before the sponge's own lock clearing has run; that clearing then frees
// the taps again, and a tap on the pipe just after the last hole opens the
// drain pipe's close-up. When the filter closes three seconds after that
// hole, the pipe, its clogs, the pipe cleaner and the tray go with it.
// The narrow way to the pipe: the cotton taken while still sliding in and
// all four holes cleaned in one drag, so that the taps are free after them.
void BathroomRules::cleanTheHolesTheNarrowWay() {
    playUntil([](const L& l) { return l.basinStage() == int(L::BasinStage::PickCotton); });
    player_->up();
    waitSeconds(3.9);
    ASSERT_FALSE(level_->locked());
    const engine::Sprite& cottonThumb = *level_->filter().cotton.thumb;
    ASSERT_GT(cottonThumb.numberOfRunningActions(), 0u) << "the cotton should still be on its way in";
    ASSERT_TRUE(player_->down(cottonThumb.position()));
    ASSERT_EQ(level_->basinStage(), int(L::BasinStage::Cotton));
    EXPECT_TRUE(level_->locked());
    for (int k = 0; k < 4; ++k) cleanHole(k);
    ASSERT_EQ(level_->basinStage(), int(L::BasinStage::FilterDone));
    EXPECT_FALSE(level_->locked()) << "the sponge's clearing ran after the cotton's pick";
    player_->up();
}

TEST_F(BathroomRules, ThePipeOpensOnlyTheNarrowWayAndClosesWithTheFilter) {
    cleanTheHolesTheNarrowWay();

    ASSERT_TRUE(player_->down(level_->pipe().tapArea->position()));
    player_->up();
    EXPECT_EQ(level_->basinStage(), int(L::BasinStage::PickCleaner));
    waitSeconds(2.7);
    ASSERT_FALSE(level_->locked());
    const engine::Sprite& cleanerThumb = *level_->pipe().cleaner.thumb;
    ASSERT_TRUE(player_->down(cleanerThumb.position()));
    EXPECT_EQ(level_->basinStage(), int(L::BasinStage::CleanerOutside));
    EXPECT_TRUE(level_->pipe().cleaner.inHand->isVisible());
    EXPECT_GT(level_->pipe().back->scale(), 0);

    // The filter closes with the cleaner still in hand.
    waitSeconds(1.5);
    EXPECT_EQ(level_->basinStage(), int(L::BasinStage::Done));
    player_->up();
    waitSeconds(1.5);
    for (const engine::Sprite* part : {level_->pipe().back, level_->pipe().front, level_->pipe().clogs[0],
                                       level_->pipe().clogs[1], level_->pipe().clogs[2]}) {
        EXPECT_FALSE(part->isVisible());
        EXPECT_EQ(part->scale(), 0);
    }
    EXPECT_FALSE(level_->pipe().cleaner.inHand->isVisible());
    EXPECT_GT(cleanerThumb.position().x, 1024);
    EXPECT_GT(level_->tray().position().x, 1024);
    EXPECT_FALSE(level_->filter().dimmer->isVisible());
    EXPECT_EQ(level_->faucetStage(), int(L::FaucetStage::TapHeadOff));

    // And the level still plays to its end.
    playUntil([](const L& l) { return l.floorStage() == int(L::FloorStage::Over); });
}

// A pipe tap in the filter's last 0.1 s would open the pipe after the
// filter has closed; it opens nothing, and nothing of the pipe shows.
TEST_F(BathroomRules, APipeTapAsTheFilterClosesOpensNothing) {
    cleanTheHolesTheNarrowWay();
    waitSeconds(2.95 - 1.0 / 60);  // the filter closes 3 s after the last hole
    ASSERT_EQ(level_->basinStage(), int(L::BasinStage::FilterDone));
    ASSERT_TRUE(player_->down(level_->pipe().tapArea->position()));
    player_->up();
    waitSeconds(3);
    EXPECT_EQ(level_->basinStage(), int(L::BasinStage::Done));
    EXPECT_FALSE(level_->filter().dimmer->isVisible());
    EXPECT_EQ(level_->pipe().back->scale(), 0);
    EXPECT_GT(level_->pipe().cleaner.thumb->position().x, 1024);
    playUntil([](const L& l) { return l.floorStage() == int(L::FloorStage::Over); });
}

// The usual way: the cotton taken once the sponge's lock clearing has run
// locks the taps, and nothing frees them before the filter closes, so a tap
// on the pipe does nothing.
TEST_F(BathroomRules, AfterTheUsualCottonAPipeTapDoesNothing) {
    playUntil([](const L& l) { return l.basinStage() == int(L::BasinStage::PickCotton); });
    player_->up();
    waitSeconds(4.2);
    playUntil([](const L& l) { return l.basinStage() == int(L::BasinStage::FilterDone); });
    player_->up();
    ASSERT_TRUE(level_->locked());
    ASSERT_TRUE(player_->down(level_->pipe().tapArea->position()));
    player_->up();
    EXPECT_EQ(level_->basinStage(), int(L::BasinStage::FilterDone));
    EXPECT_EQ(level_->pipe().back->scale(), 0);
    waitSeconds(3.1);
    EXPECT_EQ(level_->basinStage(), int(L::BasinStage::Done));
    EXPECT_EQ(level_->faucetStage(), int(L::FaucetStage::TapHeadOff));
}

// A scrub let go early keeps what it cleaned; the hint stays away once the
// bar has moved, and the taps are free again 0.6 s later.
// The germs wander; tapping again and again where the hand's fingertip
// points must catch one as it passes.
TEST_F(BathroomRules, TappingWhereTheGermHintPointsCatchesAGerm) {
    playUntil([](const L& l) { return l.tubStage() == int(L::TubStage::TapGerms); });
    const engine::Sprite& hand = level_->hand();
    for (int frames = 0; frames < 60 * 5 && !hand.isVisible(); ++frames) player_->wait(1);
    ASSERT_TRUE(hand.isVisible());
    const Vec2 fingertip = hand.position() + Vec2{47, 7} * hand.scaleX();
    for (int taps = 0; taps < 60 && level_->tub().germCount == 0; ++taps) {
        player_->down(fingertip);
        player_->up();
        player_->wait(6);
    }
    EXPECT_GE(level_->tub().germCount, 1) << "no germ passes under " << fingertip.x << ", " << fingertip.y;
}

// Let go, the brush goes home and the spot stays as far cleaned as it was;
// the hint comes back, for the spots still to clean.
TEST_F(BathroomRules, LettingGoOfTheBrushKeepsThePartlyCleanSpot) {
    playUntil([](const L& l) { return l.tubStage() == int(L::TubStage::Scrub); });
    const engine::Sprite& spot = *level_->tub().liquid[0];
    const Vec2 at = spot.position() + Vec2{30, -20};
    for (int i = 0; i < 80; ++i) player_->move(at + Vec2{float(i % 2) * 4, 0});
    const int left = spot.opacity();
    ASSERT_LT(left, 255);
    ASSERT_GE(left, 11);
    player_->up();
    EXPECT_EQ(level_->tubStage(), int(L::TubStage::PickBrush));
    waitSeconds(0.7);
    EXPECT_FALSE(level_->locked());
    EXPECT_EQ(spot.opacity(), left);
    EXPECT_TRUE(level_->hand().isVisible());
    EXPECT_GT(level_->bar().percentage(), 0);
}

// The shower is held between y 158 and 458 and right of x 630 (each limit
// tested one unit beyond its value), while its working tip, 110 left of and
// 50 above the finger, goes on following the finger.
TEST_F(BathroomRules, TheShowerIsHeldInItsRangeWhileItsTipFollowsTheFinger) {
    playUntil([](const L& l) { return l.tubStage() == int(L::TubStage::PickShower) && !l.locked(); });
    const engine::Sprite& thumb = *level_->tub().shower.thumb;
    for (int f = 0; f < 120 && thumb.numberOfRunningActions() > 0; ++f) player_->wait();
    ASSERT_TRUE(player_->down(thumb.position()));
    ASSERT_EQ(level_->tubStage(), int(L::TubStage::Shower));
    const engine::Sprite& shower = *level_->tub().shower.inHand;
    struct Case {
        Vec2 finger, shower;
    };
    for (const Case& c :
         {Case{{700, 600}, {700, 458}}, Case{{700, 459}, {700, 459}}, Case{{700, 460}, {700, 458}},
          Case{{700, 100}, {700, 158}}, Case{{700, 157}, {700, 157}}, Case{{700, 156}, {700, 158}},
          Case{{500, 300}, {630, 300}}, Case{{631, 300}, {631, 300}}, Case{{630, 300}, {630, 300}},
          Case{{300, 500}, {630, 458}}}) {
        player_->move(c.finger);
        EXPECT_EQ(shower.position(), c.shower) << "finger at " << c.finger.x << ", " << c.finger.y;
        const Vec2 tip = c.finger + Vec2{-110, 50};
        EXPECT_EQ(level_->hitMarker().position(), tip);
    }
}

// The corner buttons answer while the level is busy; Next only once shown.
TEST_F(BathroomRules, CornerButtonsWorkWhileTheLevelIsBusy) {
    const engine::Sprite& next = *level_->corner().next;
    ASSERT_TRUE(player_->down(next.position()));
    player_->up();
    EXPECT_EQ(LEVELNO, 7) << "a hidden Next button does nothing";

    playUntil([](const L& l) { return l.shelfStage() == int(L::ShelfStage::Dragging); });
    player_->up();
    ASSERT_TRUE(level_->locked());
    ASSERT_TRUE(player_->down(level_->corner().home->position()));
    player_->up();
    EXPECT_EQ(open_check, 1) << "the home button opens the exit popup while the taps are locked";
}

// The floor liquid waits on the tray as one bottle: its thumbnail alone,
// until it is taken; then the bottle in hand alone.
TEST_F(BathroomRules, TheFloorLiquidWaitsOnTheTrayAsOneBottle) {
    playUntil([](const L& l) { return l.floorStage() == int(L::FloorStage::PickLiquid) && !l.locked(); });
    player_->up();
    const L::Tool& bottle = level_->floor().liquidBottle;
    EXPECT_TRUE(bottle.thumb->isVisible());
    EXPECT_FALSE(bottle.inHand->isVisible());
    const std::optional<Vec2> at = player_->pickPoint(*bottle.thumb);
    ASSERT_TRUE(at);
    ASSERT_TRUE(player_->down(*at));
    EXPECT_EQ(level_->floorStage(), int(L::FloorStage::PourLiquid));
    EXPECT_FALSE(bottle.thumb->isVisible());
    EXPECT_TRUE(bottle.inHand->isVisible());
}

// The level preloads its 32 sounds in the order the rules give, the praise
// voices first and "button_touch.mp3" twice.
TEST_F(BathroomRules, PreloadsItsSoundsInTheRulesOrder) {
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
        "pop_up_open.mp3",
        "close_popup_2.mp3",
        "panel_come.mp3",
        "germs_out_1.mp3",
        "germs_out_2.mp3",
        "germs_out_3.mp3",
        "germs_out_4.mp3",
        "button_touch.mp3",
        "water_suck.mp3",
        "brush.mp3",
        "shower_new_1.mp3",
        "sponge.mp3",
        "cotton.mp3",
        "coloring_selected.mp3",
        "rubbing_cream.mp3",
        "tool_fly_back.mp3",
        "cream.mp3",
        "return_tool.mp3",
        "Brellin_drop.mp3",
    };
    const std::vector<std::string> preloaded = testplay::preloadedSounds(env_.audio());
    EXPECT_NE(std::search(preloaded.begin(), preloaded.end(), expected.begin(), expected.end()),
              preloaded.end())
        << ::testing::PrintToString(preloaded);
}

}  // namespace

// The drag hint a let-go asks for waits half a second; a pick in that time
// puts it off. Neither the sponge taken again at once and held, nor the
// sponge taken again at once, scrubbing and let go, brings the hand over the
// tray while the sponge is away from it; let go after scrubbing, the hint
// comes back once its half second has passed.
TEST_F(BathroomRules, ATakeAfterALetGoPutsOffTheHintItAskedFor) {
    playUntil([](const L& l) { return l.basinStage() == int(L::BasinStage::PickSponge) && !l.locked(); });
    player_->up();
    const engine::Sprite& thumb = *level_->filter().sponge.thumb;
    const engine::Sprite& hand = level_->hand();
    for (int i = 0; i < 600 && thumb.numberOfRunningActions() > 0; ++i) player_->wait();
    const Vec2 tray = thumb.boundingBox().center();
    // Taken, let go before it has scrubbed, and taken again two frames later.
    const auto takeAgainAfterALetGo = [&] {
        ASSERT_TRUE(player_->down(tray));
        player_->move(tray + Vec2{0, 40});
        player_->up();
        ASSERT_EQ(level_->bar().percentage(), 0) << "the sponge should not have scrubbed yet";
        player_->wait(2);
        ASSERT_TRUE(player_->down(tray));
        ASSERT_EQ(level_->basinStage(), int(L::BasinStage::Sponge));
    };
    takeAgainAfterALetGo();
    for (int frame = 0; frame < 45; ++frame) {
        player_->move(tray + Vec2{float(frame % 2) * 4, 60});
        ASSERT_FALSE(hand.isVisible()) << "held, frame " << frame;
    }
    player_->up();
    for (int i = 0;
         i < 600 &&
         thumb.numberOfRunningActions() + level_->filter().sponge.inHand->numberOfRunningActions() > 0;
         ++i)
        player_->wait();
    takeAgainAfterALetGo();
    const Vec2 dirt = level_->filter().dirts[0]->position();
    for (int i = 0; i < 10 && level_->bar().percentage() == 0; ++i)
        player_->move(dirt + Vec2{float(i % 2) * 8, 0});
    ASSERT_GT(level_->bar().percentage(), 0);
    player_->up();
    for (int frame = 0; frame < 25; ++frame) {
        player_->wait();
        ASSERT_FALSE(hand.isVisible()) << "let go after scrubbing, frame " << frame;
    }
    player_->wait(35);
    EXPECT_TRUE(hand.isVisible()) << "the hint does not come back for the work left";
}
