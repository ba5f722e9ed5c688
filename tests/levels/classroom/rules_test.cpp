// The classroom's exact rules that a playthrough would pass over: the
// sponge's 705 rubs, what a tool let go of keeps, the two ways the trash's
// z order is set, the exit popup's two z orders, the Next button, and a tool
// picked again while it is still going back.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/scene_manager.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"
#include "support/classroom_script.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/taken_on_the_way.h"

namespace {

using namespace testplay;
using Step = Classroom_Cleaning::Step;

engine::SceneManager& scenes() { return engine::SceneManager::instance(); }

class ClassroomRules : public ::testing::Test {
protected:
    void SetUp() override {
        LEVELNO = 2;
        scenes().runFirstScene(Classroom_Cleaning::createScene());
        scenes().stepFrame();
        level_ = ClassroomScript::level();
        ASSERT_NE(level_, nullptr);
        player_ = std::make_unique<TouchPlayer>(*level_,
                                                TouchPlayer::Options{.bannerPixels = 0, .checkPaint = false});
    }

    // The test player plays on until the level reaches `step`.
    void playUntil(Step step) {
        ClassroomScript script({});
        for (int frames = 0; level_->step() != step; ++frames) {
            ASSERT_LT(frames, 60 * 300) << "never reached step " << int(step);
            script.act(*player_);
        }
        player_->up();
    }

    // Waits until `node` has stopped moving.
    void settle(const engine::Node& node) {
        for (int i = 0; i < 600 && node.numberOfRunningActions() > 0; ++i) player_->wait();
    }

    int childIndex(const engine::Node* node) const {
        const auto& children = level_->children();
        const auto at =
            std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == node; });
        return int(at - children.begin());
    }

    GameEnvironment env_{{.assetFolder = TAVRELO_ASSET_DIR}};
    Classroom_Cleaning* level_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
};

// Stored as a float and added to in double, the sponge's bar reads exactly
// 100 at the 705th rub of the three stains, and not before.
TEST_F(ClassroomRules, SpongeFillsItsBarAtTheSevenHundredAndFifthRub) {
    playUntil(Step::SpongePick);
    const auto& board = level_->board();
    settle(*board.sponge);
    ASSERT_TRUE(player_->down(board.sponge->boundingBox().center()));
    ASSERT_EQ(level_->step(), Step::Scrubbing);
    const engine::ProgressBar& bar = *level_->frame().bars[4];
    // One rub is one stain rubbed in one move; the sponge may cover two.
    auto dirtLeft = [&] {
        int sum = 0;
        for (const engine::Sprite* stain : board.stains) sum += stain->opacity();
        return sum;
    };
    int rubs = 0;
    float before = 0;
    for (const engine::Sprite* stain : board.stains) {
        const Vec2 over = stain->boundingBox().center() - Vec2{62, 33};
        for (int i = 0; level_->step() == Step::Scrubbing && stain->opacity() > 20 && i < 400; ++i) {
            before = bar.percentage();
            const int was = dirtLeft();
            player_->move(over + Vec2{float(i % 2), 0});
            if (level_->step() == Step::Scrubbing) rubs += was - dirtLeft();
        }
    }
    // The completing rub: the stains it touched are then set to 21 at once.
    rubs += 1;
    EXPECT_EQ(rubs, 705);
    EXPECT_LT(before, 100);
    EXPECT_EQ(level_->step(), Step::BoardDone);
    EXPECT_EQ(bar.percentage(), 99);  // set to 99 the moment it completes
}

// A bar may fill while a spot or a stain still has a little dirt left. A
// full bar means done: the dust spot or cobweb takes the mark 6 and the
// stain 21, and each is put away out of the frame with the rest, so no pale
// ghost of it stays on the floor, the wall or the board.
TEST_F(ClassroomRules, NoDirtStaysBehindAFullBar) {
    const engine::Rect frame{{0, 0}, {1024, 768}};
    auto inFrame = [&](const auto& sprites) {
        int n = 0;
        for (const engine::Sprite* s : sprites) n += s->boundingBox().intersectsRect(frame);
        return n;
    };
    auto allAt = [](const auto& sprites, int opacity) {
        return std::all_of(sprites.begin(), sprites.end(),
                           [&](const engine::Sprite* s) { return s->opacity() == opacity; });
    };
    playUntil(Step::MachinePick);
    EXPECT_EQ(inFrame(level_->dust().floorSpots), 0);
    EXPECT_TRUE(allAt(level_->dust().floorSpots, 6));
    playUntil(Step::DustDone);
    EXPECT_EQ(inFrame(level_->dust().wallSpots), 0);
    EXPECT_TRUE(allAt(level_->dust().wallSpots, 6));
    playUntil(Step::BoardDone);
    EXPECT_EQ(inFrame(level_->board().stains), 0);
    EXPECT_TRUE(allAt(level_->board().stains, 21));
}

