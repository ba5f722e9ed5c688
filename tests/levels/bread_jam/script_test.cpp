// The bread and jam level's script pinned by its numbers: how many rubs and
// strokes each chore takes and what it leaves, in which order the chores and
// their steps come, how long the level waits at each step, and which sounds
// play at each. Every figure is worked out by hand from the level's rules
// (the working is in the comment of its row), never read from the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "common/hint_hand.h"
#include "engine/audio_device.h"
#include "engine/audio_engine.h"
#include "engine/particle_system.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "shell/game_state.h"
#include "support/bread_jam_script.h"
#include "support/draw_order.h"
#include "support/game_environment.h"
#include "support/hint_copy.h"
#include "support/script_score.h"

namespace {

using namespace testplay;
using engine::Vec2;
using TableStep = Bread_Jam_View::Step;
using SandwichStep = bread_jam_view2::Step;

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

// The sandwich's steps follow the table's in the script's count.
constexpr int kSandwich = BreadJamScript::kSandwichStepsFrom;

// Every praise voice is one in the score: the pick is random. The music,
// which the banner fit starts again once a second after every sound was
// stopped, and the pig's laugh every 14 s keep their own clocks; the
// numbers below pin both.
std::string praiseAsOne(const std::string& name) {
    if (name == "bg_new_one.mp3" || name == "laugh__f.mp3") return {};
    static const std::set<std::string> praise{"amazing.mp3",
                                              "awesome.mp3",
                                              "perfect.mp3",
                                              "fantastic.mp3",
                                              "great.mp3",
                                              "well done.mp3",
                                              "wonderful.mp3",
                                              "you_are_very_telented.mp3",
                                              "you_have_got_skills.mp3",
                                              "excellent.mp3"};
    return praise.count(name) ? "praise" : name;
}

class BreadJamScriptNumbers : public ::testing::Test {
protected:
    BreadJamScriptNumbers() : env_({.assetFolder = TAVRELO_ASSET_DIR}) { LEVELNO = 5; }

    void openTable() {
        ASSERT_TRUE(openLevel(5));
        player_ = std::make_unique<TouchPlayer>(*BreadJamScript::table(), TouchPlayer::Options{});
    }

    void openSandwich() {
        manager().replaceScene(bread_jam_view2::createScene());
        manager().stepFrame();
        ASSERT_NE(BreadJamScript::sandwich(), nullptr);
        player_ = std::make_unique<TouchPlayer>(*BreadJamScript::sandwich(), TouchPlayer::Options{});
    }

    // Plays on with the script until the level is at `step` (the script's count).
    void playUntil(int step) {
        const double limit = manager().time() + 300;
        while (script_.stepNumber() != step && manager().time() < limit) script_.act(*player_);
        ASSERT_EQ(script_.stepNumber(), step);
        if (player_->isDown()) player_->up();
    }

