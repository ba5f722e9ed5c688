// Exact rules of the piano room that a playthrough would not notice: the bar
// that reads 100 at the 245th scoring hit, what an early release keeps, the
// bursts at the parking place after the floor is done, the invisible hit
// boxes, the blower's endless air, the sockets in any order and the Next
// button that leads on to the bathroom.

#include <gtest/gtest.h>

#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "levels/piano/play_until.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/piano_script.h"

namespace {

using namespace testplay;
using Step = Piano_View::Step;

constexpr engine::Vec2 kBroomTip{0, -140};
constexpr engine::Vec2 kParked{2000, 2000};

class PianoRules : public ::testing::Test {
protected:
    PianoRules() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        LEVELNO = 6;
        openLevel(6);
        piano_ = PianoScript::level();
        player_ = std::make_unique<TouchPlayer>(*piano_, TouchPlayer::Options{});
    }

    void playUntil(Step step) { ASSERT_TRUE(playPianoUntil(script_, *player_, *piano_, step)); }

    void pick(const engine::Sprite& sprite) {
        if (player_->isDown()) player_->up();
        const auto point = player_->pickPoint(sprite);
        ASSERT_TRUE(point);
        player_->down(*point);
    }

    // One broom stroke over a floor dust patch; true when it scored.
    bool sweepOver(const engine::Sprite& dust, int turn) {
        const float before = piano_->floor().bar->percentage();
        player_->move(dust.position() - kBroomTip + engine::Vec2{turn % 2 ? 6.0f : -6.0f, 0});
        return piano_->floor().bar->percentage() != before;
    }

    GameEnvironment env_;
    Piano_View* piano_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    PianoScript script_{ScriptOptions{}};
};

TEST_F(PianoRules,
       TheFloorBarReadsExactlyOneHundredAtTheTwoHundredAndFortyFifthHitAndAReleaseKeepsTheProgress) {
    const auto& floor = piano_->floor();
    player_->wait(70);
    pick(*floor.broom);
    ASSERT_EQ(piano_->step(), Step::Sweeping);

    // A few strokes, then the broom is let go: back to its place, all kept.
    int hits = 0;
    for (int turn = 0; turn < 10; ++turn) hits += sweepOver(*floor.spots[0], turn);
    ASSERT_EQ(hits, 10);
    EXPECT_EQ(floor.spots[0]->opacity(), 255 - 10 * 5);
    const float kept = floor.bar->percentage();
    player_->up();
    EXPECT_EQ(piano_->step(), Step::BroomPick);
    EXPECT_EQ(floor.bar->percentage(), kept);
    EXPECT_EQ(floor.spots[0]->opacity(), 205);
    EXPECT_EQ(env_.audio().started("kgeneral_tools_back_to_place.mp3"), 1);
    // The hint does not come back until the next step.
    player_->wait(300);
    EXPECT_FALSE(piano_->room().hintHand->isVisible());
    EXPECT_EQ(piano_->room().hintHand->numberOfRunningActions(), 0);

    pick(*floor.broom);
    ASSERT_EQ(piano_->step(), Step::Sweeping);
    for (const engine::Sprite* dust : floor.spots) {
        int turn = 0;
        while (dust->position() != kParked && hits < 245) {
            if (hits == 244) {
                EXPECT_LT(floor.bar->percentage(), 100);
                EXPECT_EQ(piano_->step(), Step::Sweeping);
            }
            hits += sweepOver(*dust, turn++);
            ASSERT_LT(turn, 200);
        }
    }
    EXPECT_EQ(hits, 245);
    // Every patch took 49 hits, the last one with the 245th, which also ends
    // the stage (the bar is then set back to 99 so that it ends once).
    EXPECT_EQ(piano_->step(), Step::BlowerPick);
    EXPECT_EQ(floor.bar->percentage(), 99);
    for (const engine::Sprite* dust : floor.spots) EXPECT_EQ(dust->opacity(), 0);

    // The next move clears the five once more: bursts at the parking place.
    const int cues = env_.audio().started("kparticles_sound.mp3");
    player_->move({600, 300});
    EXPECT_EQ(env_.audio().started("kparticles_sound.mp3"), cues + 5);
    ASSERT_NE(piano_->lastBurst(), nullptr);
    EXPECT_EQ(piano_->lastBurst()->position(), kParked);
    for (const engine::Sprite* dust : floor.spots) EXPECT_EQ(dust->opacity(), 11);
}

