// The piano room's script pinned by its numbers: how many scoring hits each
// cleaning stage takes and what it leaves, which chore can be started when,
// how long the room waits at each step, and which sounds play at each.
// Every figure is worked out by hand from the room's rules (the working is
// in the comment of its row), never read from the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/particle_system.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "levels/piano/play_until.h"
#include "shell/game_state.h"
#include "support/draw_order.h"
#include "support/game_environment.h"
#include "support/hint_copy.h"
#include "support/piano_script.h"
#include "support/script_score.h"

namespace {

using namespace testplay;
using engine::Vec2;
using Step = Piano_View::Step;

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

constexpr Vec2 kParked{2000, 2000};

// Every praise voice is one in the score: the pick is random. The music
// keeps its own clock and is left out.
std::string praiseAsOne(const std::string& name) {
    if (name == "bg_new_one.mp3") return {};
    static const std::set<std::string> praise{"kamezing123.mp3",   "kawesome123.mp3", "kfantastic123.mp3",
                                              "kwonderful123.mp3", "kgreat123.mp3",   "kperfect123.mp3",
                                              "kwell_done123.mp3"};
    return praise.count(name) ? "praise" : name;
}

class PianoScriptNumbers : public ::testing::Test {
protected:
    PianoScriptNumbers() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        LEVELNO = 6;
        openLevel(6);
        piano_ = PianoScript::level();
        player_ = std::make_unique<TouchPlayer>(*piano_, TouchPlayer::Options{});
    }

    void playUntil(Step step) {
        ASSERT_TRUE(playPianoUntil(script_, *player_, *piano_, step));
        if (player_->isDown()) player_->up();
    }

    GameEnvironment env_;
    Piano_View* piano_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    PianoScript script_{ScriptOptions{}};
};

// --- the four cleaning stages -------------------------------------------------

struct Stage {
    const char* what;
    Step pick, work, next;
    std::function<const engine::Sprite&(const Piano_View&)> tool;
    std::function<std::vector<const engine::Sprite*>(const Piano_View&)> spots;
    std::function<float(const Piano_View&)> bar;
    Vec2 tip;        // the working tip from the finger; (0, 0) for a tool that works with its own box
    int net;         // what a scoring hit takes off a spot
    int toClear;     // scoring hits that take a spot from 255 to 10 or less
    int cleared;     // spots cleared, one after another, before the bar fills
    int lastHits;    // hits on the spot rubbed when the bar fills, the 245th included
    int lastBefore;  // that spot's opacity before the 245th hit
    // Where the finger rubs each spot, from its place, so that the tool
    // reaches it alone.
    std::vector<Vec2> aside = {};
};

std::vector<const engine::Sprite*> spotsOf(const auto& dirt) {
    return {dirt.spots.begin(), dirt.spots.end()};
}

// working: a scoring hit adds 0.408163265306122 to the bar, in double and
// stored as a float: 244 hits leave it at 99.59, the 245th at 100.00027,
// held at 100, which ends the stage. A spot falls by its tool's step
// truncated: 255 - 4.9 = 250.1 gives 250, a net 5; 1.96 a net 2; 2.94 a
// net 3; 3.92 a net 4. It is gone at 10 or less: 255 - 5k <= 10 first at
// k = 49; 255 - 2k at 123; 255 - 3k at 82; 255 - 4k at 62. Rubbing one spot
// after another: the floor 4 x 49 + 49 = 245, its fifth spot at 255 - 240 =
// 15 before the 245th hit, which takes it to 10, gone; the lid 123 + 122,
// the second at 255 - 242 = 13 before it, 11 after; the stains 2 x 82 + 81,
// the third at 255 - 240 = 15, then 12; the keyboard 3 x 62 + 59, the fourth
// at 255 - 232 = 23, then 19.
const std::array kStages{
    Stage{"the broom on the floor",
          Step::BroomPick,
          Step::Sweeping,
          Step::BlowerPick,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.floor().broom; },
          [](const Piano_View& l) { return spotsOf(l.floor()); },
          [](const Piano_View& l) { return l.floor().bar->percentage(); },
          {0, -140},
          5,
          49,
          4,
          49,
          15},
    Stage{"the blower on the lid",
          Step::BlowerPick,
          Step::BlowingLid,
          Step::TowelPick,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.blower().thumbnail; },
          [](const Piano_View& l) { return spotsOf(l.lid()); },
          [](const Piano_View& l) { return l.lid().bar->percentage(); },
          {-70, 50},
          2,
          123,
          1,
          122,
          13},
    Stage{"the towel on the stains",
          Step::TowelPick,
          Step::Wiping,
          Step::StainsWiped,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.stains().towel; },
          [](const Piano_View& l) { return spotsOf(l.stains()); },
          [](const Piano_View& l) { return l.stains().bar->percentage(); },
          {0, 0},
          3,
          82,
          2,
          81,
          15,
          // The towel, 90 high, wipes stain 2 from 30 above and stain 3 from
          // 30 below, clear of the other, which lies 72 below or above.
          {{0, 0}, {0, 30}, {0, -30}}},
    Stage{"the blower on the keyboard",
          Step::KeyboardBlowerPick,
          Step::BlowingKeys,
          Step::KeysBlown,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.blower().thumbnail; },
          [](const Piano_View& l) { return spotsOf(l.keyboard()); },
          [](const Piano_View& l) { return l.keyboard().bar->percentage(); },
          {-70, 50},
          4,
          62,
          3,
          59,
          23},
};

TEST_F(PianoScriptNumbers, EachCleaningStageTakesTwoHundredAndFortyFiveHitsAndLeavesItsSpots) {
    for (const Stage& stage : kStages) {
        SCOPED_TRACE(stage.what);
        ASSERT_NO_FATAL_FAILURE(playUntil(stage.pick));
        player_->wait(200);
        const auto at = player_->pickPoint(stage.tool(*piano_));
        ASSERT_TRUE(at);
        player_->down(*at);
        ASSERT_EQ(piano_->step(), stage.work);

        const std::vector<const engine::Sprite*> spots = stage.spots(*piano_);
        int hits = 0, cleared = 0;
        float barBefore = -1;
        for (std::size_t k = 0; k < spots.size(); ++k) {
            const engine::Sprite* spot = spots[k];
            int onThis = 0, turn = 0, before = 255;
            const Vec2 place = spot->position() + (k < stage.aside.size() ? stage.aside[k] : Vec2{});
            while (piano_->step() == stage.work && spot->position() != kParked && turn < 400) {
                before = spot->opacity();
                barBefore = stage.bar(*piano_);
                player_->move(place - stage.tip + Vec2{turn++ % 2 ? 6.0f : -6.0f, 0});
                // A hit that clears a spot may leave it at the 11 it had.
                const bool scored =
                    spot->opacity() != before || spot->position() == kParked || piano_->step() != stage.work;
                if (!scored) continue;
                if (++onThis == 1) {
                    EXPECT_EQ(spot->opacity(), 255 - stage.net);
                }
                ++hits;
            }
            if (piano_->step() != stage.work) {
                EXPECT_EQ(onThis, stage.lastHits);
                EXPECT_EQ(before, stage.lastBefore);
                break;
            }
            EXPECT_EQ(onThis, stage.toClear);
            EXPECT_EQ(spot->opacity(), 11);
            ++cleared;
        }
        EXPECT_EQ(hits, 245);
        EXPECT_EQ(cleared, stage.cleared);
        EXPECT_LT(barBefore, 100);
        EXPECT_EQ(stage.bar(*piano_), 99) << "set back once the stage is done";
        EXPECT_EQ(piano_->step(), stage.next);
        player_->up();
    }
}