    GameEnvironment env_;
    std::unique_ptr<TouchPlayer> player_;
    BreadJamScript script_{ScriptOptions{}};
};

// --- the rubbing and spreading chores -----------------------------------------

struct Rub {
    const char* what;
    int pick;  // the step that waits for the tool, and the one it works in
    int work;
    // The tool, the sprite whose opacity is the amount, a finger point that
    // puts the tool's tip on its target, and the bar.
    std::function<const engine::Sprite&()> tool;
    std::function<const engine::Sprite&()> amount;
    std::function<Vec2()> finger;
    std::function<float()> bar;
    int afterOne;    // the amount after the first stroke
    int strokes;     // strokes from the start to the end of the chore
    int beforeLast;  // the amount after all strokes but the last
    int barFullAt;   // the stroke after which the bar first reads 100
    int left;        // the amount once done
    int next;        // the step the last stroke leads to
};

Bread_Jam_View& table() { return *BreadJamScript::table(); }
bread_jam_view2& sandwich() { return *BreadJamScript::sandwich(); }
float tableBar() { return table().frame().bar->percentage(); }
float sandwichBar() { return sandwich().frame().bar->percentage(); }
// The spreading tools' tip is the hit marker, one unit left of and below the
// finger plus its offset; the table's tools' tip the drop zone, likewise.
Vec2 fingerFor(Vec2 target, Vec2 tipOffset) { return target - tipOffset + Vec2{1, 1}; }

const std::array kRubs{
    // working: a stain starts at 255 and loses 2 a stroke while it is 16 or
    // more: 255 - 2k < 16 first at k = 120 (255 - 238 = 17 after 119); it is
    // then set to 0. The bar gains 100 / 120 a stroke, so that it is full
    // with the last: 119 x 100 / 120 = 99.17 after 119, 100 after 120. Clean
    // stain 2 is step 16, whose driver call at once makes it 17, the sponge
    // leaving.
    Rub{"the sponge on stain 2", int(TableStep::SpongePick), int(TableStep::SpongeInHand),
        []() -> const engine::Sprite& { return *table().stains().sponge; },
        []() -> const engine::Sprite& { return *table().stains().sponged; },
        [] {
            return fingerFor(table().stains().sponged->position(), {-20, 20});
        },
        tableBar, 253, 120, 17, 120, 0, int(TableStep::SpongeLeaving)},
    // working: the towel on stain 3 by the same numbers; 22 leads at once to 23.
    Rub{"the towel on stain 3", int(TableStep::TowelPick), int(TableStep::TowelInHand),
        []() -> const engine::Sprite& { return *table().stains().towel; },
        []() -> const engine::Sprite& { return *table().stains().towelled; },
        [] {
            return fingerFor(table().stains().towelled->position(), {10, 30});
        },
        tableBar, 253, 120, 17, 120, 0, int(TableStep::TowelLeaving)},
    // working: a spread starts at 0 and gains 2 a stroke while it is under
    // 245: 2k >= 245 first at k = 123 (244 after 122); it is then shown at
    // 255. The bar gains 100 / 123 a stroke: 122 x 100 / 123 = 99.19 after
    // 122, full after 123. Butter done is 16, whose driver
    // call at once makes it 17, the butter knife leaving.
    Rub{"the butter knife", kSandwich + int(SandwichStep::ButterKnifePick),
        kSandwich + int(SandwichStep::Buttering),
        []() -> const engine::Sprite& { return *sandwich().butter().knife; },
        []() -> const engine::Sprite& { return *sandwich().plate().butter; },
        [] {
            return fingerFor(sandwich().plate().plate->position(), {-20, 30});
        },
        sandwichBar, 2, 123, 244, 123, 255, kSandwich + int(SandwichStep::ButterKnifeLeaving)},
    // working: the jam by the same numbers; 28 leads at once to 29.
    Rub{"the jam knife", kSandwich + int(SandwichStep::JamKnifePick), kSandwich + int(SandwichStep::Jamming),
        []() -> const engine::Sprite& { return *sandwich().jam().knife; },
        []() -> const engine::Sprite& { return *sandwich().plate().jam; },
        [] {
            return fingerFor(sandwich().plate().plate->position(), {-20, 30});
        },
        sandwichBar, 2, 123, 244, 123, 255, kSandwich + int(SandwichStep::JamKnifeLeaving)},
    // working: the face in sauce by the same numbers, its nozzle 10 left of
    // and 170 below the finger; 36 leads at once to 37.
    Rub{"the sauce bottle", kSandwich + int(SandwichStep::SaucePick), kSandwich + int(SandwichStep::Drawing),
        []() -> const engine::Sprite& { return *sandwich().sauce().bottle; },
        []() -> const engine::Sprite& { return *sandwich().plate().face; },
        [] {
            return fingerFor(sandwich().plate().plate->position(), {-10, -170});
        },
        sandwichBar, 2, 123, 244, 123, 255, kSandwich + int(SandwichStep::SauceLeaving)},
};

TEST_F(BreadJamScriptNumbers, EachRubbingChoreTakesItsStrokesAndLeavesItsAmount) {
    for (const Rub& row : kRubs) {
        SCOPED_TRACE(row.what);
        if (row.pick >= kSandwich) {
            openSandwich();
        } else {
            openTable();
        }
        playUntil(row.pick);
        player_->wait(60);
        const auto at = player_->pickPoint(row.tool());
        ASSERT_TRUE(at);
        player_->down(*at);
        ASSERT_EQ(script_.stepNumber(), row.work);

        int strokes = 0;
        int amountBeforeLast = -1;
        float barBeforeFull = -1, barAtFull = -1;
        while (script_.stepNumber() == row.work && strokes < 300) {
            const int before = row.amount().opacity();
            amountBeforeLast = before;
            player_->move(row.finger() + Vec2{strokes % 2 ? 8.0f : -8.0f, 0});
            if (script_.stepNumber() == row.work && row.amount().opacity() == before) {
                ADD_FAILURE() << "stroke " << strokes + 1 << " did nothing";
                break;
            }
            ++strokes;
            if (strokes == 1 && script_.stepNumber() == row.work) {
                EXPECT_EQ(row.amount().opacity(), row.afterOne);
            }
            if (strokes == row.barFullAt - 1) barBeforeFull = row.bar();
            if (strokes == row.barFullAt) barAtFull = row.bar();
        }
        EXPECT_EQ(strokes, row.strokes);
        EXPECT_EQ(amountBeforeLast, row.beforeLast);
        EXPECT_LT(barBeforeFull, 100);
        EXPECT_GT(barBeforeFull, 99);
        EXPECT_EQ(barAtFull, 100);
        EXPECT_EQ(row.amount().opacity(), row.left);
        EXPECT_EQ(script_.stepNumber(), row.next);
        // The last stroke stops every sound, the music too.
        EXPECT_FALSE(engine::audio().isLooping(soundbg));
        player_->up();
    }
}

// working: the pig laughs every 14 s from the sandwich's set-up on: first at
// 14 s, then at 28 s.
TEST_F(BreadJamScriptNumbers, ThePigLaughsEveryFourteenSeconds) {
    openSandwich();
    const double opened = manager().time();
    auto laughs = [&] { return env_.audio().started("laugh__f.mp3"); };
    auto waitUntil = [&](double seconds) { player_->wait(int((opened + seconds - manager().time()) * 60)); };
    waitUntil(13.9);
    EXPECT_EQ(laughs(), 0);
    waitUntil(14.1);
    EXPECT_EQ(laughs(), 1);
    waitUntil(27.9);
    EXPECT_EQ(laughs(), 1);
    waitUntil(28.1);
    EXPECT_EQ(laughs(), 2);
}

// working: a sprayed spot fades out in its own time, 0.8 s, 2 s, 1 s and
// 1 s for spots 1 to 4, and is then put away at (2000, 2000) in 0.1 s.
TEST_F(BreadJamScriptNumbers, EachSprayedSpotFadesInItsTime) {
    constexpr std::array kFades{0.8, 2.0, 1.0, 1.0};
    openTable();
    playUntil(int(TableStep::SprayPick));
    std::array<double, 4> sprayed{-1, -1, -1, -1}, gone{-1, -1, -1, -1}, parked{-1, -1, -1, -1};
    const double limit = manager().time() + 120;
    while (script_.stepNumber() < int(TableStep::SpongePick) && manager().time() < limit) {
        script_.act(*player_);
        for (std::size_t k = 0; k < 4; ++k) {
            const engine::Sprite& spot = *table().spraying().spots[k];
            const double now = manager().time();
            if (sprayed[k] < 0 && spot.opacity() != 255) sprayed[k] = now;
            if (gone[k] < 0 && spot.opacity() == 0) gone[k] = now;
            if (parked[k] < 0 && spot.position() == Vec2{2000, 2000}) parked[k] = now;
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("spot " + std::to_string(k + 1));
        EXPECT_NEAR(gone[k] - sprayed[k], kFades[k], 2.5 / 60);
        EXPECT_NEAR(parked[k] - gone[k], 0.1, 2.5 / 60);
    }
}

// --- what can be started when ---------------------------------------------------

// A touch on a later chore's thing before its time starts nothing: the
// step stays, no sound plays and the thing stays as it was.
struct Early {
    const char* what;
    int at;
    std::function<const engine::Sprite&()> touched;
};

const std::array kEarly{
    Early{"a dish while the rubbish is on the table", int(TableStep::DustPick),
          []() -> const engine::Sprite& { return *table().clearing().dishes[0]; }},
    Early{"the old cloth while the rubbish is on the table", int(TableStep::DustPick),
          []() -> const engine::Sprite& { return *table().table().oldCloth; }},
    Early{"the sponge's stain while the spray waits", int(TableStep::SprayPick),
          []() -> const engine::Sprite& { return *table().stains().sponged; }},
    Early{"the old cloth while the sponge waits", int(TableStep::SpongePick),
          []() -> const engine::Sprite& { return *table().table().oldCloth; }},
    Early{"the old cloth while the towel waits", int(TableStep::TowelPick),
          []() -> const engine::Sprite& { return *table().table().oldCloth; }},
    Early{"the room, which lays the top slice, while the bread knife waits",
          kSandwich + int(SandwichStep::BreadKnifePick),
          []() -> const engine::Sprite& { return *sandwich().loaf().loaf; }},
    Early{"the room while the butter knife waits", kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Sprite& { return *sandwich().plate().plate; }},
};

TEST_F(BreadJamScriptNumbers, NothingLaterCanBeStartedEarlier) {
    openTable();
    for (const Early& row : kEarly) {
        SCOPED_TRACE(row.what);
        if (row.at >= kSandwich && !BreadJamScript::sandwich()) openSandwich();
        playUntil(row.at);
        player_->wait(150);
        const engine::Sprite& touched = row.touched();
        const Vec2 place = touched.position();
        const int opacity = touched.opacity();
        const std::size_t sounds = env_.audio().calls().size();
        const auto at = player_->pickPoint(touched);
        ASSERT_TRUE(at);
        player_->down(*at);
        player_->move(*at + Vec2{30, 30});
        player_->up();
        EXPECT_EQ(script_.stepNumber(), row.at);
        EXPECT_EQ(env_.audio().calls().size(), sounds) << "a sound played";
        EXPECT_EQ(touched.position(), place);
        EXPECT_EQ(touched.opacity(), opacity);
    }
}

// --- the drag hints -----------------------------------------------------------

// The fingertip of the hand picture, where the hand stands less where it
// would stand for its fingertip to be at the origin.
Vec2 fingertip(const engine::Sprite& hand) {
    return hand.position() -
           common::handPlaceFor({0, 0}, common::kHandFingertip, hand.rotation(), hand.scaleX());
}

// Each drag hint of the sandwich, copied exactly, takes its tool and gets
// its work started: the bread knife cuts, each crust cut starts, the butter,
// the jam and the sauce go on. The bread knife's and the crust knife's
// start, and the second cut's end, leave the rules to do so.
TEST_F(BreadJamScriptNumbers, EachDragHintOfTheSandwichDoesWhatItShows) {
    openSandwich();
    const engine::Sprite& hand = *sandwich().frame().hintHand;
    struct Hint {
        SandwichStep pick;
        std::function<bool(int cutBefore)> done;
    };
    // A cut slides for 0.5 s and is then counted, maybe before the way ends.
    auto cutStarted = [](int before) {
        return sandwich().step() == SandwichStep::CrustSliding || sandwich().crusts().cutCounter != before ||
               int(sandwich().step()) > int(SandwichStep::CrustKnifeInHand);
    };
    const Hint hints[] = {
        {SandwichStep::BreadKnifePick,
         [](int) { return int(sandwich().step()) >= int(SandwichStep::SliceCut); }},
        {SandwichStep::CrustKnifePick, cutStarted},
        {SandwichStep::CrustKnifePick, cutStarted},
        {SandwichStep::CrustKnifePick, cutStarted},
        {SandwichStep::CrustKnifePick, cutStarted},
        {SandwichStep::ButterKnifePick, [](int) { return sandwich().plate().butter->opacity() > 0; }},
        {SandwichStep::JamKnifePick, [](int) { return sandwich().plate().jam->opacity() > 0; }},
        {SandwichStep::SaucePick, [](int) { return sandwich().plate().face->opacity() > 0; }},
    };
    for (const Hint& hint : hints) {
        playUntil(kSandwich + int(hint.pick));
        const int cut = sandwich().crusts().cutCounter;
        bool done = false;
        ASSERT_TRUE(
            copyDragHint(*player_, watchDragHint(*player_, hand, fingertip), [&] { done = hint.done(cut); }));
        EXPECT_TRUE(done) << "the hint at sandwich step " << int(hint.pick) << " (cut " << cut
                          << ") got nothing done";
    }
}

// --- the hints ----------------------------------------------------------------

// Where the hand stands frame by frame, from now on.
std::vector<Vec2> sampleHand(TouchPlayer& player, const engine::Sprite& hand, int frames) {
    std::vector<Vec2> at;
    for (int n = 0; n < frames; ++n) {
        at.push_back(hand.position());
        player.wait();
    }
    return at;
}

bool near(Vec2 a, Vec2 b, float within) { return (a - b).length() <= within; }

// The table's hints bob: down 10 and up 10 about their place, 0.5 s each
// way; the rubbing hints go round four points, 0.3 s a leg.
// The hint places below are the rules': where the level's first hand picture
// stood, turned a quarter, with its fingertip 10 right of and 96 below them.
// The hand picture now points up with its fingertip 58 above its centre, and
// is turned half round, so it stands 10 right of and 96 - 58 = 38 below each
// place, times its own scale, with its fingertip on the old fingertip's spot.
Vec2 handFor(Vec2 place, float scale = 1) { return place + Vec2{10, -38} * scale; }

struct Bob {
    const char* what;
    int step;
    std::function<const engine::Sprite&()> hand;
    Vec2 at;
    // The thing taken up and held still first, if any.
    std::function<const engine::Sprite*()> held = [] { return nullptr; };
    bool atIsTheCentre = false;  // the hand's own place, not the rules' hint place
};

const std::array kBobs{
    Bob{"over the rubbish",
        int(TableStep::DustPick),
        []() -> const engine::Sprite& { return *table().frame().hintHand; },
        {616.56f, 421.2f}},
    Bob{"over the dishes",
        int(TableStep::DishPick),
        []() -> const engine::Sprite& { return *table().frame().hintHand; },
        {518.31f, 357.6f}},
    // working: a spot hint's fingertip rests where the finger sprays the
    // spot, its place less the spray's tip offset (-20, 80) plus (1, 1):
    // spot 1 (343.44, 286.8) -> (364.44, 207.8), spot 4 (743.66, 240.0) ->
    // (764.66, 161.0). The hand points up, unturned, at 0.7: its fingertip
    // (0, 58) x 0.7 = (0, 40.6) from its centre, which is then (364.44,
    // 167.2) and (764.66, 120.4).
    Bob{"below spot 1, the spray in hand",
        int(TableStep::SprayPick),
        []() -> const engine::Sprite& { return *table().spraying().spotHints[0]; },
        {364.44f, 167.2f},
        [] { return table().spraying().spray; },
        true},
    Bob{"below spot 4, the spray in hand",
        int(TableStep::SprayPick),
        []() -> const engine::Sprite& { return *table().spraying().spotHints[3]; },
        {764.66f, 120.4f},
        [] { return table().spraying().spray; },
        true},
    Bob{"over the old cloth",
        int(TableStep::OldClothTap),
        []() -> const engine::Sprite& { return *table().frame().hintHand; },
        {537.24f, 388.8f}},
};

struct Round {
    const char* what;
    int pick;
    std::function<const engine::Sprite&()> tool;
    std::array<Vec2, 4> points;
};

const std::array kRounds{
    Round{"the sponge's",
          int(TableStep::SpongePick),
          []() -> const engine::Sprite& { return *table().stains().sponge; },
          {Vec2{403.83f, 316.8f}, Vec2{487.66f, 324.0f}, Vec2{777.92f, 336.0f}, Vec2{840.11f, 337.2f}}},
    Round{"the towel's",
          int(TableStep::TowelPick),
          []() -> const engine::Sprite& { return *table().stains().towel; },
          {Vec2{400.23f, 360.0f}, Vec2{505.69f, 385.2f}, Vec2{601.24f, 320.4f}, Vec2{747.27f, 342.0f}}},
};

// A sandwich drag hint: it shows at P0, moves to P1 and to P2 in 0.5 s each
// and goes back unseen; the knives' P0 and the second cut's P2 leave the
// rules (see EachDragHintOfTheSandwichDoesWhatItShows).
struct Sweep {
    const char* what;
    int step;
    int cut;
    Vec2 p0, p1, p2;
};

const std::array kSweeps{
    Sweep{"the bread knife's",
          int(SandwichStep::BreadKnifePick),
          0,
          {208.23f, 256.8f},
          {652.62f, 559.2f},
          {652.62f, 536.4f}},
    Sweep{"the first cut's",
          int(SandwichStep::CrustKnifePick),
          0,
          {235.18f, 296.4f},
          {643.61f, 308.4f},
          {748.17f, 342.0f}},
    Sweep{"the second cut's",
          int(SandwichStep::CrustKnifePick),
          1,
          {235.18f, 296.4f},
          {609.35f, 168.0f},
          {777.83f, 159.6f}},
    Sweep{"the third cut's",
          int(SandwichStep::CrustKnifePick),
          2,
          {235.18f, 296.4f},
          {531.83f, 294.0f},
          {596.73f, 160.8f}},
    Sweep{"the fourth cut's",
          int(SandwichStep::CrustKnifePick),
          3,
          {235.18f, 296.4f},
          {784.23f, 340.8f},
          {896.0f, 210.0f}},
    Sweep{"the butter knife's",
          int(SandwichStep::ButterKnifePick),
          0,
          {215.35f, 303.6f},
          {609.35f, 313.2f},
          {609.35f, 270.0f}},
    Sweep{"the jam knife's",
          int(SandwichStep::JamKnifePick),
          0,
          {254.11f, 460.8f},
          {624.68f, 320.4f},
          {624.68f, 264.0f}},
    // working: the sauce's way ends 170 above the face (713.07, 219.7), as
    // its nozzle is 170 below the finger: fingertips (677.07, 389.7) and
    // (733.07, 389.7), the hand's centre 10 left and 96 above each.
    Sweep{"the sauce's",
          int(SandwichStep::SaucePick),
          0,
          {178.48f, 505.2f},
          {667.07f, 485.7f},
          {723.07f, 485.7f}},
};

TEST_F(BreadJamScriptNumbers, EachHintShowsItsGesture) {
    openTable();
    auto bob = [&](const Bob& row) {
        SCOPED_TRACE(row.what);
        playUntil(row.step);
        // The hand over the dishes comes as the dustbin has gone, 1 s on.
        player_->wait(90);
        if (const engine::Sprite* thing = row.held()) {
            const auto at = player_->pickPoint(*thing);
            ASSERT_TRUE(at && player_->down(*at));
        }
        const std::vector<Vec2> at = sampleHand(*player_, row.hand(), 120);
        const Vec2 centre = row.atIsTheCentre ? row.at : handFor(row.at, row.hand().scaleX());
        float low = 1e9f, high = -1e9f;
        for (Vec2 p : at) {
            EXPECT_NEAR(p.x, centre.x, 0.01f);
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        EXPECT_NEAR(low, centre.y - 10, 0.5f);
        EXPECT_NEAR(high, centre.y + 10, 0.5f);
        EXPECT_TRUE(row.hand().isVisible());
        if (player_->isDown()) player_->up();
    };
    // In the script's order: the rubbing hints come before the old cloth's.
    bob(kBobs[0]);
    // With a dust in hand, the drop hint drags from where the finger took it
    // to where the rules' bob stood, (93.75, 275.4), in 1 s, and starts over.
    // working: the hand points down, its fingertip 58 below its centre, so it
    // starts 58 above the finger and ends at handFor(93.75, 275.4) =
    // (103.75, 237.4); a frame of the way is about 9 units.
    {
        SCOPED_TRACE("the drop hint, a dust in hand");
        const auto taken = player_->pickPoint(*table().clearing().dusts[0]);
        ASSERT_TRUE(taken && player_->down(*taken));
        const std::vector<Vec2> at = sampleHand(*player_, *table().frame().dropHint, 66);
        EXPECT_TRUE(near(at.front(), *taken + Vec2{0, 58}, 10)) << at.front().x << ", " << at.front().y;
        float closest = 1e9f;
        for (Vec2 p : at) closest = std::min(closest, (p - Vec2{103.75f, 237.4f}).length());
        EXPECT_LT(closest, 0.5f);
        player_->up();
    }
    for (const Bob& row : kBobs)
        if (row.step < int(TableStep::SpongePick) && &row != &kBobs[0]) bob(row);
    for (const Round& row : kRounds) {
        SCOPED_TRACE(row.what);
        playUntil(row.pick);
        player_->wait(60);
        ASSERT_TRUE(player_->down(*player_->pickPoint(row.tool())));
        // It starts at the first point and is at each next one 18 frames on.
        const std::vector<Vec2> at = sampleHand(*player_, *table().frame().hintHand, 80);
        for (std::size_t leg = 0; leg < 4; ++leg) {
            const Vec2 to = handFor(row.points[(leg + 1) % 4]);
            EXPECT_TRUE(near(at[18 * (leg + 1) - 1], to, 2))
                << leg << ": " << at[18 * (leg + 1) - 1].x << ", " << at[18 * (leg + 1) - 1].y;
        }
        player_->up();
    }
    for (const Bob& row : kBobs)
        if (row.step > int(TableStep::SpongePick)) bob(row);

    openSandwich();
    const engine::Sprite& hand = *sandwich().frame().hintHand;
    // The top slice's: a tap over it, at (148.73, 289.2), down to (148.73,
    // 242.4) and back, 0.5 s a way; it comes between the jam and the sauce.
    // working: the hand stands 10 right of and 38 below both: x 158.73, y
    // 251.2 and 204.4.
    auto topSlice = [&] {
        const double limit = manager().time() + 300;
        while (script_.stepNumber() != kSandwich + int(SandwichStep::TopSliceTap) && manager().time() < limit)
            script_.act(*player_);
        if (player_->isDown()) player_->up();
        // It shows once the slice has come, 0.1 + 1 + 0.1 s on.
        const std::vector<Vec2> at = watchHand(*player_, hand, 150);
        ASSERT_EQ(at.size(), 150u);
        float low = 1e9f, high = -1e9f;
        for (Vec2 p : at) {
            EXPECT_NEAR(p.x, 158.73f, 0.01f);
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        EXPECT_NEAR(low, 204.4f, 0.5f);
        EXPECT_NEAR(high, 251.2f, 0.5f);
    };
    for (const Sweep& row : kSweeps) {
        if (row.step == int(SandwichStep::SaucePick)) topSlice();
        SCOPED_TRACE(row.what);
        const double limit = manager().time() + 300;
        while ((script_.stepNumber() != kSandwich + row.step || sandwich().crusts().cutCounter != row.cut) &&
               manager().time() < limit)
            script_.act(*player_);
        if (player_->isDown()) player_->up();
        const std::vector<Vec2> at = watchHand(*player_, hand, 70);
        ASSERT_EQ(at.size(), 70u);
        // The first frame seen is the sweep's start: at P1 30 frames on
        // (0.5 s), at P2 30 after; half a unit either way.
        EXPECT_TRUE(near(at[0], handFor(row.p0), 0.5f)) << at[0].x << ", " << at[0].y;
        EXPECT_TRUE(near(at[30], handFor(row.p1), 0.5f)) << at[30].x << ", " << at[30].y;
        EXPECT_TRUE(near(at[60], handFor(row.p2), 0.5f)) << at[60].x << ", " << at[60].y;
    }
}

// --- where things stand -----------------------------------------------------

// Where the level has put a thing once a step has begun and its movements
// have ended, from the level's rules.
struct Place {
    const char* what;
    int step;
    std::function<const engine::Node&()> thing;
    Vec2 at;
    float scale = 1;  // below 0 for a thing that pulses
    bool shown = true;
};

const engine::Node& cloth() { return *table().table().newCloth; }

const std::array kPlaces{
    Place{"the dustbin, come in",
          int(TableStep::DustPick),
          []() -> const engine::Node& { return *table().clearing().dustbin; },
          {94.65f, 78.0f}},
    Place{"the basket, come in",
          int(TableStep::DishPick),
          []() -> const engine::Node& { return *table().clearing().basket; },
          {109.97f, 50}},
    // working: the dustbin left for (-400, 121.2) as the basket came.
    Place{"the dustbin, gone",
          int(TableStep::DishPick),
          []() -> const engine::Node& { return *table().clearing().dustbin; },
          {-400, 121.2f}},
    Place{"the spray at its place",
          int(TableStep::SprayPick),
          []() -> const engine::Node& { return *table().spraying().spray; },
          {100, 120.0f}},
    Place{"the bar, come in",
          int(TableStep::SprayPick),
          []() -> const engine::Node& { return *table().frame().barFrame; },
          {30.65f, 270}},
    Place{"the basket, gone",
          int(TableStep::SprayPick),
          []() -> const engine::Node& { return *table().clearing().basket; },
          {-400, 50}},
    Place{"the sponge at its place",
          int(TableStep::SpongePick),
          []() -> const engine::Node& { return *table().stains().sponge; },
          {100, 120.0f}},
    Place{"the spray, gone",
          int(TableStep::SpongePick),
          []() -> const engine::Node& { return *table().spraying().spray; },
          {-300, 120.0f}},
    Place{"the towel at its place",
          int(TableStep::TowelPick),
          []() -> const engine::Node& { return *table().stains().towel; },
          {100, 120.0f},
          0.7f},
    Place{"the sponge, gone",
          int(TableStep::TowelPick),
          []() -> const engine::Node& { return *table().stains().sponge; },
          {-300, 120.0f}},
    Place{"the bar, gone",
          int(TableStep::OldClothTap),
          []() -> const engine::Node& { return *table().frame().barFrame; },
          {-300.65f, 270}},
    // working: the old cloth drops by 600 from (575.1, 138.0).
    Place{"the old cloth, gone",
          int(TableStep::NewClothTap),
          []() -> const engine::Node& { return *table().table().oldCloth; },
          {575.1f, -462.0f}},
    Place{"the new cloth, waiting small", int(TableStep::NewClothTap), cloth, {127.1f, 230.4f}, 0.3f},
    Place{"the new cloth, spread", int(TableStep::Finale), cloth, {575.1f, 138.0f}},
    Place{"the loaf, come",
          kSandwich + int(SandwichStep::BreadKnifePick),
          []() -> const engine::Node& { return *sandwich().loaf().loaf; },
          {652.62f, 248.4f}},
    Place{"the bread knife at its place",
          kSandwich + int(SandwichStep::BreadKnifePick),
          []() -> const engine::Node& { return *sandwich().loaf().knife; },
          {217.24f, 160.8f}},
    Place{"the plate, come",
          kSandwich + int(SandwichStep::CrustKnifePick),
          []() -> const engine::Node& { return *sandwich().plate().plate; },
          {713.01f, 166.8f}},
    Place{"the crust knife at its place",
          kSandwich + int(SandwichStep::CrustKnifePick),
          []() -> const engine::Node& { return *sandwich().crusts().knife; },
          {245.18f, 200.4f}},
    Place{"the bread knife, gone",
          kSandwich + int(SandwichStep::CrustKnifePick),
          []() -> const engine::Node& { return *sandwich().loaf().knife; },
          {217.24f, -400}},
    Place{"the plate, moved to work on",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().plate().plate; },
          {640.85f, 148.8f}},
    Place{"the butter, come",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().butter().block; },
          {144.23f, 188.4f}},
    Place{"the butter knife at its place",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().butter().knife; },
          {225.35f, 207.6f}},
    Place{"the bar, come in",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().frame().barFrame; },
          {963.61f, 351.6f}},
    // working: each crust strip falls 600 from where it lay.
    Place{"crust strip 1, fallen",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().crusts().strips[0]; },
          {707, -428}},
    Place{"crust strip 2, fallen",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().crusts().strips[1]; },
          {707, -428}},
    Place{"crust strip 3, fallen",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().crusts().strips[2]; },
          {709, -430}},
    Place{"crust strip 4, fallen",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().crusts().strips[3]; },
          {705, -427}},
    Place{"the crust knife, gone",
          kSandwich + int(SandwichStep::ButterKnifePick),
          []() -> const engine::Node& { return *sandwich().crusts().knife; },
          {245.18f, -400}},
    Place{"the jam knife at its place",
          kSandwich + int(SandwichStep::JamKnifePick),
          []() -> const engine::Node& { return *sandwich().jam().knife; },
          {264.11f, 364.8f}},
    Place{"the jar's cap, open",
          kSandwich + int(SandwichStep::JamKnifePick),
          []() -> const engine::Node& { return *sandwich().jam().cap; },
          {-40, -100}},
    Place{"the butter, gone",
          kSandwich + int(SandwichStep::JamKnifePick),
          []() -> const engine::Node& { return *sandwich().butter().block; },
          {144.23f, -400}},
    Place{"the butter knife, gone",
          kSandwich + int(SandwichStep::JamKnifePick),
          []() -> const engine::Node& { return *sandwich().butter().knife; },
          {225.35f, -400}},
    Place{"the top slice, waiting",
          kSandwich + int(SandwichStep::TopSliceTap),
          []() -> const engine::Node& { return *sandwich().plate().topSlice; },
          {-250, 128.4f}},
    Place{"the jar's cap, closed",
          kSandwich + int(SandwichStep::TopSliceTap),
          []() -> const engine::Node& { return *sandwich().jam().cap; },
          {84.73f, 154.8f}},
    // working: the jar moves 1000 left from (182.08, 261.6). (The jam knife
    // drops 1000 from wherever the finger left it.)
    Place{"the jar, gone",
          kSandwich + int(SandwichStep::TopSliceTap),
          []() -> const engine::Node& { return *sandwich().jam().jar; },
          {-817.92f, 261.6f}},
    Place{"the top slice, laid",
          kSandwich + int(SandwichStep::SaucePick),
          []() -> const engine::Node& { return *sandwich().plate().topSlice; },
          {232.56f, 175.2f}},
    Place{"the sauce at its place",
          kSandwich + int(SandwichStep::SaucePick),
          []() -> const engine::Node& { return *sandwich().sauce().bottle; },
          {158.65f, 265.2f}},
    Place{"the sauce, gone",
          kSandwich + int(SandwichStep::Finished),
          []() -> const engine::Node& { return *sandwich().sauce().bottle; },
          {-1200, 265.2f}},
    Place{"the bar, gone",
          kSandwich + int(SandwichStep::Finished),
          []() -> const engine::Node& { return *sandwich().frame().barFrame; },
          {1300, 351.6f}},
    // working: Next at (168.5 + 100, 602.5 + 100), shown 0.5 s after the finale.
    Place{"Next, shown",
          kSandwich + int(SandwichStep::Finished),
          []() -> const engine::Node& { return *sandwich().frame().nextButton; },
          {268.5f, 702.5f},
          -1},
};

