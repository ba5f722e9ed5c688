// The bathroom's script, number by number: how many effective moves, drops
// or taps each step takes from its start to its end and what it leaves, how
// long each wait lasts, which area can be started when, and the cues at each
// step's key moments. Every expected figure is worked out by hand from the
// level's rules and written down; none is read from the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bathroom_fixture.h"
#include "engine/audio_device.h"
#include "engine/scene_manager.h"
#include "levels/bathroom/bathroom.h"
#include "shell/game_state.h"
#include "support/bathroom_script.h"
#include "support/cue_log.h"
#include "support/game_environment.h"

namespace {

using namespace testplay;
using L = bath_room_cleaning;
using engine::Sprite;
using engine::Vec2;
using SpriteOf = const Sprite* (*)(const L&, int);

constexpr double kFrame = 1.0 / 60;

class BathroomScriptTest : public BathroomFixture {
protected:
    // Plays on until `done` holds, and lifts the finger.
    void playUntil(const std::function<bool(const L&)>& done) {
        BathroomFixture::playUntil(done);
        if (HasFatalFailure()) return;
        if (player_->isDown()) player_->up();
    }
    // Waits until taps are free and, if it is one that arrives, `thing` has come to rest.
    void settle(const Sprite& thing, bool arrives) {
        for (int f = 0; f < 60 * 20 && (level_->locked() || (arrives && thing.numberOfRunningActions() > 0));
             ++f)
            player_->wait();
        ASSERT_FALSE(level_->locked()) << script_.where();
    }
    void take(const Sprite& thing, bool arrives = true) {
        settle(thing, arrives);
        const std::optional<Vec2> at = player_->pickPoint(thing);
        ASSERT_TRUE(at.has_value());
        ASSERT_TRUE(player_->down(*at));
    }
    static double now() { return engine::SceneManager::instance().time(); }
    // Whether the latest voice of `loop` has been stopped.
    bool stopped(const std::string& loop) {
        engine::AudioId id = engine::kInvalidAudioId;
        bool ended = false;
        for (const auto& call : env_.audio().calls()) {
            if (call.kind == engine::RecordingAudioDevice::Kind::Start && call.name == loop) {
                id = call.id;
                ended = false;
            }
            if (call.kind == engine::RecordingAudioDevice::Kind::Stop && call.id == id) ended = true;
        }
        return ended;
    }
};

constexpr std::array<Vec2, 7> all(Vec2 finger) {
    std::array<Vec2, 7> fingers{};
    fingers.fill(finger);
    return fingers;
}

// A table row: one step of the script that counts, rubs, fills or waits.
enum class Kind {
    Drops,  // a thing is taken and dropped on each target in turn; the stage waits after each drop
    Rubs,   // a tool is taken and rubbed over each target in turn until it is done
    Taps,   // each target is tapped in turn
};
struct Row {
    const char* what = "";
    Kind kind = Kind::Drops;
    int (L::*stage)() const = nullptr;
    int pick = 0;  // the stage at which the thing is taken or the first tap made
    int next = 0;  // the stage once the last target is done
    SpriteOf taken = nullptr;
    SpriteOf target = nullptr;
    bool arrives = true;  // the thing taken comes on the tray (the floor things lie there, pulsing)
    int targets = 0;
    // From each target's centre to the finger that puts the working tip on it.
    std::array<Vec2, 7> fingers{};
    // Drops: the stage waited at after each drop, the seconds until the stage
    // is back at the pick, and until taps are free again.
    int wait = 0;
    double back = 0, unlock = 0;
    // Rubs: the effective moves one target takes from opacity 255 to done,
    // the percent each adds to the bar, and the target's opacity once done
    // (-1: a target that fills until the stage moves on).
    int moves = 0;
    double barStep = 0;
    int left = 0;
    SpriteOf fading = nullptr;  // what fades with the target
    int fadingLeft = 0;         // its opacity once the target is done
    // The seconds from the last drop or move until taps are free again (-1:
    // never again).
    double lastUnlock = 0;
    // The seconds from the last drop or move until the hint hand shows the
    // next gesture (-1: no hint follows).
    double hint = -1;
    // Drops: a cue of each drop, and the seconds from the drop until it sounds.
    const char* cue = nullptr;
    double cueAt = 0;
    // Taps: a loop the last tap starts, and the seconds until it is stopped.
    const char* loop = nullptr;
    double loopEnds = 0;
};

const std::array kRows{
    // working: seven things, each dropped on its own shadow; a placement
    // holds the stage at 2 for 1 s and frees the taps after 0.6 s; the
    // seventh frees them after 1.6 s and the stage stays 2.
    Row{
        .what = "floor things onto the shelf",
        .kind = Kind::Drops,
        .stage = &L::shelfStage,
        .pick = 0,
        .next = 2,
        .taken = [](const L& l, int i) -> const Sprite* { return l.shelf().floorThings[i]; },
        .target = [](const L& l, int i) -> const Sprite* { return l.shelf().shadows[i]; },
        .arrives = false,
        .targets = 7,
        .wait = 2,
        .back = 1,
        .unlock = 0.6,
        .lastUnlock = 1.6,
        .hint = 1.5  // working: the tub's tap hint 1.5 s after the seventh
        ,
        .cue = "coloring_selected.mp3",
        .cueAt = 0.5  // working: the placed chime as the thing lands, 0.5 s after the drop
    },
    // working: the plug tapped, the drain's water sound loops until all
    // sound is stopped 2.2 s later, when the germs' tap hint shows too.
    Row{.what = "plug",
        .kind = Kind::Taps,
        .stage = &L::tubStage,
        .pick = 1,
        .next = 2,
        .target = [](const L& l, int) -> const Sprite* { return l.tub().firstPlug; },
        .targets = 1,
        .hint = 2.2,
        .loop = "water_suck.mp3",
        .loopEnds = 2.2},
    // working: four germs; the fourth moves the stage from 2 to 3. A tap
    // takes every germ under it, and the germs are large enough to overlap.
    Row{.what = "germs",
        .kind = Kind::Taps,
        .stage = &L::tubStage,
        .pick = 2,
        .next = 3,
        .target = [](const L& l, int i) -> const Sprite* { return l.tub().germs[i]; },
        .targets = 4},
    // working: three spots; each pour waits at stage 5 and is back at 3
    // after 3 s, taps free after 3.4 s; after the third the stage goes to
    // 6 at 3 s and the brush's arrival frees the taps at 6.1 s.
    Row{
        .what = "liquid on the tub",
        .kind = Kind::Drops,
        .stage = &L::tubStage,
        .pick = 3,
        .next = 6,
        .taken = [](const L& l, int) -> const Sprite* { return l.liquid().thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.tub().liquid[i]; },
        .targets = 3,
        .wait = 5,
        .back = 3,
        .unlock = 3.4,
        .lastUnlock = 6.1,
        .hint = 6  // working: the brush's hint 6 s after the third pour
        ,
        .cue = "rubbing_cream.mp3",
        .cueAt = 0.3  // working: the pouring sound 0.3 s after the bottle reaches the spot
    },
    // working: the brush's tip is 30 left of and 20 above the finger. A
    // spot is rubbed while at 11 or more, so from 255 it is clean at 10:
    // 255 - 10 = 245 moves, each 0.13 percent (31.85 a spot); a clean spot
    // is kept at 1 and its dirt, one less a move too, at 255 - 245 = 10.
    Row{
        .what = "tub brush",
        .kind = Kind::Rubs,
        .stage = &L::tubStage,
        .pick = 6,
        .next = 8,
        .taken = [](const L& l, int) -> const Sprite* { return l.brush().thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.tub().liquid[i]; },
        .targets = 3,
        .fingers = all({30, -20}),
        .moves = 245,
        .barStep = 0.13,
        .left = 1,
        .fading = [](const L& l, int i) -> const Sprite* { return l.tub().dirt[i]; },
        .fadingLeft = 10,
        .lastUnlock = 4.1,
        .hint = 4  // working: the tube's hint 4 s after the third spot
    },
    // working: the tube's tip is 90 left of and 35 below the finger; a
    // sealed crack waits at 10 and is back at 8 after 1.9 s, taps free at
    // 2.1 s; after the second the stage goes to 11 at 1.9 s and the plug's
    // arrival frees the taps at 6.1 s.
    Row{
        .what = "tube on the cracks",
        .kind = Kind::Drops,
        .stage = &L::tubStage,
        .pick = 8,
        .next = 11,
        .taken = [](const L& l, int) -> const Sprite* { return l.tub().tube.thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.tub().cracks[i]; },
        .targets = 2,
        .fingers = all({90, 35}),
        .wait = 10,
        .back = 1.9,
        .unlock = 2.1,
        .lastUnlock = 6.1,
        .hint = 6  // working: the plug's hint 6 s after the second crack
        ,
        .cue = "cream.mp3",
        .cueAt = 0  // working: the squeeze as the tube reaches the crack
    },
    // working: the second plug carried into the drain is in at once (13,
    // the shower's pick) and the shower's arrival frees the taps at 2.1 s.
    Row{
        .what = "second plug",
        .kind = Kind::Drops,
        .stage = &L::tubStage,
        .pick = 11,
        .next = 13,
        .taken = [](const L& l, int) -> const Sprite* { return l.tub().secondPlug; },
        .target = [](const L& l, int) -> const Sprite* { return l.tub().firstPlug; },
        .targets = 1,
        .fingers = all({-1, -12}),
        .wait = 13,
        .lastUnlock = 2.1,
        .hint = 2  // working: the shower's hint 2 s after the plug is in
        ,
        .cue = "coloring_selected.mp3",
        .cueAt = 0  // working: the chime as the plug goes in
    },
    // working: the clean water grows 0.01 a move from 0 and the tub is full
    // at 0.9: in exact sums the 90th move reaches 0.9, but stored as a float
    // each time it stays just under, so the 91st (0.909999) fills it, with
    // the bar at 1 percent a move.
    Row{
        .what = "shower",
        .kind = Kind::Rubs,
        .stage = &L::tubStage,
        .pick = 13,
        .next = 15,
        .taken = [](const L& l, int) -> const Sprite* { return l.tub().shower.thumb; },
        .target = [](const L& l, int) -> const Sprite* { return l.tub().backdrop; },
        .targets = 1,
        .fingers = all({188, -64}),
        .moves = 91,
        .barStep = 1,
        .left = -1,
        .lastUnlock = 4,
        .hint = 3.5  // working: the close-up closes at 2.5 s and shows the basin's tap hint 1 s later
    },
    // working: the sponge works with its own box, 120 x 90 over patches of
    // 120 x 96, so it is held a little off each patch's far side to rub that
    // one alone; a patch from 255 is clean at 10, 245 moves of 0.13 percent,
    // and is then cleared to 0.
    Row{
        .what = "sponge on the filter",
        .kind = Kind::Rubs,
        .stage = &L::basinStage,
        .pick = 2,
        .next = 4,
        .taken = [](const L& l, int) -> const Sprite* { return l.filter().sponge.thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.filter().dirts[i]; },
        .targets = 3,
        .fingers = {Vec2{-30, 30}, Vec2{0, -30}, Vec2{30, 30}},
        .moves = 245,
        .barStep = 0.13,
        .left = 0,
        .lastUnlock = 0,
        .hint = 4  // working: the cotton's hint 4 s after the third patch
    },
    // working: the cotton's tip is 130 left of and 70 above the finger; a
    // hole from 255 is clean at 10, 245 moves of 0.088 percent, then 0.
    // Taken after the clearing 4.1 s after the sponge, it locks the taps
    // until the filter closes (3 s) and clears them 1.1 s later: 4.1 s.
    Row{
        .what = "cotton in the holes",
        .kind = Kind::Rubs,
        .stage = &L::basinStage,
        .pick = 4,
        .next = 6,
        .taken = [](const L& l, int) -> const Sprite* { return l.filter().cotton.thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.filter().holes[i]; },
        .targets = 4,
        .fingers = all({130, -70}),
        .moves = 245,
        .barStep = 0.088,
        .left = 0,
        .lastUnlock = 4.1,
        .hint = 4  // working: the filter closes at 3 s and shows the faucet's tap hint 1 s later
    },
    // working: the oil on the faucet's body moves the stage to 3 at once;
    // the oil drips for 6 s and the taps are free at 7.6 s.
    Row{
        .what = "oil",
        .kind = Kind::Drops,
        .stage = &L::faucetStage,
        .pick = 1,
        .next = 3,
        .taken = [](const L& l, int) -> const Sprite* { return l.faucet().oil.thumb; },
        .target = [](const L& l, int) -> const Sprite* { return l.basin().faucetBody; },
        .targets = 1,
        .wait = 3,
        .lastUnlock = 7.6,
        .hint = 7.3  // working: the head's tap hint 7.3 s after the oil
        ,
        .cue = "Brellin_drop.mp3",
        .cueAt = 0.8  // working: the first drip: 0.3 s, then 0.5 s of the drop fading in
    },
    // working: four spots in the basin, each waiting at 6 and back at 4
    // after 3 s, taps free after 3.4 s; after the fourth the stage goes to 7
    // at 3 s and the taps are free at 6.1 s.
    Row{
        .what = "liquid in the basin",
        .kind = Kind::Drops,
        .stage = &L::faucetStage,
        .pick = 4,
        .next = 7,
        .taken = [](const L& l, int) -> const Sprite* { return l.liquid().thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.basin().liquid[i]; },
        .targets = 4,
        .wait = 6,
        .back = 3,
        .unlock = 3.4,
        .lastUnlock = 6.1,
        .hint = 6  // working: the brush's hint 6 s after the fourth pour
        ,
        .cue = "rubbing_cream.mp3",
        .cueAt = 0.3  // working: as in the tub
    },
    // working: as the tub brush, 245 moves a spot, here 0.1 percent each; a
    // clean spot and its stain are both kept at 1.
    Row{
        .what = "basin brush",
        .kind = Kind::Rubs,
        .stage = &L::faucetStage,
        .pick = 7,
        .next = 9,
        .taken = [](const L& l, int) -> const Sprite* { return l.brush().thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.basin().liquid[i]; },
        .targets = 4,
        .fingers = all({30, -20}),
        .moves = 245,
        .barStep = 0.1,
        .left = 1,
        .fading = [](const L& l, int i) -> const Sprite* { return l.basin().stains[i]; },
        .fadingLeft = 1,
        .lastUnlock = 7.7,
        .hint = 7.6  // working: the close-up closes at 4.1 s and the sweeper's hint starts 3.5 s later
    },
    // working: a puddle is swept while at 151 or more: from 255 it is swept
    // at 150, 255 - 150 = 105 moves of 0.45 percent (47.25 a puddle), and
    // left faintly at 149.
    Row{
        .what = "sweeper",
        .kind = Kind::Rubs,
        .stage = &L::floorStage,
        .pick = 0,
        .next = 2,
        .taken = [](const L& l, int) -> const Sprite* { return l.floor().sweeper.thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.floor().puddles[i]; },
        .targets = 2,
        .moves = 105,
        .barStep = 0.45,
        .left = 149,
        .lastUnlock = 4.1,
        .hint = 4  // working: the floor liquid's hint 4 s after the second puddle
    },
    // working: the bottle's tip is 40 left of and 90 above the finger; a
    // poured spot waits at 4 and is back at 2 after 5 s, taps free at
    // 5.1 s; after the second the stage goes to 5 at 5 s, taps free at 7.6 s.
    Row{
        .what = "floor liquid",
        .kind = Kind::Drops,
        .stage = &L::floorStage,
        .pick = 2,
        .next = 5,
        .taken = [](const L& l, int) -> const Sprite* { return l.floor().liquidBottle.thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.floor().liquid[i]; },
        .targets = 2,
        .fingers = all({40, -90}),
        .wait = 4,
        .back = 5,
        .unlock = 5.1,
        .lastUnlock = 7.6,
        .hint = 7.5  // working: the mop's hint 7.5 s after the second spot
        ,
        .cue = "Brellin_drop.mp3",
        .cueAt = 0.8  // working: the first drip, as the oil's
    },
    // working: the mop's tip is 90 below the finger; a spot from 255 is
    // mopped at 10, 245 moves of 0.2 percent (49 a spot), then 0; the puddle
    // under it, left at 149 by the sweeper, loses 1 a move and is dry (0)
    // after 149 of them.
    Row{.what = "mop",
        .kind = Kind::Rubs,
        .stage = &L::floorStage,
        .pick = 5,
        .next = 7,
        .taken = [](const L& l, int) -> const Sprite* { return l.floor().mop.thumb; },
        .target = [](const L& l, int i) -> const Sprite* { return l.floor().liquid[i]; },
        .targets = 2,
        .fingers = all({0, 90}),
        .moves = 245,
        .barStep = 0.2,
        .left = 0,
        .fading = [](const L& l, int i) -> const Sprite* { return l.floor().puddles[i]; },
        .fadingLeft = 0,
        .lastUnlock = -1},
};

TEST_F(BathroomScriptTest, EachStepTakesItsCountAndLeavesWhatItShould) {
    double nextShown = -1;  // after the last move of a step, when Next shows
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        playUntil([&row](const L& l) { return (l.*row.stage)() == row.pick; });
        const auto stage = [&] { return (level_->*row.stage)(); };

        if (row.kind == Kind::Taps) {
            for (int i = 0; i < row.targets; ++i) {
                const Sprite& target = *row.target(*level_, i);
                settle(target, false);
                const auto taken = [&] { return target.opacity() != 255 || stage() != row.pick; };
                for (int tries = 0; tries < 600 && !taken(); ++tries) {
                    if (level_->locked()) {
                        player_->wait();
                        continue;
                    }
                    if (player_->down(target.position())) player_->up();
                }
                ASSERT_TRUE(taken()) << "target " << i;
                // One tap takes every target under the finger: the step may
                // end early, once the rest were taken with this one.
                bool restTaken = i + 1 < row.targets;
                for (int j = i + 1; j < row.targets; ++j)
                    restTaken = restTaken && row.target(*level_, j)->opacity() != 255;
                if (restTaken && stage() == row.next) break;
                EXPECT_EQ(stage(), i + 1 < row.targets ? row.pick : row.next) << "after target " << i;
            }
            if (!row.loop) continue;
            const double tapped = now() - kFrame;
            double endsAt = -1, hintAt = -1;
            while (now() < tapped + std::max(row.loopEnds, row.hint) + 0.2) {
                player_->wait();
                if (endsAt < 0 && stopped(row.loop)) endsAt = now() - tapped;
                if (hintAt < 0 && level_->hand().isVisible()) hintAt = now() - tapped;
            }
            EXPECT_NEAR(endsAt, row.loopEnds, 2 * kFrame) << row.loop;
            EXPECT_NEAR(hintAt, row.hint, 2 * kFrame) << "the next hint";
            continue;
        }

        if (row.kind == Kind::Drops) {
            for (int i = 0; i < row.targets; ++i) {
                SCOPED_TRACE(i);
                const bool last = i + 1 == row.targets;
                take(*row.taken(*level_, i), row.arrives);
                ASSERT_EQ(stage(), row.pick + 1);
                const int cuesBefore = row.cue ? env_.audio().started(row.cue) : 0;
                player_->move(row.target(*level_, i)->position() + row.fingers[size_t(i)]);
                ASSERT_EQ(stage(), row.wait);
                const double dropped = now() - kFrame;
                player_->up();
                double backAt = -1, unlockedAt = -1, hintAt = -1, cueAt = -1;
                if (row.cue && env_.audio().started(row.cue) > cuesBefore) cueAt = 0;
                const double until = dropped + std::max(row.back, last ? row.lastUnlock : row.unlock) + 0.2;
                while (now() < until) {
                    player_->wait();
                    if (backAt < 0 && stage() != row.wait) backAt = now() - dropped;
                    if (unlockedAt < 0 && !level_->locked()) unlockedAt = now() - dropped;
                    if (hintAt < 0 && level_->hand().isVisible()) hintAt = now() - dropped;
                    if (row.cue && cueAt < 0 && env_.audio().started(row.cue) > cuesBefore)
                        cueAt = now() - dropped;
                }
                if (row.cue) {
                    EXPECT_NEAR(cueAt, row.cueAt, 2 * kFrame) << row.cue;
                }
                if (last) {
                    EXPECT_NEAR(hintAt, row.hint, 2 * kFrame) << "the next hint";
                }
                // The seventh thing keeps the shelf at 2: there is no way back to the pick.
                if (!(last && row.next == row.wait)) {
                    EXPECT_NEAR(backAt, row.back, 2 * kFrame);
                }
                EXPECT_NEAR(unlockedAt, last ? row.lastUnlock : row.unlock, 2 * kFrame);
                EXPECT_EQ(stage(), last ? row.next : row.pick);
            }
            continue;
        }

        const Sprite& tool = *row.taken(*level_, 0);
        take(tool);
        ASSERT_EQ(stage(), row.pick + 1);
        ASSERT_EQ(level_->bar().percentage(), 0);
        int wiggle = 0;
        const auto rub = [&](const Sprite& target, int i) {
            player_->move(target.position() + row.fingers[size_t(i)] + Vec2{float(++wiggle % 2) * 4, 0});
        };
        for (int i = 0; i < row.targets; ++i) {
            SCOPED_TRACE(i);
            const Sprite& target = *row.target(*level_, i);
            for (int m = 1; m < row.moves; ++m) rub(target, i);
            // One move short: not done yet, one step down a move, the bar one move short.
            EXPECT_EQ(stage(), row.pick + 1);
            if (row.left >= 0) {
                EXPECT_EQ(target.opacity(), 255 - (row.moves - 1));
            }
            EXPECT_NEAR(level_->bar().percentage(), (i * row.moves + row.moves - 1) * row.barStep, 0.02);
            rub(target, i);
            if (i + 1 == row.targets) continue;  // the last one: what the step's end leaves is below
            if (row.left >= 0) {
                EXPECT_EQ(target.opacity(), row.left);
            }
            if (row.fading) {
                EXPECT_EQ(row.fading(*level_, i)->opacity(), row.fadingLeft);
            }
            EXPECT_NEAR(level_->bar().percentage(), (i + 1) * row.moves * row.barStep, 0.02);
        }
        EXPECT_EQ(stage(), row.next);
        EXPECT_EQ(level_->bar().percentage(), 100);
        const double done = now() - kFrame;
        player_->up();
        double unlockedAt = level_->locked() ? -1 : 0, hintAt = -1;
        const double until = done + std::max(row.lastUnlock < 0 ? 10 : row.lastUnlock, row.hint) + 0.2;
        while (now() < until) {
            player_->wait();
            if (unlockedAt < 0 && !level_->locked()) unlockedAt = now() - done;
            if (hintAt < 0 && level_->hand().isVisible()) hintAt = now() - done;
            if (nextShown < 0 && level_->corner().next->isVisible()) nextShown = now() - done;
        }
        EXPECT_NEAR(unlockedAt, row.lastUnlock, 2 * kFrame) << "the taps free again";
        EXPECT_NEAR(hintAt, row.hint, 2 * kFrame) << "the next hint";
    }