// --- what can be started when ---------------------------------------------------

// A touch on a later chore's place before its time starts nothing.
struct Early {
    const char* what;
    Step at;
    std::function<const engine::Sprite&(const Piano_View&)> touched;
};

const std::array kEarly{
    Early{"the keyboard while the floor is dusty", Step::BroomPick,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.keyboard().tapArea; }},
    Early{"the lid while the floor is dusty", Step::BroomPick,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.cover().tapArea; }},
    Early{"the string box while the floor is dusty", Step::BroomPick,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.strings().tapArea; }},
    Early{"the lid while the keyboard waits", Step::KeyboardTap,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.cover().tapArea; }},
    Early{"the string box while the keyboard waits", Step::KeyboardTap,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.strings().tapArea; }},
    Early{"a socket while the keyboard is dirty", Step::KeyboardBlowerPick,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.keyboard().socketMarkers[0]; }},
    Early{"the string box while the lid waits", Step::CoverTap,
          [](const Piano_View& l) -> const engine::Sprite& { return *l.strings().tapArea; }},
};

TEST_F(PianoScriptNumbers, NothingLaterCanBeStartedEarlier) {
    for (const Early& row : kEarly) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(playUntil(row.at));
        player_->wait(200);
        const engine::Sprite& touched = row.touched(*piano_);
        const int cues = int(env_.audio().calls().size());
        player_->down(touched.position());
        player_->up();
        EXPECT_EQ(piano_->step(), row.at);
        EXPECT_EQ(int(env_.audio().calls().size()), cues) << "a sound played";
        EXPECT_EQ(piano_->cover().popup->scaleX(), 0);
        EXPECT_EQ(piano_->strings().popup->scaleX(), 0);
    }
}

// --- hints that leave the rules ---------------------------------------------------

// The hand points with its first finger, 60 units from its centre, turned
// with it.
Vec2 fingertip(const engine::Sprite& hand) {
    const float turn = hand.rotation() * 3.14159265f / 180;
    return hand.position() + Vec2{std::sin(turn), std::cos(turn)} * 60;
}

// The broom's and the spanner's hints end where the tool works, not where
// the rules had them end: copied exactly, the broom's sweeps dust and each
// of the spanner's turns its bolt.
TEST_F(PianoScriptNumbers, TheBroomsAndTheSpannersHintsDoWhatTheyShow) {
    const engine::Sprite& hand = *piano_->room().hintHand;
    float swept = 0;
    ASSERT_TRUE(copyDragHint(*player_, watchDragHint(*player_, hand, fingertip),
                             [&] { swept = piano_->floor().bar->percentage(); }));
    EXPECT_GT(swept, 0) << "the broom's hint swept no dust";

    for (const auto& [pick, turned] : {std::pair{Step::Bolt1WrenchPick, Step::Bolt1Undone},
                                       std::pair{Step::Bolt2WrenchPick, Step::Bolt2Undone},
                                       std::pair{Step::Bolt3WrenchPick, Step::Bolt3Undone}}) {
        ASSERT_NO_FATAL_FAILURE(playUntil(pick));
        ASSERT_TRUE(copyDragHint(*player_, watchDragHint(*player_, hand, fingertip)));
        EXPECT_EQ(piano_->step(), turned) << "the spanner's hint at step " << int(pick) << " turned no bolt";
    }
}

// --- where things stand -----------------------------------------------------

// Where the room has put a thing once a step has begun and its movements
// have ended, from the room's rules: every tool and piece waits 500 right
// of its place and slides in by (-500, 0), and out again by (500, 0).
struct Place {
    const char* what;
    Step step;
    std::function<const engine::Node&(const Piano_View&)> thing;
    Vec2 at;
    float scale = 1;  // below 0 for a thing that pulses
    bool shown = true;
};

const std::array kPlaces{
    Place{"the broom at its place",
          Step::BroomPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.floor().broom; },
          {952.79f, 180.00f}},
    Place{"the bar frame, come in",
          Step::BroomPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.room().barFrame; },
          {1000, 384}},
    Place{"the blower at its place",
          Step::BlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.blower().thumbnail; },
          {916.73f, 87.60f}},
    Place{"the broom, gone",
          Step::BlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.floor().broom; },
          {1452.79f, 180.00f}},
    Place{"the floor's bar, gone",
          Step::BlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.floor().bar; },
          {1500, 384}},
    Place{"the towel at its place",
          Step::TowelPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.stains().towel; },
          {936.56f, 80.40f}},
    Place{"the blower, gone",
          Step::TowelPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.blower().thumbnail; },
          {1416.73f, 87.60f}},
    Place{"the blower's air, put back",
          Step::TowelPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.blower().air; },
          {816.68f, 96.00f},
          1,
          false},
    Place{"the towel, gone",
          Step::KeyboardTap,
          [](const Piano_View& l) -> const engine::Node& { return *l.stains().towel; },
          {1436.56f, 80.40f}},
    Place{"the bar frame, gone",
          Step::KeyboardTap,
          [](const Piano_View& l) -> const engine::Node& { return *l.room().barFrame; },
          {1500, 384}},
    Place{"the keyboard close-up, open",
          Step::KeyboardBlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.keyboard().popup; },
          {0, 0}},
    Place{"the keyboard's tap area, put away",
          Step::KeyboardBlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.keyboard().tapArea; },
          {-5000, 5000},
          1,
          false},
    Place{"the blower, back",
          Step::KeyboardBlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.blower().thumbnail; },
          {916.73f, 87.60f}},
    Place{"the bar frame, back",
          Step::KeyboardBlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.room().barFrame; },
          {1000, 384}},
    Place{"the dimmer, shown",
          Step::KeyboardBlowerPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.room().dimmer; },
          {512, 384}},
    Place{"key set 1's card at its place",
          Step::KeySet1Pick,
          [](const Piano_View& l) -> const engine::Node& { return *l.keyboard().keySetButtons[0]; },
          {950.08f, 164.40f}},
    Place{"key set 1, fitted",
          Step::KeySet2Pick,
          [](const Piano_View& l) -> const engine::Node& { return *l.keyboard().fittedKeySets[0]; },
          {273.27f, 381.95f}},
    Place{"key set 5, fitted",
          Step::CoverTap,
          [](const Piano_View& l) -> const engine::Node& { return *l.keyboard().fittedKeySets[4]; },
          {834.40f, 423.94f}},
    Place{"the keyboard close-up, shut",
          Step::CoverTap,
          [](const Piano_View& l) -> const engine::Node& { return *l.keyboard().popup; },
          {0, 0},
          0},
    Place{"the mended keyboard",
          Step::CoverTap,
          [](const Piano_View& l) -> const engine::Node& { return *l.piano().repairedKeyboard; },
          {525.52f, 315.60f}},
    Place{"the lid's first piece at its place",
          Step::CoverPiece1Pick,
          [](const Piano_View& l) -> const engine::Node& { return *l.cover().buttons[0]; },
          {951.89f, 75.60f}},
    Place{"the lid close-up, open",
          Step::CoverPiece1Pick,
          [](const Piano_View& l) -> const engine::Node& { return *l.cover().popup; },
          {0, 0}},
    Place{"the lid's fourth piece, fitted",
          Step::StringBoxTap,
          [](const Piano_View& l) -> const engine::Node& { return *l.cover().pieces[3]; },
          {353.10f, 516.10f}},
    Place{"the mended lid",
          Step::StringBoxTap,
          [](const Piano_View& l) -> const engine::Node& { return *l.piano().repairedCover; },
          {519.21f, 316.80f}},
    Place{"the spanner at its place",
          Step::Bolt1WrenchPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.strings().wrenchThumbnail; },
          {880, 90}},
    Place{"the spanner, done with bolt 1",
          Step::Bolt2WrenchPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.strings().wrenchInHand; },
          {880, 75},
          1,
          false},
    // working: bolt 1 lets broken string 3 fall 500 from (541.17, 419.84).
    Place{"broken string 3, fallen",
          Step::Bolt2WrenchPick,
          [](const Piano_View& l) -> const engine::Node& { return *l.strings().brokenStrings[2]; },
          {541.17f, -80.16f},
          1,
          false},
    Place{"new string 1 at its place",
          Step::String1Pick,
          [](const Piano_View& l) -> const engine::Node& { return *l.strings().newStrings[0]; },
          {825, 100}},
    Place{"the spanner, gone",
          Step::String1Pick,
          [](const Piano_View& l) -> const engine::Node& { return *l.strings().wrenchThumbnail; },
          {1380, 90}},
    Place{"string 3, fitted",
          Step::Finished,
          [](const Piano_View& l) -> const engine::Node& { return *l.strings().fittedStrings[2]; },
          {512, 384}},
    Place{"the mended strings",
          Step::Finished,
          [](const Piano_View& l) -> const engine::Node& { return *l.piano().repairedStrings; },
          {519.21f, 316.80f}},
    Place{"the string close-up, shut",
          Step::Finished,
          [](const Piano_View& l) -> const engine::Node& { return *l.strings().popup; },
          {0, 0},
          0},
    Place{"the dimmer, hidden",
          Step::Finished,
          [](const Piano_View& l) -> const engine::Node& { return *l.room().dimmer; },
          {512, 384},
          1,
          false},
    Place{"Next, shown",
          Step::Finished,
          [](const Piano_View& l) -> const engine::Node& { return *l.room().nextButton; },
          {900, 600},
          -1},
};