TEST_F(BreadJamScriptNumbers, EachThingStandsWhereTheLevelPutsIt) {
    openTable();
    for (const Place& row : kPlaces) {
        SCOPED_TRACE(row.what);
        playUntil(row.step);
        // Long enough for every movement that began with the step.
        player_->wait(150);
        const engine::Node& thing = row.thing();
        EXPECT_NEAR(thing.position().x, row.at.x, 0.01f);
        EXPECT_NEAR(thing.position().y, row.at.y, 0.01f);
        if (row.scale >= 0) {
            EXPECT_NEAR(thing.scaleX(), row.scale, 0.001f);
        }
        EXPECT_EQ(thing.isVisible(), row.shown);
    }
}

// Where the level sets each thing as it opens, before anything moves.
struct Start {
    const char* what;
    std::function<const engine::Node&()> thing;
    Vec2 at;
};

const std::array kTableStarts{
    Start{"dust 1", []() -> const engine::Node& { return *table().clearing().dusts[0]; }, {618.37f, 318.0f}},
    Start{"dust 2", []() -> const engine::Node& { return *table().clearing().dusts[1]; }, {647.21f, 246.0f}},
    Start{"dust 3", []() -> const engine::Node& { return *table().clearing().dusts[2]; }, {377.69f, 308.4f}},
    Start{"dust 4", []() -> const engine::Node& { return *table().clearing().dusts[3]; }, {791.44f, 266.4f}},
    Start{"dust 5", []() -> const engine::Node& { return *table().clearing().dusts[4]; }, {471.44f, 246.0f}},
    Start{"dish 1", []() -> const engine::Node& { return *table().clearing().dishes[0]; }, {431.77f, 300.0f}},
    Start{"dish 2", []() -> const engine::Node& { return *table().clearing().dishes[1]; }, {495.77f, 277.2f}},
    Start{"dish 3", []() -> const engine::Node& { return *table().clearing().dishes[2]; }, {530.03f, 288.0f}},
    Start{"dish 4", []() -> const engine::Node& { return *table().clearing().dishes[3]; }, {603.04f, 252.0f}},
    Start{"dish 5", []() -> const engine::Node& { return *table().clearing().dishes[4]; }, {699.49f, 273.6f}},
    Start{"spot 1", []() -> const engine::Node& { return *table().spraying().spots[0]; }, {343.44f, 286.8f}},
    Start{"spot 2", []() -> const engine::Node& { return *table().spraying().spots[1]; }, {576.9f, 291.6f}},
    Start{"spot 3", []() -> const engine::Node& { return *table().spraying().spots[2]; }, {699.49f, 312.0f}},
    Start{"spot 4", []() -> const engine::Node& { return *table().spraying().spots[3]; }, {743.66f, 240.0f}},
    Start{"stain 2", []() -> const engine::Node& { return *table().stains().sponged; }, {637.3f, 240.0f}},
    Start{"stain 3", []() -> const engine::Node& { return *table().stains().towelled; }, {585.92f, 273.6f}},
    Start{
        "the old cloth", []() -> const engine::Node& { return *table().table().oldCloth; }, {575.1f, 138.0f}},
    Start{"the new cloth", []() -> const engine::Node& { return *table().table().newCloth; }, {-500, 138.0f}},
    Start{"the table", []() -> const engine::Node& { return *table().table().table; }, {576.9f, 158.4f}},
    Start{"chair 1", []() -> const engine::Node& { return *table().table().chairs[0]; }, {851.83f, 187.2f}},
    Start{"chair 2", []() -> const engine::Node& { return *table().table().chairs[1]; }, {250.59f, 134.4f}},
    Start{
        "the drop zone", []() -> const engine::Node& { return *table().frame().dropZone; }, {95.55f, 187.2f}},
    Start{"basket dish 1",
          []() -> const engine::Node& { return *table().clearing().basketDishes[0]; },
          {49.58f, 150.0f}},
    Start{"basket dish 5",
          []() -> const engine::Node& { return *table().clearing().basketDishes[4]; },
          {169.58f, 150.0f}},
};