    // working: the level end comes 2.5 s after the mop's last spot, with Next.
    EXPECT_NEAR(nextShown, 2.5, 2 * kFrame);
    // What the room shows once its close-ups have closed: clean water in the
    // tub and a clean basin.
    const auto shows = [](const Sprite& sprite, const std::string& image) {
        const std::string& name = sprite.texture()->name();
        return name.size() >= image.size() &&
               name.compare(name.size() - image.size(), image.size(), image) == 0;
    };
    EXPECT_TRUE(shows(*level_->tub().inRoomWater, "bath_tub_clean_water.png"));
    EXPECT_TRUE(shows(*level_->basin().inRoom, "basin_clean.png"));
}

// The cues that are the same in every play: the praise voices and the germs'
// sounds are drawn at random, and the background music comes and goes with
// the banner fit, so those are left out; the end of a loop is written
// "stop " and the loop's name.
std::vector<std::string> cues(engine::RecordingAudioDevice& audio) {
    static const std::vector<std::string> random{"amazing.mp3",
                                                 "awesome.mp3",
                                                 "perfect.mp3",
                                                 "fantastic.mp3",
                                                 "great.mp3",
                                                 "welldone.mp3",
                                                 "wonderful.mp3",
                                                 "you_are_very_telented.mp3",
                                                 "you_have_got_skills.mp3",
                                                 "excellent.mp3",
                                                 "germs_out_1.mp3",
                                                 "germs_out_2.mp3",
                                                 "germs_out_3.mp3",
                                                 "germs_out_4.mp3",
                                                 "bg_new_one.mp3"};
    return testplay::steadyCues(audio, random);
}