// A full bar ends a stage even where the last spot, though rubbed down, is
// not yet gone: it is put away with the others rather than left faintly on
// the clean piano or floor.
TEST_F(PianoRules, NoDirtStaysBehindAFullBar) {
    const engine::Rect frame{{0, 0}, {1024, 768}};
    auto left = [&](const auto& spots) {
        int n = 0;
        for (const engine::Sprite* s : spots) n += s->opacity() > 0 && s->boundingBox().intersectsRect(frame);
        return n;
    };
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::BlowerPick));
    EXPECT_EQ(left(piano_->floor().spots), 0);
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::TowelPick));
    EXPECT_EQ(left(piano_->lid().spots), 0);
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::KeyboardTap));
    EXPECT_EQ(left(piano_->stains().spots), 0);
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::KeysBlown));
    EXPECT_EQ(left(piano_->keyboard().spots), 0);
}

TEST_F(PianoRules, HitMarkersAndTapAreasAreSizedByOneTransparentPicture) {
    const engine::Sprite& tapArea = *piano_->cover().tapArea;
    // 40 x 40 units, times the area's own scales.
    EXPECT_FLOAT_EQ(tapArea.boundingBox().size.width, 320);
    EXPECT_FLOAT_EQ(tapArea.boundingBox().size.height, 140);
    EXPECT_FLOAT_EQ(piano_->strings().tapArea->boundingBox().size.width, 200);
    EXPECT_FLOAT_EQ(piano_->floor().broomMarker->boundingBox().size.width, 20);
    EXPECT_FLOAT_EQ(piano_->strings().wrenchMarker->boundingBox().size.width, 80);
    const engine::Sprite* boxes[] = {&tapArea,
                                     piano_->keyboard().tapArea,
                                     piano_->strings().tapArea,
                                     piano_->floor().broomMarker,
                                     piano_->lid().blowerMarker,
                                     piano_->strings().wrenchMarker,
                                     piano_->cover().hitMarkers[0]};
    for (const engine::Sprite* box : boxes) {
        const engine::Size size = box->contentSize();
        for (float x = 0.5f; x < size.width; x += 2)
            for (float y = 0.5f; y < size.height; y += 2)
                ASSERT_FALSE(box->paintsAt({x, y})) << x << ", " << y;
    }
}

TEST_F(PianoRules, TheBlowersAirIsEndless) {
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::BlowingLid));
    player_->wait(600);
    EXPECT_EQ(piano_->blower().air->duration(), -1);
    EXPECT_TRUE(piano_->blower().air->isActive());
    EXPECT_GT(piano_->blower().air->particleCount(), 0);
}

TEST_F(PianoRules, TheSocketsJoinInAnyOrderAndTheThirdOpensTheKeySets) {
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::SocketTaps));
    const auto& keyboard = piano_->keyboard();
    for (int c : {2, 0}) {
        pick(*keyboard.socketMarkers[std::size_t(c)]);
        player_->up();
        EXPECT_EQ(keyboard.cableFlags[std::size_t(c)], 1);
        EXPECT_EQ(piano_->step(), Step::SocketTaps);
    }
    const int sparks = env_.audio().started("kElectric.mp3");
    pick(*keyboard.socketMarkers[1]);
    EXPECT_EQ(piano_->step(), Step::CablesJoined);
    EXPECT_EQ(env_.audio().started("kElectric.mp3"), sparks + 1);
    for (int flag : keyboard.cableFlags) EXPECT_EQ(flag, 2);
    for (const engine::Sprite* cable : keyboard.joinedCables) EXPECT_TRUE(cable->isVisible());
    player_->up();
    player_->wait(130);
    EXPECT_EQ(piano_->step(), Step::KeySet1Pick);
}

TEST_F(PianoRules, NextDoesNothingWhileHiddenAndThenLeadsToTheBathroom) {
    // Its place is tapped long before the end: nothing happens.
    player_->wait(70);
    player_->down(piano_->room().nextButton->position());
    player_->up();
    EXPECT_EQ(PianoScript::level(), piano_);
    EXPECT_EQ(LEVELNO, 6);

    ASSERT_NO_FATAL_FAILURE(playUntil(Step::Finished));
    // working: Next shows 3 s after the last string; ten seconds is plenty.
    for (int frame = 0; frame < 600 && !piano_->room().nextButton->isVisible(); ++frame) player_->wait();
    ASSERT_TRUE(piano_->room().nextButton->isVisible()) << "Next never showed after the last string";
    player_->down(piano_->room().nextButton->position());
    player_->up();
    EXPECT_EQ(LEVELNO, 7);
    EXPECT_EQ(PianoScript::level(), nullptr);
    // Every sound stops first, then the click plays: it is not cut off.
    using Kind = engine::RecordingAudioDevice::Kind;
    const auto calls = env_.audio().calls();
    std::size_t click = calls.size();
    for (std::size_t k = 0; k < calls.size(); ++k)
        if (calls[k].kind == Kind::Start && calls[k].name == "kbutton_touch123.mp3") click = k;
    ASSERT_LT(click, calls.size());
    for (std::size_t k = click + 1; k < calls.size(); ++k)
        EXPECT_FALSE(calls[k].kind == Kind::Stop && calls[k].id == calls[click].id)
            << "the click was stopped";
}