TEST_F(PianoScriptNumbers, EachThingStandsWhereTheRoomPutsIt) {
    for (const Place& row : kPlaces) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(playUntil(row.step));
        // Long enough for every movement that began with the step.
        player_->wait(200);
        const engine::Node& thing = row.thing(*piano_);
        EXPECT_NEAR(thing.position().x, row.at.x, 0.01f);
        EXPECT_NEAR(thing.position().y, row.at.y, 0.01f);
        if (row.scale >= 0) {
            EXPECT_NEAR(thing.scaleX(), row.scale, 0.001f);
        }
        EXPECT_EQ(thing.isVisible(), row.shown);
    }
}

// --- the hints ----------------------------------------------------------------

// The hand's gesture at each step: a drag shows at its start, moves to its
// end in 1 s, hides and goes back in 0.5 s to where the next showing starts
// (its start unless given); a tap blinks at its start. Points are the hand's
// centre; the fingertip is 58 along the hand, turned -45 with it: (-41.01,
// 41.01) from the centre. The broom's end and the spanner's points leave
// the rules (see TheBroomsAndTheSpannersHintsDoWhatTheyShow), and so do the
// ends marked below, which rest the fingertip on the work; a cover-piece
// drag ends on its outline's place.
struct HandHint {
    Step step;
    bool drag;
    Vec2 start, end = {}, back = {-1, -1};
    // A rubbing tool's drag swings 36 each way where it ends: to the right in
    // 8 frames, to the left in 16, to the right and back in 16 and 8 (the
    // rules' stopped there); then it goes on to each next patch in 15 frames
    // (0.25 s) and swings there the same, before it hides. The places it rubs
    // after the first, where the finger holds the tool's working point on
    // each patch left.
    std::vector<Vec2> nextRubs = {};
    bool rub = false;
};

const std::array kHandHints{
    // The hints below that end on a worked point put the fingertip there:
    // the hand's centre is the point less (-41.01, 41.01), 58 x sin 45 each
    // way (it was 60 along the hand's old picture, 1.41 more each way).
    // The broom's bristles, 140 below the finger, on the fourth patch of
    // dust (785, 79), then the fifth (741, 163), the third (537, 49), the
    // second (252, 51) and the first (203, 150): fingertips 140 above each.
    // The rules' end, (843.72, 100.80), swept below every patch.
    HandHint{Step::BroomPick,
             true,
             {979.83f, 43.20f},
             {826.01f, 177.99f},
             {-1, -1},
             {{782.01f, 261.99f}, {578.01f, 147.99f}, {293.01f, 149.99f}, {244.01f, 248.99f}},
             true},
    // Nozzle (70 left of, 50 above the finger) on the lid's left patch at
    // (478.99, 432.13): fingertip (548.99, 382.13). The rules' (494.87,
    // 408.00) left the nozzle 100 left of the dust.
    // Then on the right patch, (550.38, 432.13): fingertip (620.38, 382.13).
    HandHint{
        Step::BlowerPick, true, {953.69f, 31.20f}, {590.00f, 341.12f}, {-1, -1}, {{661.39f, 341.12f}}, true},
    // The towel on the lowest stain, (705, 238), then on (703, 310) and
    // (356, 281); the rules' (624.68, 180.00) stopped beside them.
    HandHint{Step::TowelPick,
             true,
             {953.69f, 31.20f},
             {746.01f, 196.99f},
             {-1, -1},
             {{744.01f, 268.99f}, {397.01f, 239.99f}},
             true},
    HandHint{Step::StainsWiped, false, {403.83f, 241.20f}},
    // The nozzle on the third patch of fluff at (499.72, 433.15): fingertip
    // (569.72, 383.15). The rules' (646.31, 261.60) put the nozzle 80 below
    // the fluff.
    // Then the second, (363.85, 443.39), the first, (235.66, 453.63), and
    // the fourth, (660.15, 436.22): fingertips 70 right of and 50 below each.
    HandHint{Step::KeyboardBlowerPick,
             true,
             {958.20f, 33.60f},
             {610.73f, 342.14f},
             {-1, -1},
             {{474.86f, 352.38f}, {346.67f, 362.62f}, {771.16f, 345.21f}},
             true},
    HandHint{Step::KeysBlown, false, {339.18f, 412.80f}},
    // Each set of keys with its middle on its ring, at the fitted set's
    // place ((273.27, 381.95) ...); the rules' ends were up to 109 beside.
    HandHint{Step::CablesJoined, true, {978.93f, 136.80f}, {314.28f, 340.94f}},
    HandHint{Step::KeySet2Pick, true, {978.93f, 136.80f}, {446.31f, 380.88f}},  // ring (405.30, 421.89)
    HandHint{Step::KeySet3Pick, true, {978.93f, 136.80f}, {619.03f, 378.83f}},  // ring (578.02, 419.84)
    HandHint{Step::KeySet4Pick, true, {978.93f, 136.80f}, {831.65f, 340.94f}},  // ring (790.64, 381.95)
    HandHint{Step::KeySet5Pick, true, {978.93f, 136.80f}, {875.41f, 382.93f}},  // ring (834.40, 423.94)
    HandHint{Step::KeyboardMended, false, {721.13f, 481.20f}},
    HandHint{Step::CoverPiece1Pick, true, {977.13f, 40.80f}, {706.21f, 280.58f}},
    HandHint{Step::CoverPiece2Pick, true, {972.62f, 37.20f}, {655.54f, 291.84f}},
    HandHint{Step::CoverPiece3Pick, true, {944.68f, 56.40f}, {690.09f, 515.07f}},
    HandHint{Step::CoverPiece4Pick, true, {973.52f, 39.60f}, {353.10f, 516.10f}},
    HandHint{Step::CoverMended, false, {603.04f, 334.80f}},
    // The spanner's start and way back put the fingertip on the waiting
    // spanner's middle, on its shaft, (880, 90): the centre (41.01, -41.01)
    // from it.
    HandHint{Step::Bolt1WrenchPick, true, {921.01f, 48.99f}, {398.48f, 314.64f}},
    HandHint{Step::Bolt1Undone, true, {921.01f, 48.99f}, {384.66f, 318.74f}},
    HandHint{Step::Bolt2Undone, true, {921.01f, 48.99f}, {353.96f, 321.81f}},
    // Each new string with its middle on its own ring: string 1 on the last,
    // (328.54, 409.60), string 2 on (346.96, 400.38), string 3 on the first,
    // (388.41, 393.22); the rules ended all three at (375, 333).
    HandHint{Step::Bolt3Undone, true, {920, 35}, {369.55f, 368.59f}, {880, 75}},
    HandHint{Step::String2Pick, true, {920, 35}, {387.97f, 359.37f}, {880, 75}},
    HandHint{Step::String3Pick, true, {920, 35}, {429.42f, 352.21f}, {880, 75}},
};