const std::array kSandwichStarts{
    Start{"jam 1", []() -> const engine::Node& { return *sandwich().jam().choices[0]; }, {321.8f, 318}},
    Start{"jam 2", []() -> const engine::Node& { return *sandwich().jam().choices[1]; }, {532.73f, 318}},
    Start{"jam 3", []() -> const engine::Node& { return *sandwich().jam().choices[2]; }, {752.68f, 318}},
    Start{"the jar", []() -> const engine::Node& { return *sandwich().jam().jar; }, {182.08f, 261.6f}},
    Start{
        "crust strip 1", []() -> const engine::Node& { return *sandwich().crusts().strips[0]; }, {707, 172}},
    Start{
        "crust strip 3", []() -> const engine::Node& { return *sandwich().crusts().strips[2]; }, {709, 170}},
    Start{
        "crust strip 4", []() -> const engine::Node& { return *sandwich().crusts().strips[3]; }, {705, 173}},
    Start{"the sliced loaf",
          []() -> const engine::Node& { return *sandwich().loaf().sliced; },
          {643.61f, 231.6f}},
    Start{"the butter on the slice",
          []() -> const engine::Node& { return *sandwich().plate().butter; },
          {228.06f, 141.6f}},
    Start{"the face", []() -> const engine::Node& { return *sandwich().plate().face; }, {228.06f, 194.4f}},
    Start{"the knives' mark",
          []() -> const engine::Node& { return *sandwich().frame().hitMarker; },
          {663.44f, 424.8f}},
    Start{"the pig", []() -> const engine::Node& { return *sandwich().frame().pig; }, {356, 168}},
};