TEST_F(PianoRules, TheHomeButtonAndAnyKeyOpenOneExitPopupAndNoGoesOn) {
    auto popups = [&] {
        int count = 0;
        for (const auto& child : piano_->children())
            count += dynamic_cast<Exit_PopUp_Ad_View*>(child.get()) != nullptr;
        return count;
    };
    player_->wait(70);
    player_->down(piano_->room().levelButton->position());
    player_->up();
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(env_.audio().started("kbutton_touch123.mp3"), 1);
    // A key while it is up asks for no second one.
    engine::SceneManager::instance().input().keyUp(4);
    player_->wait();
    EXPECT_EQ(popups(), 1);

    // The level stands still under the popup, then goes on after No.
    const Step before = piano_->step();
    ASSERT_TRUE(answerNo(*player_, *piano_));
    EXPECT_EQ(open_check, 0);
    EXPECT_EQ(piano_->step(), before);
    engine::SceneManager::instance().input().keyUp(4);
    player_->wait();
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(popups(), 2);
    ASSERT_TRUE(answerNo(*player_, *piano_));
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::BlowerPick));
}

// A tool taken again while it still goes back after a let-go stays in hand
// and under the finger: its way back no longer carries it off, hides it or
// shows its tray picture again beside it.
TEST_F(PianoRules, EveryToolTakenAgainOnItsWayBackStaysInHand) {
    struct Case {
        Step pick;
        const engine::Sprite* (*onTray)(const Piano_View&);
        const engine::Sprite* (*inHand)(const Piano_View&);
    };
    using P = const Piano_View&;
    using S = const engine::Sprite*;
    const Case cases[] = {
        {Step::BroomPick, [](P p) -> S { return p.floor().broom; }, [](P p) -> S { return p.floor().broom; }},
        {Step::BlowerPick, [](P p) -> S { return p.blower().thumbnail; },
         [](P p) -> S { return p.blower().inHand; }},
        {Step::TowelPick, [](P p) -> S { return p.stains().towel; },
         [](P p) -> S { return p.stains().towel; }},
        {Step::KeySet1Pick, [](P p) -> S { return p.keyboard().keySetButtons[0]; },
         [](P p) -> S { return p.keyboard().keySetButtons[0]; }},
        {Step::CoverPiece1Pick, [](P p) -> S { return p.cover().buttons[0]; },
         [](P p) -> S { return p.cover().buttons[0]; }},
        {Step::Bolt1WrenchPick, [](P p) -> S { return p.strings().wrenchThumbnail; },
         [](P p) -> S { return p.strings().wrenchInHand; }},
        {Step::String1Pick, [](P p) -> S { return p.strings().newStrings[0]; },
         [](P p) -> S { return p.strings().newStrings[0]; }},
    };
    const engine::Vec2 still{150, 650};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pick));
        ASSERT_NO_FATAL_FAILURE(playUntil(c.pick));
        const engine::Sprite& onTray = *c.onTray(*piano_);
        const engine::Sprite& inHand = *c.inHand(*piano_);
        const Step holding = Step(int(c.pick) + 1);
        player_->up();
        for (int i = 0; i < 600 && (onTray.numberOfRunningActions() > 0 || !player_->pickPoint(onTray)); ++i)
            player_->wait();
        pick(onTray);
        ASSERT_EQ(piano_->step(), holding);
        player_->move(still);
        player_->up();
        player_->wait(6);
        ASSERT_GT(inHand.numberOfRunningActions(), 0) << "the tool should still be on its way back";
        ASSERT_TRUE(player_->down(onTray.boundingBox().center()));
        ASSERT_EQ(piano_->step(), holding);
        for (int frame = 0; frame < 60; ++frame) {
            player_->move(still);
            ASSERT_EQ(piano_->step(), holding) << "frame " << frame;
            EXPECT_EQ(inHand.position(), still) << "frame " << frame;
            EXPECT_TRUE(inHand.isVisible()) << "frame " << frame;
            if (&onTray != &inHand) {
                EXPECT_FALSE(onTray.isVisible()) << "frame " << frame;
            }
        }
        player_->up();
    }
}

}  // namespace