TEST_F(PianoScriptNumbers, EachHintShowsItsGesture) {
    const engine::Sprite& hand = *piano_->room().hintHand;
    auto near = [](Vec2 a, Vec2 b, float within) { return (a - b).length() <= within; };
    for (const HandHint& row : kHandHints) {
        SCOPED_TRACE(int(row.step));
        ASSERT_NO_FATAL_FAILURE(playUntil(row.step));
        const int frames = 200 + 63 * int(row.nextRubs.size());
        const std::vector<Vec2> at = watchHand(*player_, hand, frames);
        ASSERT_EQ(at.size(), std::size_t(frames));
        if (!row.drag) {
            // A tap comes down along the finger, 24 units, onto its place and
            // lifts again: each point between the two, and both reached.
            const Vec2 lifted = row.start + Vec2{16.97f, -16.97f};
            float nearest = 1e9f, farthest = 0;
            for (Vec2 p : at) {
                const float off = (p - row.start).length();
                EXPECT_LE(off, 24.5f) << p.x << ", " << p.y;
                EXPECT_LE((p - lifted).length(), 24.5f) << p.x << ", " << p.y;
                nearest = std::min(nearest, off);
                farthest = std::max(farthest, off);
            }
            EXPECT_LT(nearest, 0.5f);
            EXPECT_GT(farthest, 23.5f);
            // working: a tap shows 0.5 s and hides 0.5 s, over again.
            std::vector<int> changes;
            bool was = hand.isVisible();
            for (int frame = 0; frame < 130; ++frame) {
                player_->wait();
                if (hand.isVisible() != was) changes.push_back(frame);
                was = hand.isVisible();
            }
            ASSERT_GE(changes.size(), 3u);
            EXPECT_NEAR(changes[1] - changes[0], 30, 1);
            EXPECT_NEAR(changes[2] - changes[1], 30, 1);
            continue;
        }
        // The first frame seen is one frame into the move, which ends 59
        // frames on (1 s); the hand is back 30 frames after (0.5 s) and half
        // way again 30 after that. Half a unit either way.
        const Vec2 back = row.back.x < 0 ? row.start : row.back;
        auto expectAt = [&](std::size_t frame, Vec2 where) {
            EXPECT_TRUE(near(at[frame], where, 0.5f))
                << "frame " << frame << ": " << at[frame].x << ", " << at[frame].y;
        };
        expectAt(0, row.start + (row.end - row.start) * (1.0f / 60));
        expectAt(29, (row.start + row.end) * 0.5f);
        expectAt(59, row.end);
        if (row.rub) {
            // Each patch's swing, 48 frames; 15 more to the next patch.
            const Vec2 swing{36, 0};
            std::size_t frame = 59;
            std::vector<Vec2> rubs{row.end};
            rubs.insert(rubs.end(), row.nextRubs.begin(), row.nextRubs.end());
            for (std::size_t k = 0; k < rubs.size(); ++k) {
                if (k > 0) {
                    frame += 15;
                    expectAt(frame, rubs[k]);
                }
                expectAt(frame + 8, rubs[k] + swing);
                expectAt(frame + 24, rubs[k] - swing);
                expectAt(frame + 40, rubs[k] + swing);
                frame += 48;
                expectAt(frame, rubs[k]);
            }
            expectAt(frame + 30, back);
            expectAt(frame + 60, (back + row.end) * 0.5f);
            continue;
        }
        expectAt(89, back);
        expectAt(119, (back + row.end) * 0.5f);
    }
}

// Where the room sets each thing as it opens, before anything moves.
struct Start {
    const char* what;
    std::function<const engine::Node&(const Piano_View&)> thing;
    Vec2 at;
    // The pointers bob by (20, 20) in 0.5 s from the start: two thirds of a
    // unit on by the first frame.
    float within = 0.01f;
};