// The nozzle is carried by its grip: wherever the finger takes it, the
// picture paints under the finger, so the hose does not float beside it.
TEST_F(ClassroomRules, NozzleIsCarriedByItsGrip) {
    playUntil(Step::NozzlePick);
    engine::Sprite& nozzle = *level_->dust().nozzle;
    settle(nozzle);
    const std::optional<Vec2> grip = player_->pickPoint(nozzle);
    ASSERT_TRUE(grip);
    ASSERT_TRUE(player_->down(*grip));
    ASSERT_EQ(level_->step(), Step::FloorVacuuming);
    for (const Vec2 finger : {Vec2{300, 150}, Vec2{600, 90}, Vec2{850, 60}}) {
        player_->move(finger);
        EXPECT_TRUE(nozzle.paintsAt(nozzle.toLocal(level_->toWorld(finger))))
            << "no paint under the finger at (" << finger.x << ", " << finger.y << ")";
    }
}

// Each vacuum is drawn with its working end where it works: the brush or
// the mouth is painted across its hit marker, from edge to edge at the
// marker's height and from top to bottom at its middle, wherever the finger
// carries the tool.
TEST_F(ClassroomRules, VacuumsAreDrawnWorkingAtTheirMarkers) {
    struct Vacuum {
        const char* name;
        Step pick;
        engine::Sprite* Classroom_Cleaning::Dust::*tool;
        engine::Sprite* Classroom_Cleaning::Dust::*marker;
        Vec2 reach;  // the painted end's half extent, in design units
    };
    for (const Vacuum& vacuum : {
             Vacuum{"the nozzle's brush",
                    Step::NozzlePick,
                    &Classroom_Cleaning::Dust::nozzle,
                    &Classroom_Cleaning::Dust::nozzleMarker,
                    {28, 12}},
             Vacuum{"the machine's mouth",
                    Step::MachinePick,
                    nullptr,
                    &Classroom_Cleaning::Dust::machineMarker,
                    {24, 22}},
         }) {
        SCOPED_TRACE(vacuum.name);
        playUntil(vacuum.pick);
        const Classroom_Cleaning::Dust& dust = level_->dust();
        engine::Sprite& tool = vacuum.tool ? *(dust.*vacuum.tool) : *dust.machineFrames[0];
        settle(tool);
        const std::optional<Vec2> grip = player_->pickPoint(tool);
        ASSERT_TRUE(grip);
        ASSERT_TRUE(player_->down(*grip));
        for (const Vec2 finger : {Vec2{400, 150}, Vec2{500, 450}}) {
            player_->move(finger);
            const Vec2 tip = (dust.*vacuum.marker)->position();
            for (const Vec2 by : {Vec2{0, 0}, Vec2{-vacuum.reach.x, 0}, Vec2{vacuum.reach.x, 0},
                                  Vec2{0, -vacuum.reach.y}, Vec2{0, vacuum.reach.y}}) {
                const Vec2 at = tip + by;
                EXPECT_TRUE(tool.paintsAt(tool.toLocal(level_->toWorld(at))))
                    << "no paint at (" << by.x << ", " << by.y << ") from the marker";
            }
        }
        player_->up();
    }
}

// The clock's close-up opens and closes over a dimmed room: whenever the
// dimmer shows at all, it covers the whole frame, so no dark box with hard
// edges grows or shrinks over the room.
TEST_F(ClassroomRules, TheClocksDimmerShowsNoEdgeInTheFrame) {
    playUntil(Step::ClockTap);
    const engine::Sprite& dimmer = *level_->clock().dimmer;
    const auto covers = [&] {
        const engine::Rect box = dimmer.boundingBox();
        return box.origin.x <= 0 && box.origin.y <= 0 && box.origin.x + box.size.width >= 1024 &&
               box.origin.y + box.size.height >= 768;
    };
    ClassroomScript script({});
    int dimmedFrames = 0, after = 0;
    for (int frames = 0; after < 60; ++frames) {
        ASSERT_LT(frames, 60 * 120) << "the clock never closed";
        script.act(*player_);
        if (level_->step() >= Step::NoticeBoardTap) ++after;
        if (!dimmer.isVisible() || dimmer.opacity() == 0) continue;
        ++dimmedFrames;
        ASSERT_TRUE(covers()) << "the dimmer's edge shows at step " << int(level_->step());
    }
    EXPECT_GT(dimmedFrames, 60);
    EXPECT_EQ(dimmer.opacity(), 0);
}