TEST_F(BreadJamScriptNumbers, EverythingStartsWhereTheLevelSetsItUp) {
    auto check = [](const auto& rows) {
        for (const Start& row : rows) {
            SCOPED_TRACE(row.what);
            EXPECT_NEAR(row.thing().position().x, row.at.x, 0.01f);
            EXPECT_NEAR(row.thing().position().y, row.at.y, 0.01f);
        }
    };
    openTable();
    check(kTableStarts);
    openSandwich();
    check(kSandwichStarts);
}

// working: with an icon ad loaded under a banner of 21 pixels or more, the
// table puts its frame at (938, 652 - 10) and keeps (938, 652) for the exit
// popup; the sandwich its frame at (946, 680) and keeps (946 x 1, 690).
TEST(BreadJamIconAd, EachSceneShowsItsIconAdWhereItsRulesSay) {
    GameEnvironment env({.bannerPixels = 50, .iconAdLoaded = true, .assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(5));
    ASSERT_NE(table().frame().iconAdFrame, nullptr);
    EXPECT_EQ(table().frame().iconAdFrame->position(), (Vec2{938, 642}));
    EXPECT_EQ(StoreiconadX, 938);
    EXPECT_EQ(StoreiconadY, 652);
    manager().replaceScene(bread_jam_view2::createScene());
    manager().stepFrame();
    ASSERT_NE(sandwich().frame().iconAdFrame, nullptr);
    EXPECT_EQ(sandwich().frame().iconAdFrame->position(), (Vec2{946, 680}));
    EXPECT_EQ(StoreiconadX, 946);
    EXPECT_EQ(StoreiconadY, 690);
}

// --- the order, the waits and the sounds ---------------------------------------

// What a visit shows as it begins: the table's done count and bar, or the
// sandwich's cut counter and bar.
std::string shows() {
    char text[64];
    if (const Bread_Jam_View* level = BreadJamScript::table()) {
        std::snprintf(text, sizeof text, "done %d bar %g", level->doneCount(),
                      level->frame().bar->percentage());
    } else if (const bread_jam_view2* level = BreadJamScript::sandwich()) {
        std::snprintf(text, sizeof text, "cuts %d bar %g", level->crusts().cutCounter,
                      level->frame().bar->percentage());
    } else {
        return {};
    }
    return text;
}

// The whole level, table and sandwich, as a patient child plays it: each
// step the level passes through, how long it waits there when the level
// (not the child) decides, the sounds that start meanwhile, and what it
// shows as the step begins. A changed wait, a step out of order, a count of
// one more or less, or a cue dropped, renamed or moved to another moment
// changes the score.
const std::vector<ExpectedVisit> kScore{
    // working: the table opens at step 0; the arrival cue (selector 2,
    // "tool_fly_in.mp3") 0.5 s after set-up while the dustbin slides in. A
    // dust picked: "button_sound.mp3", step 1; dropped: "item_dust.mp3",
    // step 2 for the fall, 0.5 s of turning and jumping and 0.2 s down,
    // 0.7 s; its driver call praises at once and counts it. Five dusts.
    {0, -1, {"tool_fly_in.mp3@0.5"}, "done 0 bar 0"},
    {1, -1, {"button_sound.mp3@0"}, "done 0 bar 0"},
    {2, 0.7, {"item_dust.mp3@0"}, "done 0 bar 0"},
    {0, -1, {"praise@0"}, "done 1 bar 0"},
    {1, -1, {"button_sound.mp3@0"}, "done 1 bar 0"},
    {2, 0.7, {"item_dust.mp3@0"}, "done 1 bar 0"},
    {0, -1, {"praise@0"}, "done 2 bar 0"},
    {1, -1, {"button_sound.mp3@0"}, "done 2 bar 0"},
    {2, 0.7, {"item_dust.mp3@0"}, "done 2 bar 0"},
    {0, -1, {"praise@0"}, "done 3 bar 0"},
    {1, -1, {"button_sound.mp3@0"}, "done 3 bar 0"},
    {2, 0.7, {"item_dust.mp3@0"}, "done 3 bar 0"},
    {0, -1, {"praise@0"}, "done 4 bar 0"},
    {1, -1, {"button_sound.mp3@0"}, "done 4 bar 0"},
    {2, 0.7, {"item_dust.mp3@0"}, "done 4 bar 0"},
    // working: after the fifth dust, step 3: the praise, then selector 1
    // ("tool_back_to_place.mp3") at 0.6 s and selector 2 ("tool_fly_in.mp3")
    // 1.5 s later, while the bin goes and the basket comes. A dish dropped:
    // step 5 until basket dish n shows, 0.5 s; selector 3 ("dishes.mp3")
    // 0.5 s after the drop, then the driver's praise. Five dishes.
    {3, -1, {"praise@0", "tool_back_to_place.mp3@0.6", "tool_fly_in.mp3@2.1"}, "done 0 bar 0"},
    {4, -1, {"button_sound.mp3@0"}, "done 0 bar 0"},
    {5, 0.5, {}, "done 0 bar 0"},
    {3, -1, {"dishes.mp3@0", "praise@0"}, "done 1 bar 0"},
    {4, -1, {"button_sound.mp3@0"}, "done 1 bar 0"},
    {5, 0.5, {}, "done 1 bar 0"},
    {3, -1, {"dishes.mp3@0", "praise@0"}, "done 2 bar 0"},
    {4, -1, {"button_sound.mp3@0"}, "done 2 bar 0"},
    {5, 0.5, {}, "done 2 bar 0"},
    {3, -1, {"dishes.mp3@0", "praise@0"}, "done 3 bar 0"},
    {4, -1, {"button_sound.mp3@0"}, "done 3 bar 0"},
    {5, 0.5, {}, "done 3 bar 0"},
    {3, -1, {"dishes.mp3@0", "praise@0"}, "done 4 bar 0"},
    {4, -1, {"button_sound.mp3@0"}, "done 4 bar 0"},
    {5, 0.5, {}, "done 4 bar 0"},
    // working: after the fifth dish, step 6 while the basket leaves, 1 s,
    // with selector 1 at 0.6 s; step 7 while the spray comes, 0.5 s, with
    // selector 2 at 0.3 s; step 8 with selector 2 at 0.3 s as the bar comes.
    // A spot sprayed: "cleaningSpray.mp3", 25 on the bar, step 10 for 0.8 s;
    // then every sound stops and the praise plays. Four spots.
    {6, 1, {"dishes.mp3@0", "praise@0", "tool_back_to_place.mp3@0.6"}, "done 0 bar 0"},
    {7, 0.5, {"tool_fly_in.mp3@0.3"}, "done 0 bar 0"},
    {8, -1, {"tool_fly_in.mp3@0.3"}, "done 0 bar 0"},
    {9, -1, {"button_sound.mp3@0"}, "done 0 bar 0"},
    {10, 0.8, {"cleaningSpray.mp3@0"}, "done 0 bar 25"},
    {8, -1, {"praise@0"}, "done 1 bar 25"},
    {9, -1, {"button_sound.mp3@0"}, "done 1 bar 25"},
    {10, 0.8, {"cleaningSpray.mp3@0"}, "done 1 bar 50"},
    {8, -1, {"praise@0"}, "done 2 bar 50"},
    {9, -1, {"button_sound.mp3@0"}, "done 2 bar 50"},
    {10, 0.8, {"cleaningSpray.mp3@0"}, "done 2 bar 75"},
    {8, -1, {"praise@0"}, "done 3 bar 75"},
    {9, -1, {"button_sound.mp3@0"}, "done 3 bar 75"},
    {10, 0.8, {"cleaningSpray.mp3@0"}, "done 3 bar 100"},
    // working: after the fourth, step 11 while the spray leaves (0.2 s +
    // 0.3 s) with selector 1 at 0.3 s; step 12 while the bar leaves, 0.5 s,
    // selector 1 at 0.2 s; step 13 while the sponge comes, 0.5 s, the bar
    // set to 0, selector 2 at 0.3 s; step 14, selector 2 at 0.3 s. The
    // sponge picked: "button_sound.mp3", its loop "rubbing_soap.mp3".
    {11, 0.5, {"praise@0", "tool_back_to_place.mp3@0.3"}, "done 0 bar 100"},
    {12, 0.5, {"tool_back_to_place.mp3@0.2"}, "done 0 bar 100"},
    {13, 0.5, {"tool_fly_in.mp3@0.3"}, "done 0 bar 0"},
    {14, -1, {"tool_fly_in.mp3@0.3"}, "done 0 bar 0"},
    {15, -1, {"button_sound.mp3@0", "rubbing_soap.mp3@0"}, "done 0 bar 0"},
    // working: stain 2 clean is step 16, whose driver call makes it 17 at
    // once: praise, selector 2 at 0.3 s, the sponge leaving in 0.2 s +
    // 0.3 s; 18 while the bar leaves, 0.5 s, selector 1 at 0.2 s; 19 while
    // the towel comes, 0.5 s, the bar at 0, selector 2 at 0.3 s; 20 with
    // selector 2 at 0.3 s. The towel picked: "button_sound.mp3", "towel.mp3".
    // Stain 3 clean likewise: 22 to 23 at once, 24.
    {17, 0.5, {"praise@0", "tool_fly_in.mp3@0.3"}, "done 0 bar 100"},
    {18, 0.5, {"tool_back_to_place.mp3@0.2"}, "done 0 bar 100"},
    {19, 0.5, {"tool_fly_in.mp3@0.3"}, "done 0 bar 0"},
    {20, -1, {"tool_fly_in.mp3@0.3"}, "done 0 bar 0"},
    {21, -1, {"button_sound.mp3@0", "towel.mp3@0"}, "done 0 bar 0"},
    {23, 0.5, {"praise@0", "tool_fly_in.mp3@0.3"}, "done 0 bar 100"},
    {24, 0.5, {"tool_back_to_place.mp3@0.2"}, "done 0 bar 100"},
    // working: step 25 waits for the old cloth; tapped,
    // "rating_close_sound.mp3", step 26 while it slides away, 0.8 s; the
    // driver praises and plays selector 2 at 0.5 s; step 27 waits for the
    // new cloth; tapped, step 28 while it spreads, 1 s, selector 4
    // ("coloring_selected.mp3") at 0.6 s; step 29, "cheer.mp3", for 3 s;
    // step 30, and the sandwich takes over on the next frame.
    {25, -1, {}, "done 0 bar 100"},
    {26, 0.8, {"rating_close_sound.mp3@0"}, "done 0 bar 100"},
    {27, -1, {"praise@0", "tool_fly_in.mp3@0.5"}, "done 0 bar 100"},
    {28, 1, {"coloring_selected.mp3@0.6"}, "done 0 bar 100"},
    {29, 3, {"cheer.mp3@0"}, "done 0 bar 100"},
    {30, -1, {}, "done 0 bar 100"},
    // working: the sandwich's steps from 31 on (its step 0 lasts a frame
    // and is not seen). Step 1 while the loaf comes, 1 s, selector 1 at
    // 0.6 s; step 2 with selector 1 at 0.6 s as the bread knife comes. The
    // knife picked: "tool_picked.mp3"; on the loaf, step 4 for 0.5 + 0.5 +
    // 0.3 + 0.3 = 1.6 s, selector 3 ("knife.mp3") at 0.5 s and 1.2 s;
    // step 5, the praise, 0.3 s; step 6 "magical_stars.mp3" while the loaf
    // fades, 0.1 + 1 s; step 7 while the plate comes, 0.5 s, selector 1 at
    // 0.3 s; step 8 with selector 1 at 0.3 s as the crust knife comes.
    {32, 1, {"tool_back_to_place.mp3@0.6"}, "cuts 0 bar 0"},
    {33, -1, {"tool_back_to_place.mp3@0.6"}, "cuts 0 bar 0"},
    {34, -1, {"tool_picked.mp3@0"}, "cuts 0 bar 0"},
    {35, 1.6, {"knife.mp3@0.5", "knife.mp3@1.2"}, "cuts 0 bar 0"},
    {36, 0.3, {"praise@0"}, "cuts 0 bar 0"},
    {37, 1.1, {"magical_stars.mp3@0"}, "cuts 0 bar 0"},
    {38, 0.5, {"tool_back_to_place.mp3@0.3"}, "cuts 0 bar 0"},
    {39, -1, {"tool_back_to_place.mp3@0.3"}, "cuts 0 bar 0"},
    // working: a cut: the knife picked, "tool_picked.mp3", step 9; on its
    // mark "first_tune_up.mp3", step 10 while it slides, 0.5 s; then the
    // praise, the counter one up, step 8 and selector 1 at 0.1 s. Four
    // cuts; after the fourth, step 11 while the knife leaves, 0.1 + 0.3 s;
    // step 12 while the plate moves, 0.3 s, selector 1 at 0.1 s; step 13
    // while the butter comes, 1 s, selector 1 at 0.6 s; step 14, selector 1
    // at 0.6 s. The butter knife picked: "tool_picked.mp3", its loop.
    {40, -1, {"tool_picked.mp3@0"}, "cuts 0 bar 0"},
    {41, 0.5, {"first_tune_up.mp3@0"}, "cuts 0 bar 0"},
    {39, -1, {"praise@0", "tool_back_to_place.mp3@0.1"}, "cuts 1 bar 0"},
    {40, -1, {"tool_picked.mp3@0"}, "cuts 1 bar 0"},
    {41, 0.5, {"first_tune_up.mp3@0"}, "cuts 1 bar 0"},
    {39, -1, {"praise@0", "tool_back_to_place.mp3@0.1"}, "cuts 2 bar 0"},
    {40, -1, {"tool_picked.mp3@0"}, "cuts 2 bar 0"},
    {41, 0.5, {"first_tune_up.mp3@0"}, "cuts 2 bar 0"},
    {39, -1, {"praise@0", "tool_back_to_place.mp3@0.1"}, "cuts 3 bar 0"},
    {40, -1, {"tool_picked.mp3@0"}, "cuts 3 bar 0"},
    {41, 0.5, {"first_tune_up.mp3@0"}, "cuts 3 bar 0"},
    {42, 0.4, {"praise@0", "tool_back_to_place.mp3@0.1"}, "cuts 0 bar 0"},
    {43, 0.3, {"tool_back_to_place.mp3@0.1"}, "cuts 0 bar 0"},
    {44, 1, {"tool_back_to_place.mp3@0.6"}, "cuts 0 bar 0"},
    {45, -1, {"tool_back_to_place.mp3@0.6"}, "cuts 0 bar 0"},
    {46, -1, {"tool_picked.mp3@0", "rubbing_soap.mp3@0"}, "cuts 0 bar 0"},
    // working: the butter done is step 16, at once 17: praise, selector 2
    // at 0.5 s, the knife away in 0.3 + 0.3 s; 18 while the butter and the
    // bar leave, 0.5 s, the bar at 0, selector 2 at 0.3 s; 19 while the
    // popup grows, 0.5 s, selector 5 ("scale_up.mp3") at 0.3 s; 20 while
    // the choices grow, 0.6 + 1 s, selector 6 ("return_tool.mp3") at 0.5 s
    // and 1 s; 21 waits for a jam. Picked: "item_selection_1.mp3", step 22
    // for the 0.5 s timer; 23, the praise, 0.5 s; 24 while the popup
    // shrinks, 0.5 s, selector 5 at 0.1 s; 25 "earOpen.mp3" while the cap
    // opens, 0.1 + 0.5 s; 26, selector 2 at 0.3 s. The jam knife picked.
    {48, 0.6, {"praise@0", "tool_fly_in.mp3@0.5"}, "cuts 0 bar 100"},
    {49, 0.5, {"tool_fly_in.mp3@0.3"}, "cuts 0 bar 0"},
    {50, 0.5, {"scale_up.mp3@0.3"}, "cuts 0 bar 0"},
    {51, 1.6, {"return_tool.mp3@0.5", "return_tool.mp3@1"}, "cuts 0 bar 0"},
    {52, -1, {}, "cuts 0 bar 0"},
    {53, 0.5, {"item_selection_1.mp3@0"}, "cuts 0 bar 0"},
    {54, 0.5, {"praise@0"}, "cuts 0 bar 0"},
    {55, 0.5, {"scale_up.mp3@0.1"}, "cuts 0 bar 0"},
    {56, 0.6, {"earOpen.mp3@0"}, "cuts 0 bar 0"},
    {57, -1, {"tool_fly_in.mp3@0.3"}, "cuts 0 bar 0"},
    {58, -1, {"tool_picked.mp3@0", "rubbing_soap.mp3@0"}, "cuts 0 bar 0"},
    // working: the jam done is 28, at once 29: praise, selector 1 at 0.3 s;
    // 0.6 s on the cap's and the knife's calls make it 30 and 31 in one
    // frame, with selector 1 at 0.3 s and 0.6 s. Tapped, step 32
    // "change_background_button.mp3" while the slice is laid, 1 s; 33 the
    // praise, 0.6 s; 34 selector 1 at 0.2 s. The sauce picked: its loop
    // "spa_facial_cleanser.mp3", then "tool_picked.mp3". The face done is
    // 36, at once 37: praise, selector 1 at 0.3 s, the bottle away in 0.3 +
    // 0.3 s; 38 "cheer.mp3"; Next: "kbutton_touch123.mp3".
    {60, 0.6, {"praise@0", "tool_back_to_place.mp3@0.3"}, "cuts 0 bar 100"},
    {62, -1, {"tool_back_to_place.mp3@0.3", "tool_back_to_place.mp3@0.6"}, "cuts 0 bar 100"},
    {63, 1, {"change_background_button.mp3@0"}, "cuts 0 bar 100"},
    {64, 0.6, {"praise@0"}, "cuts 0 bar 100"},
    {65, -1, {"tool_back_to_place.mp3@0.2"}, "cuts 0 bar 0"},
    {66, -1, {"spa_facial_cleanser.mp3@0", "tool_picked.mp3@0"}, "cuts 0 bar 0"},
    {68, 0.6, {"praise@0", "tool_back_to_place.mp3@0.3"}, "cuts 0 bar 100"},
    {69, -1, {"cheer.mp3@0"}, "cuts 0 bar 100"},
    {-1, -1, {"kbutton_touch123.mp3@0"}},
};

TEST_F(BreadJamScriptNumbers, TheLevelPlaysItsScore) {
    ScoreRecorder score(
        env_.audio(), [this] { return script_.stepNumber(); }, praiseAsOne, shows);
    openTable();
    playPatiently(script_, *player_, score, 2.5, 900);
    EXPECT_TRUE(script_.finished()) << script_.where();
    expectScore(score.visits(), kScore);
}

// --- where things move, and what bursts where ---------------------------------------------

// The whole level played once by the script, every frame watched: the
// sounds and the bursts as they start, with the step they came at, and a
// few moving things at the moments their moves end.
struct Watched {
    struct Sound {
        double at;
        std::string name;
    };
    struct Burst {
        int step;
        Vec2 place;
        float seconds;
    };
    std::map<int, double> firstCame;  // each step's first coming
    std::vector<Sound> sounds;
    std::vector<Burst> bursts;
    std::vector<float> crustKnifeTurns;  // the crust knife's rotation as each cut is taken in hand
    double breadKnifeFromCutOut = 1e9;   // how near the bread knife came to where it leaves the loaf
    Vec2 moreWaits, homeWaits;           // the table's corner buttons 0.5 s in
    float moreScale = 0, homeScale = 0;  // 1 s in
    Vec2 moreAt, homeAt;                 // and 1.85 s in
    Vec2 sauceBarFrameAt;                // the sandwich's bar frame 0.35 s after the sauce's arrival
    struct Tip {
        bool seen = false;
        float scale = 0;  // the drop zone's box width over 200, its width at scale 1
        Vec2 fromFinger;
    };
    std::map<int, Tip> tips;  // each tool's working tip, by its in-hand step, on a move
    bool finished = false;
};

TEST_F(BreadJamScriptNumbers, EachMovingThingEndsWhereTheRulesSay) {
    openTable();
    Watched w;
    const double start = manager().time();
    int step = script_.stepNumber();
    w.firstCame[step] = start;
    std::size_t calls = 0;
    std::set<const engine::Node*> seenBursts;
    const engine::Layer* layer = nullptr;
    bool tookWait = false, tookScale = false, tookPlace = false, tookBar = false;
    bool wasDown = false;
    Vec2 lastFinger;
    while (!script_.finished() && manager().time() < start + 900) {
        wasDown = player_->isDown();
        lastFinger = player_->finger();
        script_.act(*player_);
        const double now = manager().time();
        const int was = step;
        step = script_.stepNumber();
        if (step != was) w.firstCame.emplace(step, now);
        const auto all = env_.audio().calls();
        for (; calls < all.size(); ++calls)
            if (all[calls].kind == engine::RecordingAudioDevice::Kind::Start)
                w.sounds.push_back({now, all[calls].name});
        const engine::Layer* running = BreadJamScript::table()
                                           ? static_cast<const engine::Layer*>(BreadJamScript::table())
                                           : BreadJamScript::sandwich();
        if (!running) continue;
        if (running != layer) seenBursts.clear();
        layer = running;
        for (const auto& child : running->children()) {
            const auto* fx = dynamic_cast<const engine::ParticleSystem*>(child.get());
            if (fx && seenBursts.insert(fx).second)
                w.bursts.push_back({step, fx->position(), fx->duration()});
        }
        if (BreadJamScript::table()) {
            const auto& f = table().frame();
            if (!tookWait && now - start >= 0.5) {
                tookWait = true;
                w.moreWaits = f.moreButton->position();
                w.homeWaits = f.homeButton->position();
            }
            if (!tookScale && now - start >= 1.0) {
                tookScale = true;
                w.moreScale = f.moreButton->scaleX();
                w.homeScale = f.homeButton->scaleX();
            }
            const std::map<int, const engine::Sprite*> tools{
                {int(TableStep::SprayInHand), table().spraying().spray},
                {int(TableStep::SpongeInHand), table().stains().sponge},
                {int(TableStep::TowelInHand), table().stains().towel}};
            const auto tool = tools.find(step);
            const bool moved = player_->isDown() && wasDown &&
                               (player_->finger().x != lastFinger.x || player_->finger().y != lastFinger.y);
            if (tool != tools.end() && moved && !w.tips[step].seen &&
                std::hypot(tool->second->position().x - player_->finger().x,
                           tool->second->position().y - player_->finger().y) < 0.01f) {
                const Vec2 tip = f.dropZone->position();
                w.tips[step] = {true,
                                f.dropZone->boundingBox().size.width / 200,
                                {tip.x - player_->finger().x, tip.y - player_->finger().y}};
            }
            if (!tookPlace && now - start >= 1.85) {
                tookPlace = true;
                w.moreAt = f.moreButton->position();
                w.homeAt = f.homeButton->position();
            }
            continue;
        }
        const bread_jam_view2& sw = sandwich();
        if (step == kSandwich + int(SandwichStep::SliceCut)) {
            const Vec2 knife = sw.loaf().knife->position();
            w.breadKnifeFromCutOut =
                std::min(w.breadKnifeFromCutOut, double(std::hypot(knife.x - 726.54f, knife.y - 145.2f)));
        }
        if (step == kSandwich + int(SandwichStep::CrustKnifeInHand) && was != step)
            w.crustKnifeTurns.push_back(sw.crusts().knife->rotation());
        const auto sauce = w.firstCame.find(kSandwich + int(SandwichStep::SaucePick));
        if (!tookBar && sauce != w.firstCame.end() && now - sauce->second >= 0.35) {
            tookBar = true;
            w.sauceBarFrameAt = sw.frame().barFrame->position();
        }
    }
    w.finished = script_.finished();
    ASSERT_TRUE(w.finished) << script_.where();

    // working: the corner buttons pulse from the start: to S in 0.5 s, then to 0.9 S in
    // 0.5 s; 1 s in they are at 0.9 (S is 1 at 1024 x 768). They wait at x -200 for 1 s and
    // slide in 0.8 s to More (168.5, 702.5) and home (58.59, 703.6): there by 1.8 s.
    EXPECT_NEAR(w.moreWaits.x, -200, 0.01f);
    EXPECT_NEAR(w.moreWaits.y, 702.5f, 0.01f);
    EXPECT_NEAR(w.homeWaits.x, -200, 0.01f);
    EXPECT_NEAR(w.homeWaits.y, 703.6f, 0.01f);
    EXPECT_NEAR(w.moreScale, 0.9f, 0.01f);
    EXPECT_NEAR(w.homeScale, 0.9f, 0.01f);
    EXPECT_NEAR(w.moreAt.x, 168.5f, 0.01f);
    EXPECT_NEAR(w.moreAt.y, 702.5f, 0.01f);
    EXPECT_NEAR(w.homeAt.x, 58.59f, 0.01f);
    EXPECT_NEAR(w.homeAt.y, 703.6f, 0.01f);
    // working: the bread knife moves from (707.61, 176.4) to (726.54, 145.2) in 0.5 s, then
    // on to (217.24, 160.8): it passes through the point where it leaves the loaf.
    EXPECT_LT(w.breadKnifeFromCutOut, 0.5);
    // working: the crust cut table's rotations, by the cut counter 0 to 3.
    EXPECT_EQ(w.crustKnifeTurns, (std::vector<float>{0, 0, -90, -90}));
    // working: the sauce's arrival (step 33 of the sandwich): the bar frame moves in to
    // (963.61, 351.6) in 0.3 s with back-out easing.
    EXPECT_NEAR(w.sauceBarFrameAt.x, 963.61f, 0.01f);
    EXPECT_NEAR(w.sauceBarFrameAt.y, 351.6f, 0.01f);

    // working: each tool's tip, from the finger (x, y): the spray's 0.3 S at (x - sx - 20,
    // y - sy + 80), the sponge's 0.3 S at (x - sx - 20, y - sy + 20), the towel's 0.4 S at
    // (x - sx + 10, y - sy + 30); S, sx and sy are 1.
    const std::vector<std::tuple<const char*, int, float, Vec2>> tips{
        {"the spray's tip", int(TableStep::SprayInHand), 0.3f, {-21, 79}},
        {"the sponge's tip", int(TableStep::SpongeInHand), 0.3f, {-21, 19}},
        {"the towel's tip", int(TableStep::TowelInHand), 0.4f, {9, 29}},
    };
    for (const auto& [what, at, scale, fromFinger] : tips) {
        SCOPED_TRACE(what);
        const Watched::Tip& tip = w.tips[at];
        ASSERT_TRUE(tip.seen);
        EXPECT_NEAR(tip.scale, scale, 1e-4f);
        EXPECT_NEAR(tip.fromFinger.x, fromFinger.x, 0.01f);
        EXPECT_NEAR(tip.fromFinger.y, fromFinger.y, 0.01f);
    }

    // Delayed cues, from the first coming of the step that asks for them.
    struct Cue {
        int step;
        const char* name;
        double seconds;
    };
    const std::vector<Cue> cues{
        // working: the fifth dust (step 3): selector 1 after 0.6 s, selector 2 1.5 s later.
        {int(TableStep::DishPick), "tool_back_to_place.mp3", 0.6},
        {int(TableStep::DishPick), "tool_fly_in.mp3", 2.1},
        // working: the old cloth off (step 27): selector 2 after 0.5 s.
        {int(TableStep::NewClothTap), "tool_fly_in.mp3", 0.5},
        // working: the new cloth tapped (step 28): selector 4 after 0.6 s.
        {int(TableStep::NewClothSpreading), "coloring_selected.mp3", 0.6},
    };
    for (const Cue& cue : cues) {
        SCOPED_TRACE(std::string(cue.name) + " at step " + std::to_string(cue.step));
        ASSERT_TRUE(w.firstCame.count(cue.step));
        const double from = w.firstCame[cue.step];
        const auto heard = std::find_if(w.sounds.begin(), w.sounds.end(), [&](const Watched::Sound& sound) {
            return sound.at >= from && sound.name == cue.name;
        });
        ASSERT_NE(heard, w.sounds.end());
        EXPECT_NEAR(heard->at - from, cue.seconds, 2.5 / 60);
    }

    // The bursts of the table's spraying and of its end, by step.
    const auto burstsAt = [&](int at) {
        std::vector<Watched::Burst> found;
        for (const auto& b : w.bursts)
            if (b.step == at) found.push_back(b);
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.place.x < b.place.x; });
        return found;
    };
    struct Burst {
        Vec2 place;
        float seconds;
    };
    const auto expectBursts = [&](const char* what, int at, const std::vector<Burst>& expected) {
        SCOPED_TRACE(what);
        const auto found = burstsAt(at);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NEAR(found[k].place.x, expected[k].place.x, 0.01f);
            EXPECT_NEAR(found[k].place.y, expected[k].place.y, 0.01f);
            EXPECT_NEAR(found[k].seconds, expected[k].seconds, 1e-4f);
        }
    };
    // working: each dust dropped: its burst at (94.65, 192.0) for 0.5 s.
    expectBursts("the dust drops", int(TableStep::DustFalling),
                 {{{94.65f, 192}, 0.5f},
                  {{94.65f, 192}, 0.5f},
                  {{94.65f, 192}, 0.5f},
                  {{94.65f, 192}, 0.5f},
                  {{94.65f, 192}, 0.5f}});
    // working: each dish dropped: its burst where it lands in the basket, basket dish n's
    // place (49.58 + 30 (n - 1), 150), for 0.5 s.
    expectBursts("the dish drops", int(TableStep::DishFlying),
                 {{{49.58f, 150}, 0.5f},
                  {{79.58f, 150}, 0.5f},
                  {{109.58f, 150}, 0.5f},
                  {{139.58f, 150}, 0.5f},
                  {{169.58f, 150}, 0.5f}});
    // working: each sprayed spot's spray burst at its spray burst point, for 0.8 s.
    expectBursts("the spray bursts", int(TableStep::SpotSprayed),
                 {{{406.54f, 307.2f}, 0.8f},
                  {{634.59f, 301.2f}, 0.8f},
                  {{747.27f, 314.4f}, 0.8f},
                  {{788.73f, 248.4f}, 0.8f}});
    // working: the last cover: the star burst at (512, 384) for 2 s.
    expectBursts("the table's last star burst", int(TableStep::Finale), {{{512, 384}, 2}});
}