#define PIANO_THING(expr) [](const Piano_View& l) -> const engine::Node& { return *l.expr; }
const std::array kStarts{
    Start{"floor dust 1", PIANO_THING(floor().spots[0]), {203, 150}},
    Start{"floor dust 2", PIANO_THING(floor().spots[1]), {252, 51}},
    Start{"floor dust 3", PIANO_THING(floor().spots[2]), {537, 49}},
    Start{"floor dust 4", PIANO_THING(floor().spots[3]), {785, 79}},
    Start{"floor dust 5", PIANO_THING(floor().spots[4]), {741, 163}},
    Start{"lid dust 1", PIANO_THING(lid().spots[0]), {550.38f, 432.13f}},
    Start{"lid dust 2", PIANO_THING(lid().spots[1]), {478.99f, 432.13f}},
    Start{"stain 1", PIANO_THING(stains().spots[0]), {356, 281}},
    Start{"stain 2", PIANO_THING(stains().spots[1]), {703, 310}},
    Start{"stain 3", PIANO_THING(stains().spots[2]), {705, 238}},
    Start{"keyboard dirt 1", PIANO_THING(keyboard().spots[0]), {235.66f, 453.63f}},
    Start{"keyboard dirt 4", PIANO_THING(keyboard().spots[3]), {660.15f, 436.22f}},
    Start{"socket 1's ring", PIANO_THING(keyboard().socketMarkers[0]), {276.34f, 453.63f}},
    Start{"socket 2's ring", PIANO_THING(keyboard().socketMarkers[1]), {409.14f, 417.79f}},
    Start{"socket 3's ring", PIANO_THING(keyboard().socketMarkers[2]), {582.62f, 406.53f}},
    Start{"the blue cable joined", PIANO_THING(keyboard().joinedCables[0]), {286.65f, 450.00f}},
    Start{"key set 3's ring", PIANO_THING(keyboard().keySetMarkers[2]), {578.02f, 419.84f}},
    Start{"bolt 1's ring", PIANO_THING(strings().boltMarkers[0]), {416.05f, 387.07f}},
    Start{"bolt 2's ring", PIANO_THING(strings().boltMarkers[1]), {402.23f, 391.17f}},
    Start{"bolt 3's ring", PIANO_THING(strings().boltMarkers[2]), {371.53f, 394.24f}},
    Start{"string 1's ring", PIANO_THING(strings().stringMarkers[0]), {388.41f, 393.22f}},
    Start{"string 2's ring", PIANO_THING(strings().stringMarkers[1]), {346.96f, 400.38f}},
    Start{"string 3's ring", PIANO_THING(strings().stringMarkers[2]), {328.54f, 409.60f}},
    Start{"broken string 1", PIANO_THING(strings().brokenStrings[0]), {455.20f, 424.96f}},
    Start{"lid outline 2", PIANO_THING(cover().outlines[1]), {655.54f, 291.84f}},
    Start{"the keyboard's tap area", PIANO_THING(keyboard().tapArea), {364.17f, 296.40f}},
    Start{"the lid's tap area", PIANO_THING(cover().tapArea), {577.80f, 484.80f}},
    Start{"the string box's tap area", PIANO_THING(strings().tapArea), {601.24f, 363.60f}},
    Start{"the towel, waiting", PIANO_THING(stains().towel), {1436.56f, 80.40f}},
    Start{"the spanner, waiting", PIANO_THING(strings().wrenchThumbnail), {1380, 90}},
    Start{"new string 2, waiting", PIANO_THING(strings().newStrings[1]), {1325, 100}},
    Start{"key set 1's card, waiting", PIANO_THING(keyboard().keySetButtons[0]), {1450.08f, 164.40f}},
    Start{"lid piece 1's card, waiting", PIANO_THING(cover().buttons[0]), {1451.89f, 75.60f}},
    // working: each pointer stands beside its spot: floor dust k + (25, 0),
    // lid dust 1 + (50, 10), a stain + (0, 10), keyboard dirt + (10, 10).
    Start{"floor dust 4's pointer", PIANO_THING(floor().indicators[3]), {810, 79}, 0.8f},
    Start{"lid dust 1's pointer", PIANO_THING(lid().indicators[0]), {600.38f, 442.13f}, 0.8f},
    Start{"stain 2's pointer", PIANO_THING(stains().indicators[1]), {703, 320}, 0.8f},
    Start{"keyboard dirt 2's pointer", PIANO_THING(keyboard().indicators[1]), {373.85f, 453.39f}, 0.8f},
    // working: lid dust 2 (478.99, 432.13) + (10, 10).
    Start{"lid dust 2's pointer", PIANO_THING(lid().indicators[1]), {488.99f, 442.13f}, 0.8f},
    Start{"the blue cable's first end", PIANO_THING(keyboard().cableEnds[0][0]), {244.28f, 406.80f}},
    Start{"the blue cable's second end", PIANO_THING(keyboard().cableEnds[0][1]), {334.34f, 375.60f}},
    Start{"the purple cable's first end", PIANO_THING(keyboard().cableEnds[1][0]), {470.55f, 440.32f}},
    Start{"the purple cable's second end", PIANO_THING(keyboard().cableEnds[1][1]), {360.01f, 433.15f}},
    Start{"the red cable's first end", PIANO_THING(keyboard().cableEnds[2][0]), {518.14f, 433.15f}},
    Start{"the red cable's second end", PIANO_THING(keyboard().cableEnds[2][1]), {615.63f, 460.80f}},
    // working: lid pieces 5 and 6 never fell off: each lies on its outline.
    Start{"lid outline 5", PIANO_THING(cover().outlines[4]), {352.34f, 365.57f}},
    Start{"lid piece 5", PIANO_THING(cover().pieces[4]), {352.34f, 365.57f}},
    Start{"lid outline 6", PIANO_THING(cover().outlines[5]), {350.80f, 229.38f}},
    Start{"lid piece 6", PIANO_THING(cover().pieces[5]), {350.80f, 229.38f}},
};
#undef PIANO_THING

TEST(PianoScriptStart, EverythingStartsWhereTheRoomSetsItUp) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(6));
    const Piano_View& piano = *PianoScript::level();
    for (const Start& row : kStarts) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(row.thing(piano).position().x, row.at.x, row.within);
        EXPECT_NEAR(row.thing(piano).position().y, row.at.y, row.within);
    }
    // The close-ups wait at scale 0, the dimmer, Next and every ring hidden.
    EXPECT_EQ(piano.keyboard().popup->scaleX(), 0);
    EXPECT_EQ(piano.cover().popup->scaleX(), 0);
    EXPECT_EQ(piano.strings().popup->scaleX(), 0);
    EXPECT_FALSE(piano.room().dimmer->isVisible());
    EXPECT_FALSE(piano.room().nextButton->isVisible());
    for (const auto* rings :
         {&piano.keyboard().socketMarkers, &piano.strings().boltMarkers, &piano.strings().stringMarkers})
        for (const engine::Sprite* ring : *rings) EXPECT_FALSE(ring->isVisible());
    for (const engine::Sprite* ring : piano.keyboard().keySetMarkers) EXPECT_FALSE(ring->isVisible());
    // working: the new strings' drop box is the rule's, a 200 x 24 picture at
    // axes x 1, 5: 200 x 120, now drawn at that size and shown at 1, 1.
    for (const engine::Sprite* string : piano.strings().newStrings) {
        EXPECT_NEAR(string->boundingBox().size.width, 200, 1e-3f);
        EXPECT_NEAR(string->boundingBox().size.height, 120, 1e-3f);
    }
    // working: the tools' hit boxes: the broom's at axes x 0.5, 0.5, the blowers' at 1, 1.
    for (const auto& [what, marker, scale] :
         {std::tuple{"broom", piano.floor().broomMarker, 0.5f},
          std::tuple{"blower", piano.lid().blowerMarker, 1.0f},
          std::tuple{"keyboard blower", piano.keyboard().blowerMarker, 1.0f}}) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(marker->scaleX(), scale, 1e-4f);
        EXPECT_NEAR(marker->scaleY(), scale, 1e-4f);
    }
}