// The new picture hangs under the finger by its middle and goes up when it
// is put on the middle of the board, where it will hang; off the board, or
// low on its left, it stays in the hand.
TEST_F(ClassroomRules, TheNewPictureGoesUpFromTheMiddleOfTheBoard) {
    playUntil(Step::PaperPick);
    engine::Sprite& paper = *level_->notices().paper;
    settle(paper);
    const std::optional<Vec2> grip = player_->pickPoint(paper);
    ASSERT_TRUE(grip);
    ASSERT_TRUE(player_->down(*grip));
    ASSERT_EQ(level_->step(), Step::PaperCarry);
    for (const Vec2 finger : {Vec2{400, 600}, Vec2{600, 150}}) {
        player_->move(finger);
        EXPECT_NEAR(paper.boundingBox().midX(), finger.x, 1e-3);
        EXPECT_NEAR(paper.boundingBox().midY(), finger.y, 1e-3);
        EXPECT_EQ(level_->step(), Step::PaperCarry) << "up from (" << finger.x << ", " << finger.y << ")";
    }
    player_->move({770, 340});
    EXPECT_EQ(level_->step(), Step::PinPick) << "not up from the middle of the board";
}

// Let go early, the duster goes back to its hook: the step goes back one,
// the bar and the chalk keep what was done, and the hint stays away.
TEST_F(ClassroomRules, DusterLetGoKeepsTheDusting) {
    playUntil(Step::DusterPick);
    const auto& board = level_->board();
    ASSERT_TRUE(player_->down(board.duster->boundingBox().center()));
    const Vec2 chalk = board.chalk->boundingBox().center();
    for (int i = 0; i < 40; ++i) player_->move(chalk + Vec2{float(i % 2) * 30, 0});
    const float filled = level_->frame().bars[2]->percentage();
    const std::uint8_t left = board.chalk->opacity();
    EXPECT_FLOAT_EQ(filled, 20);
    EXPECT_EQ(left, 255 - 40);
    player_->up();
    EXPECT_EQ(level_->step(), Step::DusterPick);
    player_->wait(120);
    EXPECT_EQ(level_->frame().bars[2]->percentage(), filled);
    EXPECT_EQ(board.chalk->opacity(), left);
    EXPECT_TRUE(board.duster->isVisible());
    EXPECT_FALSE(board.dusterInHand->isVisible());
    EXPECT_FALSE(level_->frame().hintHand->isVisible());
}

// Picked again while the last try is still on its way back, the duster in
// hand stays in hand and the one on the hook does not come back into view.
TEST_F(ClassroomRules, DusterPickedAgainWhileGoingBackStaysInHand) {
    playUntil(Step::DusterPick);
    const auto& board = level_->board();
    const Vec2 hook = board.duster->boundingBox().center();
    ASSERT_TRUE(player_->down(hook));
    player_->move(hook + Vec2{-40, 60});
    player_->up();
    player_->wait(6);
    ASSERT_TRUE(player_->down(hook));
    ASSERT_EQ(level_->step(), Step::Dusting);
    player_->wait(60);
    EXPECT_TRUE(board.dusterInHand->isVisible());
    EXPECT_FALSE(board.duster->isVisible());
}

// The same for the battery; and once it is in, neither battery is left in
// view when the close-up has closed.
TEST_F(ClassroomRules, BatteryPickedAgainWhileGoingBackLeavesNothingBehind) {
    playUntil(Step::BatteryPick);
    const auto& clock = level_->clock();
    settle(*clock.battery);
    const Vec2 rest = clock.battery->boundingBox().center();
    ASSERT_TRUE(player_->down(rest));
    player_->move(rest + Vec2{0, 60});
    player_->up();
    player_->wait(6);
    ASSERT_TRUE(player_->down(rest));
    ASSERT_EQ(level_->step(), Step::BatteryCarry);
    player_->wait(40);  // past the half second of the last try's way back
    EXPECT_TRUE(clock.batteryInHand->isVisible());
    EXPECT_FALSE(clock.battery->isVisible());
    for (int i = 0; i < 60 && level_->step() == Step::BatteryCarry; ++i) {
        player_->moveToward(clock.slotBox->position() + Vec2{13, 0}, 20);
    }
    ASSERT_EQ(level_->step(), Step::ClockDone);
    player_->up();
    player_->wait(60 * 4);
    EXPECT_FALSE(clock.battery->isVisible());
    EXPECT_FALSE(clock.batteryInHand->isVisible());
}