std::vector<std::string> times(int n, const std::string& cue) {
    return std::vector<std::string>(size_t(n), cue);
}

// Each area opens only once the one before is done (and its stage is 50, closed,
// until then), and the cues of every step's key moments come in their order.
TEST_F(BathroomScriptTest, AreasOpenInTurnWithTheirCues) {
    env_.audio().clear();
    for (int frames = 0; frames < 60 * 900 && !script_.finished(); ++frames) {
        script_.act(*player_);
        const L* l = BathroomScript::level();
        if (!l) continue;
        SCOPED_TRACE(script_.where());
        if (l->tubStage() != L::kClosed) {
            ASSERT_EQ(l->shelf().placedCount, 8) << "the tub before the shelf";
        }
        if (l->basinStage() != L::kClosed) {
            ASSERT_EQ(l->tubStage(), 15) << "the basin before the tub";
        }
        if (l->faucetStage() != L::kClosed) {
            ASSERT_EQ(l->basinStage(), 100) << "the faucet before the filter";
        }
        if (l->floorStage() != L::kClosed) {
            ASSERT_EQ(l->faucetStage(), 9) << "the floor before the basin";
        }
    }
    ASSERT_TRUE(script_.finished());

    std::vector<std::vector<std::string>> steps{
        // Each floor thing: taken (click), dropped on its place (pop), and as
        // it lands, 0.5 s later, the placed chime.
        times(7, "button_touch.mp3|pop_up_open.mp3|coloring_selected.mp3"),
        // The tub tap plays nothing; its close-up opens with the pop; the
        // plug's drain loops until all sound is stopped 2.2 s later; the
        // fourth germ calls the tray (panel) after 1 s.
        {"pop_up_open.mp3", "water_suck.mp3", "stop water_suck.mp3", "panel_come.mp3"},
        // Three pours, each taken (click), its cream loop from 0.3 s, stopped
        // with all sound at 2.3 s; then the liquid's tray leaves at 4 s and
        // the brush's comes at 5 s.
        times(3, "button_touch.mp3|rubbing_cream.mp3|stop rubbing_cream.mp3"),
        {"tool_fly_back.mp3", "panel_come.mp3"},
        // The brush: taken with its loop; a chime a clean spot; its loop
        // stops when the third is clean; the bar leaves at 1 s and the tray
        // at 2 s, and the tube's tray comes at 3 s.
        {"button_touch.mp3", "brush.mp3"},
        times(3, "coloring_selected.mp3"),
        {"stop brush.mp3", "tool_fly_back.mp3", "tool_fly_back.mp3", "panel_come.mp3"},
        // The tube, taken for each crack, squeezes cream on it; its tray
        // leaves at 4.2 s and the plug's comes at 5 s.
        times(2, "button_touch.mp3|cream.mp3"),
        {"tool_fly_back.mp3", "panel_come.mp3"},
        // The plug: taken, chimes in the drain; its tray leaves at 0.2 s and
        // the shower's comes at 1 s.
        {"button_touch.mp3", "coloring_selected.mp3", "tool_fly_back.mp3", "panel_come.mp3"},
        // The shower with its loop, stopped with a chime when the tub is
        // full; bar (1 s) and tray (1.5 s) leave; the close-up closes at 2.5 s.
        {"button_touch.mp3", "shower_new_1.mp3", "stop shower_new_1.mp3", "coloring_selected.mp3",
         "tool_fly_back.mp3", "tool_fly_back.mp3", "close_popup_2.mp3"},
        // The basin's close-up and the filter's open, each with its pop; the
        // sponge's tray comes 1.5 s after the filter's.
        {"pop_up_open.mp3", "pop_up_open.mp3", "panel_come.mp3"},
        // The sponge with its loop, a chime a patch, its loop stopped at the
        // third; at 1 s the bar leaves and the sponge goes home (its return
        // cue), at 2 s the tray leaves and at 3 s it brings the cotton.
        {"button_touch.mp3", "sponge.mp3"},
        times(3, "coloring_selected.mp3"),
        {"stop sponge.mp3", "tool_fly_back.mp3", "return_tool.mp3", "tool_fly_back.mp3", "panel_come.mp3"},
        // The cotton with its loop, a chime a hole, its loop stopped at the
        // fourth; bar (1 s) and tray (2 s) leave; the filter closes at 3 s.
        {"button_touch.mp3", "cotton.mp3"},
        times(4, "coloring_selected.mp3"),
        {"stop cotton.mp3", "tool_fly_back.mp3", "tool_fly_back.mp3", "close_popup_2.mp3"},
        // The faucet's head off (click), the oil's tray at 1 s; the oil
        // taken drips three times, chimes at 6.2 s, and its tray leaves at
        // 7 s; the head back on (click) chimes at 0.5 s, and the liquid's
        // tray comes at 1.2 s.
        {"button_touch.mp3", "panel_come.mp3", "button_touch.mp3"},
        times(3, "Brellin_drop.mp3"),
        {"coloring_selected.mp3", "tool_fly_back.mp3", "button_touch.mp3", "coloring_selected.mp3",
         "panel_come.mp3"},
        // Four pours into the basin as in the tub, then the trays as there.
        times(4, "button_touch.mp3|rubbing_cream.mp3|stop rubbing_cream.mp3"),
        {"tool_fly_back.mp3", "panel_come.mp3"},
        // The basin brush as the tub's, four spots; the close-up closes at
        // 4.1 s and the sweeper's tray comes 2.5 s later.
        {"button_touch.mp3", "brush.mp3"},
        times(4, "coloring_selected.mp3"),
        {"stop brush.mp3", "tool_fly_back.mp3", "tool_fly_back.mp3", "close_popup_2.mp3", "panel_come.mp3"},
        // The sweeper starts the brush loop and chimes a puddle; the sweep's
        // end does not stop it (the mop's does, below): bar (1 s) and tray
        // (2 s) leave, the floor liquid's tray comes at 3 s.
        {"button_touch.mp3", "brush.mp3", "coloring_selected.mp3", "coloring_selected.mp3",
         "tool_fly_back.mp3", "tool_fly_back.mp3", "panel_come.mp3"},
        // The floor liquid taken for each spot drips twice; its tray leaves at
        // 5.5 s and the mop's comes at 6.5 s.
        times(2, "button_touch.mp3|Brellin_drop.mp3|Brellin_drop.mp3"),
        {"tool_fly_back.mp3", "panel_come.mp3"},
        // The mop with the brush loop, a chime a spot, its loop stopped at the
        // second; bar and tray leave; the level end claps and cheers; Next
        // clicks.
        {"button_touch.mp3", "brush.mp3", "coloring_selected.mp3", "coloring_selected.mp3", "stop brush.mp3",
         "tool_fly_back.mp3", "tool_fly_back.mp3", "Claping.mp3", "cheer.mp3", "button_touch.mp3"},
    };
    std::vector<std::string> expected;
    for (const auto& step : steps) {
        for (const std::string& cues : step) {
            for (size_t from = 0;;) {
                const size_t bar = cues.find('|', from);
                expected.push_back(cues.substr(from, bar - from));
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
        }
    }
    EXPECT_EQ(cues(env_.audio()), expected);
}

}  // namespace