// working: with an icon ad loaded under a banner of 21 pixels or more, the
// room puts its frame at (75, 101 - 10) and keeps (75, 101) for the exit popup.
TEST(PianoIconAd, TheRoomShowsItsIconAdWhereItsRulesSay) {
    GameEnvironment env({.bannerPixels = 50, .iconAdLoaded = true, .assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(6));
    const Piano_View& piano = *PianoScript::level();
    ASSERT_NE(piano.room().iconAdFrame, nullptr);
    EXPECT_EQ(piano.room().iconAdFrame->position(), (Vec2{75, 91}));
    EXPECT_EQ(StoreiconadX, 75);
    EXPECT_EQ(StoreiconadY, 101);
}

// --- the order, the waits and the sounds ---------------------------------------

// The whole room as a patient child plays it: each step it passes through,
// how long it waits there when the room (not the child) decides, and the
// sounds that start meanwhile. A changed wait, a step out of order, a count
// of one more or less, or a cue dropped, renamed or moved to another moment
// changes the score.
const std::vector<ExpectedVisit> kScore{
    // working: the broom's arrival cue "ktool_aayu.mp3" 0.01 s after set-up.
    // The broom picked: "kbutton_touch123.mp3", its loop "kclean_floor.mp3";
    // each patch cleared: "kparticles_sound.mp3" and the praise 0.01 s later;
    // the fifth goes with the hit that fills the bar. Step 2: the burst of
    // step 2 at 1 s ("kparticles_sound.mp3", praise at 0.25 s), the departure
    // cue "kPachhu_gayu.mp3" 1 s later, the arrival cue 2 s later.
    {0, -1, {"ktool_aayu.mp3@0.01"}},
    {1,
     -1,
     {"kbutton_touch123.mp3", "kclean_floor.mp3", "kparticles_sound.mp3", "praise", "kparticles_sound.mp3",
      "praise", "kparticles_sound.mp3", "praise", "kparticles_sound.mp3", "praise"}},
    {2,
     -1,
     {"kparticles_sound.mp3", "praise", "kparticles_sound.mp3", "praise", "kPachhu_gayu.mp3@2",
      "ktool_aayu.mp3@3"}},
    // working: the blower picked: its loop "kdryer1.mp3", "kmachine_button.mp3",
    // "kbutton_touch123.mp3"; its first move clears the five floor patches
    // left at 0 once more (five cues, one praise); the first lid patch
    // cleared; the second, at 11 when the bar fills, gets none. Step 4 as
    // step 2. The towel: "kbutton_touch123.mp3", "ktowel.mp3"; two stains.
    {3,
     -1,
     {"kdryer1.mp3", "kmachine_button.mp3", "kbutton_touch123.mp3", "kparticles_sound.mp3",
      "kparticles_sound.mp3", "kparticles_sound.mp3", "kparticles_sound.mp3", "kparticles_sound.mp3",
      "praise", "kparticles_sound.mp3", "praise"}},
    {4, -1, {"kparticles_sound.mp3", "praise", "kPachhu_gayu.mp3@2", "ktool_aayu.mp3@3"}},
    {5,
     -1,
     {"kbutton_touch123.mp3", "ktowel.mp3", "kparticles_sound.mp3", "praise", "kparticles_sound.mp3",
      "praise"}},
    // working: step 6 waits 3.1 s for its setter; its burst call at 1 s
    // finds step 6 and does nothing. Step 7 waits for the tap on the
    // keyboard; tapped: "kbutton_touch123.mp3", "ktool_aayu.mp3", and the
    // arrival cue again at 1 s. The blower picked: its first move clears the
    // three stains left at 0 once more; three keyboard patches cleared.
    // Step 10 waits 2.1 s: its burst at 1 s, "kPachhu_gayu.mp3" 1 s later.
    {6, 3.1, {}},
    {7, -1, {}},
    {8, -1, {"kbutton_touch123.mp3@0", "ktool_aayu.mp3@0", "ktool_aayu.mp3@1"}},
    {9,
     -1,
     {"kdryer1.mp3", "kmachine_button.mp3", "kbutton_touch123.mp3", "kparticles_sound.mp3",
      "kparticles_sound.mp3", "kparticles_sound.mp3", "praise", "kparticles_sound.mp3", "praise",
      "kparticles_sound.mp3", "praise", "kparticles_sound.mp3", "praise"}},
    {10, 2.1, {"kparticles_sound.mp3", "praise", "kPachhu_gayu.mp3@2"}},
    // working: a socket tapped: "kparticles_sound.mp3", "kElectric.mp3",
    // "kbutton_touch123.mp3", praise at 0.25 s; the third makes it step 12,
    // which waits 2.1 s. A key set picked: "kbutton_touch123.mp3"; dropped:
    // "kopen_the_popup.mp3", the burst of its step at 1 s and the arrival
    // cue 1 s after that. After the fifth, step 23 waits 3.1 s, with the
    // keyboard's burst at 3 s and its praise at 3.25 s, in step 24.
    {11,
     -1,
     {"kparticles_sound.mp3", "kElectric.mp3", "kbutton_touch123.mp3", "praise", "kparticles_sound.mp3",
      "kElectric.mp3", "kbutton_touch123.mp3", "praise"}},
    {12, 2.1, {"kparticles_sound.mp3", "kElectric.mp3", "kbutton_touch123.mp3", "praise"}},
    {13, -1, {}},
    {14, -1, {"kbutton_touch123.mp3@0"}},
    {15, -1, {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2"}},
    {16, -1, {"kbutton_touch123.mp3@0"}},
    {17, -1, {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2"}},
    {18, -1, {"kbutton_touch123.mp3@0"}},
    {19, -1, {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2"}},
    {20, -1, {"kbutton_touch123.mp3@0"}},
    {21, -1, {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2"}},
    {22, -1, {"kbutton_touch123.mp3@0"}},
    {23,
     3.1,
     {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2",
      "kparticles_sound.mp3@3"}},
    {24, -1, {"praise@0.15"}},
    // working: the lid opened as the keyboard was; four pieces as the key
    // sets; step 33 waits 3.1 s, the lid's burst at 3 s.
    {25, -1, {"kbutton_touch123.mp3@0", "ktool_aayu.mp3@0", "ktool_aayu.mp3@1"}},
    {26, -1, {"kbutton_touch123.mp3@0"}},
    {27, -1, {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2"}},
    {28, -1, {"kbutton_touch123.mp3@0"}},
    {29, -1, {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2"}},
    {30, -1, {"kbutton_touch123.mp3@0"}},
    {31, -1, {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2"}},
    {32, -1, {"kbutton_touch123.mp3@0"}},
    {33,
     3.1,
     {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@1", "praise@1.25", "ktool_aayu.mp3@2",
      "kparticles_sound.mp3@3"}},
    {34, -1, {"praise@0.15"}},
    // working: the string box opened likewise. The spanner picked:
    // "kbutton_touch123.mp3"; on a bolt "kopen_the_popup.mp3", the spanner's
    // cue "kcutfood_2.mp3" at 1 s, the praise at 1.5 s; steps 37 and 40 wait
    // 3.6 s. After the third, step 43 waits 5.6 s: the burst of step 43 at
    // 2.5 s, praise, "kPachhu_gayu.mp3" at 3.5 s, "ktool_aayu.mp3" at 4.5 s.
    {35, -1, {"kbutton_touch123.mp3@0", "ktool_aayu.mp3@0", "ktool_aayu.mp3@1"}},
    {36, -1, {"kbutton_touch123.mp3@0"}},
    {37, 3.6, {"kopen_the_popup.mp3@0", "kcutfood_2.mp3@1", "praise@1.5"}},
    {38, -1, {}},
    {39, -1, {"kbutton_touch123.mp3@0"}},
    {40, 3.6, {"kopen_the_popup.mp3@0", "kcutfood_2.mp3@1", "praise@1.5"}},
    {41, -1, {}},
    {42, -1, {"kbutton_touch123.mp3@0"}},
    {43,
     5.6,
     {"kopen_the_popup.mp3@0", "kcutfood_2.mp3@1", "kparticles_sound.mp3@2.5", "praise@2.75",
      "kPachhu_gayu.mp3@3.5", "ktool_aayu.mp3@4.5"}},
    {44, -1, {}},
    // working: a new string picked: "kbutton_touch123.mp3"; fitted:
    // "kopen_the_popup.mp3", praise at 0.75 s, "kP043_screw_rotate.mp3" and
    // "ktool_aayu.mp3" at 1 s; steps 46 and 49 wait 1.1 s. The third: the
    // burst of step 52 at 0.75 s with its praise at 1 s, the string cue at
    // 1 s, and the level end at 3 s: "kparticles_sound.mp3", "kcheer.mp3",
    // praise. Next: "kbutton_touch123.mp3".
    {45, -1, {"kbutton_touch123.mp3@0"}},
    {46, 1.1, {"kopen_the_popup.mp3@0", "praise@0.75", "kP043_screw_rotate.mp3@1", "ktool_aayu.mp3@1"}},
    {47, -1, {}},
    {48, -1, {"kbutton_touch123.mp3@0"}},
    {49, 1.1, {"kopen_the_popup.mp3@0", "praise@0.75", "kP043_screw_rotate.mp3@1", "ktool_aayu.mp3@1"}},
    {50, -1, {}},
    {51, -1, {"kbutton_touch123.mp3@0"}},
    {52,
     -1,
     {"kopen_the_popup.mp3@0", "kparticles_sound.mp3@0.75", "kP043_screw_rotate.mp3@1", "praise@1",
      "kparticles_sound.mp3@3", "kcheer.mp3@3", "praise@3.25"}},
    {-1, -1, {"kbutton_touch123.mp3@0"}},
};

TEST_F(PianoScriptNumbers, TheRoomPlaysItsScore) {
    ScoreRecorder score(
        env_.audio(), [this] { return script_.stepNumber(); }, praiseAsOne);
    // Opened afresh, so that the broom's arrival cue is heard.
    ASSERT_TRUE(openLevel(6));
    piano_ = PianoScript::level();
    playPatiently(script_, *player_, score, 3, 900);
    EXPECT_TRUE(script_.finished()) << script_.where();
    expectScore(score.visits(), kScore);
}

// --- where things move, and what bursts where ---------------------------------------------

// A look at one thing some time after the room came to a step (its first
// coming), once the thing's move has ended.
struct Look {
    const char* what;
    Step step;
    double seconds;
    std::function<const engine::Node&(const Piano_View&)> thing;
    std::optional<Vec2> at;
    int shown = -1;      // 1 shown, 0 hidden; unchecked when negative
    float rotation = 0;  // checked with `at`
};

struct Seen {
    bool taken = false;
    Vec2 at;
    bool shown = false;
    float rotation = 0;
};

struct Burst {
    int step;
    Vec2 at;
    float scale;
    int z;
    double after;  // seconds after the step's latest coming
};

#define PIANO_THING(expr) [](const Piano_View& l) -> const engine::Node& { return *l.expr; }
const std::vector<Look>& looks() {
    static const std::vector<Look> rows{
        // working: the three cables joined: key-set marker 1 shows after 2 s; marker 2 waits
        // for key set 1.
        {"key-set marker 1, shown",
         Step::CablesJoined,
         2.05,
         PIANO_THING(keyboard().keySetMarkers[0]),
         {},
         1},
        {"key-set marker 2, still hidden",
         Step::CablesJoined,
         2.05,
         PIANO_THING(keyboard().keySetMarkers[1]),
         {},
         0},
        // working: each popup closed: the dimmer hides 3 s after the last piece.
        {"the dimmer after the keyboard", Step::KeyboardMended, 3.05, PIANO_THING(room().dimmer), {}, 0},
        {"the dimmer after the lid", Step::CoverMended, 3.05, PIANO_THING(room().dimmer), {}, 0},
        // working: the stains wiped: the bar frame, in at (1000, 384), moves by (500, 0) in 1 s
        // after 1 s: at (1500, 384) by 2 s.
        {"the bar frame after the stains", Step::StainsWiped, 2.05, PIANO_THING(room().barFrame),
         Vec2{1500, 384}, 1},
        // working: a bolt reached: the wrench jumps in 1 s to the bolt's turning place, turns by
        // -45 in 0.5 s and waits 0.5 s: at 1.75 s it stands there turned by -45. Bolt 1's
        // place (357.71, 347.14), bolt 2's (336.22, 354.30), bolt 3's (307.81, 359.42).
        {"the wrench on bolt 1", Step::Bolt1Undone, 1.75, PIANO_THING(strings().wrenchInHand),
         Vec2{357.71f, 347.14f}, 1, -45},
        {"the wrench on bolt 2", Step::Bolt2Undone, 1.75, PIANO_THING(strings().wrenchInHand),
         Vec2{336.22f, 354.30f}, 1, -45},
        {"the wrench on bolt 3", Step::Bolt3Undone, 1.75, PIANO_THING(strings().wrenchInHand),
         Vec2{307.81f, 359.42f}, 1, -45},
        // working: bolt 1 undone: bolt marker 2 shows after 3.5 s, marker 3 only after bolt 2.
        {"bolt marker 2, shown", Step::Bolt1Undone, 3.55, PIANO_THING(strings().boltMarkers[1]), {}, 1},
        {"bolt marker 3, still hidden",
         Step::Bolt1Undone,
         3.55,
         PIANO_THING(strings().boltMarkers[2]),
         {},
         0},
        {"bolt marker 3, shown", Step::Bolt2Undone, 3.55, PIANO_THING(strings().boltMarkers[2]), {}, 1},
    };
    return rows;
}
#undef PIANO_THING

TEST_F(PianoScriptNumbers, EachMovingThingAndBurstIsWhereTheRulesSay) {
    const double start = manager().time();
    std::map<int, double> came{{int(piano_->step()), start}};
    std::map<int, double> firstCame = came;
    std::vector<Seen> seen(looks().size());
    std::vector<Burst> bursts;
    std::vector<Vec2> puffsFromBroom;
    std::set<const engine::Node*> known;
    for (const auto& child : piano_->children()) known.insert(child.get());
    // When Next's pulse is at its least and at its most.
    std::vector<double> nextLeast, nextMost;
    float lastNextScale = 1;
    int step = int(piano_->step());
    while (!script_.finished()) {
        script_.act(*player_);
        if (PianoScript::level() != piano_) break;
        const double now = manager().time();
        const int was = step;
        step = int(piano_->step());
        if (step != was) {
            came[step] = now;
            firstCame.emplace(step, now);
        }
        ASSERT_LT(now - came[step], kPianoStepStall) << "the room stayed at step " << step;
        const float nextScale = piano_->room().nextButton->scaleX();
        if (nextScale <= 0.9001f && lastNextScale > 0.9001f) nextLeast.push_back(now);
        if (nextScale >= 0.9999f && lastNextScale < 0.9999f) nextMost.push_back(now);
        lastNextScale = nextScale;
        for (std::size_t k = 0; k < looks().size(); ++k) {
            const Look& look = looks()[k];
            const auto from = firstCame.find(int(look.step));
            if (seen[k].taken || from == firstCame.end() || now - from->second < look.seconds) continue;
            const engine::Node& thing = look.thing(*piano_);
            seen[k] = {true, thing.position(), thing.isVisible(), thing.rotation()};
        }
        for (const auto& child : piano_->children()) {
            const auto* fx = dynamic_cast<const engine::ParticleSystem*>(child.get());
            if (!fx || !known.insert(fx).second) continue;
            if (fx == piano_->floor().broomDust) {
                const Vec2 broom = piano_->floor().broom->position();
                puffsFromBroom.push_back({fx->position().x - broom.x, fx->position().y - broom.y});
                continue;
            }
            bursts.push_back({step, fx->position(), fx->scaleX(), fx->localZOrder(), now - came[step]});
        }
    }
    ASSERT_TRUE(script_.finished());
    // Every sound the room asked for was there (its pictures: EveryPictureOfTheRoomIsThere).
    EXPECT_EQ(env_.problems(), std::vector<std::string>{});

    // working: Next pulses from set-up on: to 0.9 in 0.5 s, back to 1 in 0.5 s: at its
    // least every 1 s, at its most 0.5 s after each least.
    ASSERT_GE(nextLeast.size(), 2u);
    ASSERT_GE(nextMost.size(), 2u);
    EXPECT_NEAR(nextLeast[1] - nextLeast[0], 1.0, 1.5 / 60);
    const auto most = std::upper_bound(nextMost.begin(), nextMost.end(), nextLeast[0]);
    ASSERT_NE(most, nextMost.end());
    EXPECT_NEAR(*most - nextLeast[0], 0.5, 1.5 / 60);

    for (std::size_t k = 0; k < looks().size(); ++k) {
        const Look& look = looks()[k];
        SCOPED_TRACE(look.what);
        ASSERT_TRUE(seen[k].taken);
        if (look.shown >= 0) {
            EXPECT_EQ(seen[k].shown, look.shown == 1);
        }
        if (look.at) {
            EXPECT_NEAR(seen[k].at.x, look.at->x, 0.05f);
            EXPECT_NEAR(seen[k].at.y, look.at->y, 0.05f);
            EXPECT_NEAR(std::remainder(seen[k].rotation - look.rotation, 360.0f), 0, 0.01f);
        }
    }

    // working: each puff of the broom's dust at the broom's place + (-20, -140), one a
    // second of sweeping.
    ASSERT_FALSE(puffsFromBroom.empty());
    for (Vec2 puff : puffsFromBroom) {
        EXPECT_NEAR(puff.x, -20, 0.01f);
        EXPECT_NEAR(puff.y, -140, 0.01f);
    }

    // working: the reward bursts of the rules' table, at z 5000, each 1 s after its step
    // came but bolt 3's (2.5 s) and the end's (0.75 s): the floor (664.34, 85.20), the lid
    // (554.37, 482.40), the keyboard blown (521.01, 392.40), each key set on its fitted place
    // at 0.25 (273.27, 381.95), (405.30, 421.89), (578.02, 419.84), (790.64, 381.95),
    // (834.40, 423.94), each lid piece on its outline at 0.5 (706.21, 280.58), (655.54,
    // 291.84), (690.09, 515.07), (353.10, 516.10), bolt 3 and the end (557.97, 307.20). The
    // mended keyboard's (358.76, 298.80) and lid's (564.28, 486.00) at z 2, 3 s after; the
    // level's end "kView_End.plist" at (384, 512), z 5000, 3 s after the last string.
    const std::vector<Burst> expected{
        {2, {664.34f, 85.20f}, 1, 5000, 1},
        {4, {554.37f, 482.40f}, 1, 5000, 1},
        {10, {521.01f, 392.40f}, 1, 5000, 1},
        {15, {273.27f, 381.95f}, 0.25f, 5000, 1},
        {17, {405.30f, 421.89f}, 0.25f, 5000, 1},
        {19, {578.02f, 419.84f}, 0.25f, 5000, 1},
        {21, {790.64f, 381.95f}, 0.25f, 5000, 1},
        {23, {834.40f, 423.94f}, 0.25f, 5000, 1},
        {23, {358.76f, 298.80f}, 1, 2, 3},
        {27, {706.21f, 280.58f}, 0.5f, 5000, 1},
        {29, {655.54f, 291.84f}, 0.5f, 5000, 1},
        {31, {690.09f, 515.07f}, 0.5f, 5000, 1},
        {33, {353.10f, 516.10f}, 0.5f, 5000, 1},
        {33, {564.28f, 486.00f}, 1, 2, 3},
        {43, {557.97f, 307.20f}, 1, 5000, 2.5},
        {52, {557.97f, 307.20f}, 1, 5000, 0.75},
        {52, {384, 512}, 1, 5000, 3},
    };
    // The spots' own bursts, as each is cleared (0.25 at its place, z 5000), are left out
    // here: the cleaning table pins them.
    std::vector<Burst> rewards;
    for (const Burst& b : bursts)
        if (b.scale != 0.25f || (b.step >= 15 && b.step <= 23)) rewards.push_back(b);
    ASSERT_EQ(rewards.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("burst " + std::to_string(k + 1) + " at step " + std::to_string(expected[k].step));
        EXPECT_EQ(rewards[k].step, expected[k].step);
        EXPECT_NEAR(rewards[k].at.x, expected[k].at.x, 0.01f);
        EXPECT_NEAR(rewards[k].at.y, expected[k].at.y, 0.01f);
        EXPECT_NEAR(rewards[k].scale, expected[k].scale, 1e-4f);
        EXPECT_EQ(rewards[k].z, expected[k].z);
        EXPECT_NEAR(rewards[k].after, expected[k].after, 2.5 / 60);
    }
}

// The room's things at z 0 draw in the order they were made, later over
// earlier: the piano's parts from the stand up to the stick, the dimmer over
// them, the close-ups over the dimmer, the tools over all; in the keyboard's
// close-up the panel's front over its back.
TEST(PianoScriptStart, TheRoomsThingsDrawInTheirOrder) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(6));
    const Piano_View& l = *PianoScript::level();
    // working: the order of the room's list.
    const std::vector<std::pair<const char*, const engine::Node*>> order{
        {"background", l.room().background},
        {"piano stand", l.piano().stand},
        {"string box", l.piano().stringBox},
        {"broken cover", l.piano().brokenCover},
        {"repaired cover", l.piano().repairedCover},
        {"broken strings", l.piano().brokenStrings},
        {"repaired strings", l.piano().repairedStrings},
        {"broken keyboard", l.piano().brokenKeyboard},
        {"repaired keyboard", l.piano().repairedKeyboard},
        {"keyboard top", l.piano().keyboardTop},
        {"string box top", l.piano().stringBoxTop},
        {"piano stick", l.piano().stick},
        {"dimmer", l.room().dimmer},
        {"keyboard close-up", l.keyboard().popup},
        {"key-set button 1", l.keyboard().keySetButtons[0]},
        {"lid close-up", l.cover().popup},
        {"lid piece button 1", l.cover().buttons[0]},
        {"string close-up", l.strings().popup},
        {"broom", l.floor().broom},
        {"blower thumbnail", l.blower().thumbnail},
        {"blower in hand", l.blower().inHand},
        {"towel", l.stains().towel},
        {"wrench thumbnail", l.strings().wrenchThumbnail},
        {"wrench in hand", l.strings().wrenchInHand},
        {"new string 1", l.strings().newStrings[0]},
    };
    ASSERT_NO_FATAL_FAILURE(expectDrawnInOrder(l, order));
    // working: the keyboard's close-up begins with the panel's back, then its front.
    const auto& inside = l.keyboard().popup->children();
    ASSERT_GE(inside.size(), 2u);
    const auto* back = dynamic_cast<const engine::Sprite*>(inside[0].get());
    const auto* front = dynamic_cast<const engine::Sprite*>(inside[1].get());
    ASSERT_TRUE(back && back->texture() && front && front->texture());
    EXPECT_NE(back->texture()->name().find("kpanel_back"), std::string::npos) << back->texture()->name();
    EXPECT_NE(front->texture()->name().find("kpanel_front"), std::string::npos) << front->texture()->name();
}

TEST(PianoScriptStart, EveryPictureOfTheRoomIsThere) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(6));
    const Piano_View& l = *PianoScript::level();
    // Every picture of the room and its close-ups is there: a missing file would leave its
    // sprite empty (the texture cache tells of it only once in a run).
    std::function<void(const engine::Node&)> expectPictures = [&](const engine::Node& node) {
        for (const auto& child : node.children()) {
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) {
                EXPECT_TRUE(sprite->texture() && sprite->texture()->width() > 0)
                    << (sprite->texture() ? sprite->texture()->name()
                                          : std::string("a sprite with no picture"));
            }
            if (const auto* fx = dynamic_cast<const engine::ParticleSystem*>(child.get())) {
                EXPECT_TRUE(fx->isLoaded());
            }
            expectPictures(*child);
        }
    };
    expectPictures(l);
}

}  // namespace