// A pick sorts the drawing order at once; the z order put back after a
// release is only stored, and the order follows at the next sort.
TEST_F(ClassroomRules, TrashZOrderIsStoredAfterAReleaseAndSortedAtAPick) {
    player_->wait(70);  // the bin has arrived
    const auto& trash = level_->trash();
    const engine::Sprite* third = trash.pieces[2];
    const engine::Node* closeUp = level_->furniture().zoomLayer;
    ASSERT_LT(childIndex(third), childIndex(closeUp));
    ASSERT_TRUE(player_->down(third->position() - Vec2{30, 0}));
    EXPECT_EQ(third->localZOrder(), 5);
    const int held = childIndex(third);
    EXPECT_GT(held, childIndex(closeUp));  // sorted: after every z-0 child
    player_->move(third->position() + Vec2{0, 40});
    player_->up();
    player_->wait(40);  // the return and the z reset, 0.5 s later
    EXPECT_EQ(third->localZOrder(), 0);
    EXPECT_EQ(childIndex(third), held);  // stored only: not moved in the drawing order
    // The next pick sorts again: the held piece comes after piece 3.
    const engine::Sprite* sixth = trash.pieces[5];
    ASSERT_TRUE(player_->down(sixth->position() - Vec2{30, 0}));
    EXPECT_EQ(sixth->localZOrder(), 5);
    EXPECT_LT(childIndex(third), childIndex(sixth));
}

// The home button opens the exit popup over everything (z 10000); a key
// opens it at z 100, under the bars and the bursts. The Next button does
// nothing before the finale.
TEST_F(ClassroomRules, ExitPopupsAndTheNextButton) {
    const auto& frame = level_->frame();
    player_->down(frame.homeButton->position());
    player_->up();
    Exit_PopUp_Ad_View* popup = openExitPopup(*level_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 10000);
    EXPECT_TRUE(answerNo(*player_, *level_));
    EXPECT_EQ(open_check, 0);
    scenes().input().keyUp(4);
    scenes().stepFrame();
    popup = openExitPopup(*level_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 100);
    EXPECT_TRUE(answerNo(*player_, *level_));

    // Right of the frame until the finale: out of reach.
    EXPECT_GT(frame.nextButton->boundingBox().minX(), 1024);
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(level_->step(), Step::Trash);
}

// A tool taken on its way stays under the finger (support/taken_on_the_way.h).
using ClassroomTakenOnTheWay = ClassroomRules;

TEST_F(ClassroomTakenOnTheWay, EveryToolTakenAgainOnItsWayBackStaysUnderTheFinger) {
    struct Case {
        Step pick;
        const engine::Sprite* (*tool)(const Classroom_Cleaning&);
        Vec2 still;
        bool carried = false;  // held where it was taken, not at the finger
    };
    const Case cases[] = {
        {Step::NozzlePick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.dust().nozzle; },
         {850, 650}},
        {Step::MachinePick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.dust().machineFrames[0]; },
         {850, 650}},
        {Step::SprayPick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.board().spray; },
         {600, 250}},
        {Step::SpongePick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.board().sponge; },
         {600, 250}},
        {Step::ScrewPick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.furniture().screw; },
         {800, 600},
         true},
        {Step::HammerPick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.furniture().hammer; },
         {800, 600}},
        {Step::PaperPick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.notices().paper; },
         {200, 650},
         true},
        {Step::PinPick,
         [](const Classroom_Cleaning& l) -> const engine::Sprite* { return l.notices().pin; },
         {200, 650},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pick));
        playUntil(c.pick);
        expectTakenAgainOnItsWayBack(*player_, *level_, *c.tool(*level_), c.pick, c.still, c.carried);
    }
}

TEST_F(ClassroomTakenOnTheWay, ABottleTakenAsItSlidesInStaysUnderTheFinger) {
    const auto& board = level_->board();
    playUntil(Step::SprayPick);
    takeAsSoonAsSeen(*player_, *board.spray);
    ASSERT_EQ(level_->step(), Step::Spraying);
    ASSERT_LT(board.spray->position().x, 0) << "taken while it still slides in";
    holdStill(*player_, *level_, *board.spray, {600, 250}, Step::Spraying);
    player_->up();

    playUntil(Step::SpongePick);
    takeAsSoonAsSeen(*player_, *board.sponge);
    ASSERT_EQ(level_->step(), Step::Scrubbing);
    holdStill(*player_, *level_, *board.sponge, {600, 250}, Step::Scrubbing);
}

}  // namespace