// The table's things all lie at z 0 and draw in the order they were made,
// later over earlier: the old cloth over the table, the stains and spots
// over the cloth, the dishes and dusts over those, the tools over all; but
// the bar frame lies at z 1, over them all, since the tools slide across it
// as they come and go (a tool in hand is raised over it, see aim_test.cpp).
TEST_F(BreadJamScriptNumbers, TheTablesThingsDrawInTheirOrder) {
    openTable();
    const Bread_Jam_View& t = table();
    // working: the order of the table scene's list, from the background to the drop zone.
    std::vector<std::pair<std::string, const engine::Node*>> order{
        {"background", t.frame().background}, {"More", t.frame().moreButton},
        {"home", t.frame().homeButton},       {"chair 1", t.table().chairs[0]},
        {"chair 2", t.table().chairs[1]},     {"table", t.table().table},
        {"old cloth", t.table().oldCloth},    {"new cloth", t.table().newCloth},
        {"stain 3", t.stains().towelled},
    };
    for (int k = 0; k < 4; ++k)
        order.push_back({"spray spot " + std::to_string(k + 1), t.spraying().spots[k]});
    order.push_back({"stain 2", t.stains().sponged});
    for (int k = 0; k < 5; ++k) order.push_back({"dish " + std::to_string(k + 1), t.clearing().dishes[k]});
    for (int k = 0; k < 5; ++k) order.push_back({"dust " + std::to_string(k + 1), t.clearing().dusts[k]});
    order.push_back({"hint hand", t.frame().hintHand});
    order.push_back({"dustbin", t.clearing().dustbin});
    order.push_back({"basket", t.clearing().basket});
    for (int k = 0; k < 4; ++k)
        order.push_back({"spot hint " + std::to_string(k + 1), t.spraying().spotHints[k]});
    order.push_back({"spray", t.spraying().spray});
    order.push_back({"foam", t.stains().foam});
    order.push_back({"sponge", t.stains().sponge});
    order.push_back({"towel", t.stains().towel});
    order.push_back({"drop hint", t.frame().dropHint});
    order.push_back({"drop zone", t.frame().dropZone});
    ASSERT_NO_FATAL_FAILURE(expectDrawnInOrder(t, order));
    EXPECT_EQ(t.frame().barFrame->localZOrder(), 1);
    EXPECT_EQ(t.children().back().get(), t.frame().barFrame) << "the bar frame draws last, over all at z 0";
}

}  // namespace
