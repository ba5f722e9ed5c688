// The classroom's script, pinned: the figures of every step that rubs,
// counts or fills, worked out by hand from the script's own numbers; the
// order in which its chores open; and the cues it plays, in order and on
// time, from the bin's arrival to the Next button.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/classroom_script.h"
#include "support/cue_log.h"
#include "support/game_environment.h"

namespace {

using namespace testplay;
using Step = Classroom_Cleaning::Step;
using Carried = Classroom_Cleaning::Carried;

bool toolInHand(int step) {
    switch (Step(step)) {
        case Step::Trash:
        case Step::FloorVacuuming:
        case Step::WallVacuuming:
        case Step::Dusting:
        case Step::Spraying:
        case Step::Scrubbing:
        case Step::ScrewCarry:
        case Step::Hammering:
        case Step::BatteryCarry:
        case Step::Sheets:
        case Step::PaperCarry:
        case Step::PinCarry:
            return true;
        default:
            return false;
    }
}

bool waitsForTouch(int step) {
    switch (Step(step)) {
        case Step::NozzlePick:
        case Step::MachinePick:
        case Step::DusterPick:
        case Step::SprayPick:
        case Step::SpongePick:
        case Step::FurnitureTap:
        case Step::LoosePartTap:
        case Step::ScrewPick:
        case Step::HammerPick:
        case Step::ClockTap:
        case Step::BatteryPick:
        case Step::NoticeBoardTap:
        case Step::PaperPick:
        case Step::PinPick:
        case Step::Finished:
            return true;
        default:
            return false;
    }
}

const std::set<std::string> kPraise{"amezing123k.mp3",   "awesome123k.mp3",   "beautyful123k.mp3",
                                    "wonderful123k.mp3", "fantastic123k.mp3", "great123k.mp3",
                                    "perfect123k.mp3",   "well_done123k.mp3"};

class ClassroomScriptTest : public ::testing::Test {
protected:
    ClassroomScriptTest() {
        LEVELNO = 2;
        openLevel(2);
        level_ = ClassroomScript::level();
        player_ = std::make_unique<TouchPlayer>(*level_, TouchPlayer::Options{});
    }

    // The script plays on until the level is at `step`; a level that never
    // gets there fails, it does not hang.
    void playUntil(Step step) {
        engine::SceneManager& scenes = engine::SceneManager::instance();
        const double limit = scenes.time() + 400;
        while (level_->step() != step && scenes.time() < limit) script_.act(*player_);
        if (player_->isDown() && level_->step() == step) player_->up();
        ASSERT_EQ(int(level_->step()), int(step)) << "the level never reached this step";
    }

    GameEnvironment env_{{.assetFolder = TAVRELO_ASSET_DIR}};
    Classroom_Cleaning* level_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    ClassroomScript script_{ScriptOptions{}};
};

// --- the figures -------------------------------------------------------------

// One rubbing step: its tool, where the finger takes it for the n-th time,
// the bar it fills and what its numbers come to. A move is effective when
// it fills the bar.
struct Rub {
    const char* what;
    Step pick;
    Step work;
    Step done;
    std::function<const engine::Sprite&(const Classroom_Cleaning&)> tool;
    // The dirt still to rub, first first; the finger goes over it.
    std::function<const engine::Sprite*(const Classroom_Cleaning&)> dirt;
    Vec2 tipFromFinger;  // where the tool works, from the finger
    int bar;
    int effective;                                          // effective moves from the pick to the completion
    double oneShort;                                        // the bar after one effective move fewer
    int at;                                                 // after this many effective moves ...
    double value;                                           // ... the bar is at this
    std::function<bool(const Classroom_Cleaning&)> leaves;  // what the completion leaves
    // Whether the first piece of dirt is done: not one move before `at`,
    // and from `at` on.
    std::function<bool(const Classroom_Cleaning&)> firstDone = {};
};

template <std::size_t N>
const engine::Sprite* firstAbove(const std::array<engine::Sprite*, N>& dirt, int opacity) {
    for (const engine::Sprite* d : dirt) {
        if (d->opacity() > opacity && d->position().x < 1500) return d;
    }
    return nullptr;
}

const std::array kRubs{
    // working: each rub takes 6.5 off the spot, truncated, so 7: a spot at
    // 255 is at 255 - 7 x 36 = 3, 5 or less, after 36 rubs. The bar gains
    // 0.75 a rub: 36 rubs make 27, 133 make 99.75 and the 134th 100.5, kept
    // at 100, which completes the step and is set to 99. Four spots could
    // take 144 rubs; the bar is full first.
    Rub{"the nozzle on the floor dust",
        Step::NozzlePick,
        Step::FloorVacuuming,
        Step::MachinePick,
        [](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.dust().nozzle; },
        [](const Classroom_Cleaning& c) { return firstAbove(c.dust().floorSpots, 6); },
        {125, -5},
        0,
        134,
        99.75,
        36,
        27,
        [](const Classroom_Cleaning& c) {
            return std::all_of(c.dust().floorSpots.begin(), c.dust().floorSpots.end(),
                               [](const engine::Sprite* s) { return s->opacity() == 6; });
        },
        [](const Classroom_Cleaning& c) { return c.dust().floorSpots[0]->opacity() == 6; }},
    // working: 8.92 off a rub, truncated, so 9: 255 - 9 x 28 = 3 after 28
    // rubs. 0.55 a rub: 28 rubs make 15.4, 181 make 99.55 and the 182nd
    // 100.1, kept at 100: done, set to 99. Seven spots could take 196.
    Rub{"the machine on the wall dust",
        Step::MachinePick,
        Step::WallVacuuming,
        Step::DustDone,
        [](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.dust().machineFrames[0]; },
        [](const Classroom_Cleaning& c) { return firstAbove(c.dust().wallSpots, 6); },
        {-90, 55},
        1,
        182,
        99.55,
        28,
        15.4,
        [](const Classroom_Cleaning& c) {
            return std::all_of(c.dust().wallSpots.begin(), c.dust().wallSpots.end(),
                               [](const engine::Sprite* s) { return s->opacity() == 6; });
        },
        [](const Classroom_Cleaning& c) { return c.dust().wallSpots[0]->opacity() == 6; }},
    // working: 1 off the chalk and 0.5 on the bar a rub, while the chalk is
    // at 11 or more: 200 rubs fill the bar (199 make 99.5) with the chalk at
    // 255 - 200 = 55, which the completion clears to 0.
    Rub{"the duster on the chalk",
        Step::DusterPick,
        Step::Dusting,
        Step::SprayPick,
        [](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.board().duster; },
        [](const Classroom_Cleaning& c) { return c.board().chalk; },
        {20, 0},
        2,
        200,
        99.5,
        100,
        50,
        [](const Classroom_Cleaning& c) { return c.board().chalk->opacity() == 0; }},
    // working: 3.83 on each drop of a stain, truncated, so 3, while its first
    // drop is at 249 or less: 0, 3, ... 249 after 83 sprays, 252 after the
    // 84th, and 251 or more is full. 0.5 on the bar a spray: 84 sprays make
    // 42, 199 make 99.5, the 200th 100: done. Three stains could take 252.
    Rub{"the spray on the stains",
        Step::SprayPick,
        Step::Spraying,
        Step::SpongePick,
        [](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.board().spray; },
        [](const Classroom_Cleaning& c) -> const engine::Sprite* {
            const auto& b = c.board();
            for (int s : {0, 1, 2}) {
                if (b.drops[std::size_t(s == 0 ? 0 : s == 1 ? 3 : 4)]->opacity() < 251)
                    return b.stains[std::size_t(s)];
            }
            return nullptr;
        },
        {40, 100},
        3,
        200,
        99.5,
        84,
        42,
        [](const Classroom_Cleaning& c) {
            return std::all_of(c.board().drops.begin(), c.board().drops.end(),
                               [](const engine::Sprite* d) { return d->opacity() == 255; });
        },
        [](const Classroom_Cleaning& c) { return c.board().drops[0]->opacity() == 255; }},
    // working: 1 off a stain a rub while it is at 21 or more, so 255 - 20 =
    // 235 rubs a stain, 705 for the three; 100 / 705 on the bar a rub: 235
    // rubs make 33.333, 704 make 99.858 and the 705th 100: done, set to 99.
    Rub{"the sponge on the stains",
        Step::SpongePick,
        Step::Scrubbing,
        Step::BoardDone,
        [](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.board().sponge; },
        [](const Classroom_Cleaning& c) { return firstAbove(c.board().stains, 20); },
        {0, 0},
        4,
        705,
        99.858,
        235,
        33.333,
        [](const Classroom_Cleaning& c) {
            return std::all_of(c.board().drops.begin(), c.board().drops.end(),
                               [](const engine::Sprite* d) { return d->opacity() == 0; });
        },
        [](const Classroom_Cleaning& c) { return c.board().stains[0]->opacity() <= 20; }},
};

// Each rubbing tool's working box, placed from the finger by the row's
// offset, and its work loop: sounding from the pick on, or paused at the
// pick and sounding from the first rub (the duster and the sponge).
struct WorkingTip {
    std::function<const engine::Sprite&(const Classroom_Cleaning&)> box;
    const char* loop;
    bool silentTillTheFirstRub;
};

const std::array<WorkingTip, kRubs.size()> kTips{
    WorkingTip{[](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.dust().nozzleMarker; },
               "vacuum_clean_workingk.mp3", false},
    WorkingTip{[](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.dust().machineMarker; },
               "P031_wash_machinek.mp3", false},
    WorkingTip{[](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.board().dusterInHand; },
               "Rubber_Squezk.mp3", true},
    WorkingTip{[](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.board().sprayMarker; },
               "cleaningSprayk.mp3", false},
    WorkingTip{[](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.board().sponge; },
               "ointment_rubbingk.mp3", true},
};

// What the audio device was asked to do with the last voice of `file`
// since it started.
std::vector<engine::RecordingAudioDevice::Kind> voiceCalls(engine::RecordingAudioDevice& audio,
                                                           const std::string& file) {
    const auto calls = audio.calls();
    std::vector<engine::RecordingAudioDevice::Kind> kinds;
    engine::AudioId id = engine::kInvalidAudioId;
    for (const auto& call : calls) {
        if (call.kind == engine::RecordingAudioDevice::Kind::Start && call.name == file) {
            id = call.id;
            kinds.clear();
        } else if (id != engine::kInvalidAudioId && call.id == id) {
            kinds.push_back(call.kind);
        }
    }
    return kinds;
}

// Where the finger takes the sponge, which works with its own box (hanging
// up and to the right of the finger), so that the box just reaches into
// `stain` and into no other stain with dirt left.
Vec2 spongeOnlyOver(const Classroom_Cleaning& c, const engine::Sprite& stain) {
    const engine::Sprite& sponge = *c.board().sponge;
    const engine::Rect box = sponge.boundingBox();
    const Vec2 fromFinger = box.origin - sponge.position();  // the box's corner, from the finger
    const engine::Rect target = stain.boundingBox();
    constexpr float kInto = 4;
    const std::array corners{
        Vec2{target.minX() - box.size.width + kInto, target.midY() - box.size.height / 2},  // left of it
        Vec2{target.maxX() - kInto, target.midY() - box.size.height / 2},                   // right of it
        Vec2{target.midX() - box.size.width / 2, target.maxY() - kInto},                    // above it
        Vec2{target.midX() - box.size.width / 2, target.minY() - box.size.height + kInto},  // below it
    };
    for (const Vec2 corner : corners) {
        const engine::Rect at{corner, box.size};
        const bool alone =
            std::none_of(c.board().stains.begin(), c.board().stains.end(), [&](const engine::Sprite* s) {
                return s != &stain && s->opacity() > 20 && s->boundingBox().intersectsRect(at);
            });
        if (alone) return corner - fromFinger;
    }
    return target.center() - fromFinger - Vec2{box.size.width / 2, box.size.height / 2};
}

TEST_F(ClassroomScriptTest, EachRubbingStepTakesItsNumberOfRubs) {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    for (std::size_t index = 0; index < kRubs.size(); ++index) {
        const Rub& row = kRubs[index];
        const WorkingTip& tip = kTips[index];
        SCOPED_TRACE(row.what);
        bool picked = false;
        playUntil(row.pick);
        const engine::ProgressBar& bar = *level_->frame().bars[std::size_t(row.bar)];
        std::vector<double> figures;
        double last = bar.percentage();
        const double limit = scenes.time() + 120;
        int turn = 0;
        while (level_->step() != row.done && scenes.time() < limit) {
            if (level_->step() == row.pick && !player_->isDown()) {
                const engine::Sprite& tool = row.tool(*level_);
                // Taken once it is at rest.
                if (tool.numberOfRunningActions() > 0) {
                    player_->wait();
                    continue;
                }
                const std::optional<Vec2> point = player_->pickPoint(tool);
                ASSERT_TRUE(point);
                player_->down(*point);
            } else if (level_->step() == row.work) {
                const engine::Sprite* dirt = row.dirt(*level_);
                ASSERT_NE(dirt, nullptr) << "nothing left to rub and the step goes on";
                Vec2 finger = row.bar == 4 ? spongeOnlyOver(*level_, *dirt)
                                           : dirt->boundingBox().center() - row.tipFromFinger;
                finger.x += float(turn++ % 2);
                if (!picked) {
                    picked = true;
                    using Kind = engine::RecordingAudioDevice::Kind;
                    const auto loop = voiceCalls(env_.audio(), tip.loop);
                    EXPECT_EQ(!loop.empty() && loop.front() == Kind::Pause, tip.silentTillTheFirstRub)
                        << tip.loop << " at the pick";
                }
                player_->move(finger);
                if (level_->step() == row.work) {
                    const Vec2 at = tip.box(*level_).position();
                    EXPECT_NEAR(at.x, player_->finger().x + row.tipFromFinger.x, 1e-3);
                    EXPECT_NEAR(at.y, player_->finger().y + row.tipFromFinger.y, 1e-3);
                }
            } else {
                player_->wait();
            }
            const double now = bar.percentage();
            if (now > last + 1e-9 || (level_->step() == row.done && now != last)) {
                figures.push_back(now);
                if (row.firstDone && level_->step() == row.work) {
                    EXPECT_EQ(row.firstDone(*level_), int(figures.size()) >= row.at)
                        << "after " << figures.size() << " effective moves";
                }
            }
            last = now;
        }
        player_->up();
        ASSERT_EQ(int(level_->step()), int(row.done));
        ASSERT_EQ(int(figures.size()), row.effective);
        EXPECT_NEAR(figures[std::size_t(row.effective) - 2], row.oneShort, 1e-3);
        EXPECT_EQ(figures.back(), 99) << "a full bar is set to 99 the moment it completes";
        EXPECT_NEAR(figures[std::size_t(row.at) - 1], row.value, 1e-3);
        EXPECT_TRUE(row.leaves(*level_));
    }
}

// A carried thing stays under the finger where the child took it: from the
// first move on it keeps the offset from the finger it had at the pick, and
// the box tested for its drop is the thing itself. Each used to hang from the
// finger by its anchor, so it jumped at the first move: the screw taken by its
// head about 110 up to its bottom-right corner, the pin to its top-left
// corner, the paper to its middle, a piece of trash or an old sheet to the
// middle of its right edge. A tool keeps its own rule: the hammer strikes 90
// above the finger. The battery in hand is 1.1 times its size.
TEST_F(ClassroomScriptTest, EachCarriedThingStaysUnderTheFingerWhereItWasTaken) {
    using Pick = std::function<const engine::Sprite&(const Classroom_Cleaning&)>;
    struct Carry {
        Step pick, work;
        Pick thing, box;
        bool keepsGrip;     // a carried thing; else a tool placed from the finger
        Vec2 fromFinger{};  // a tool's offset
        float scale = 1;
    };
    const Pick piece = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.trash().pieces[2];
    };
    const Pick screw = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.furniture().screw;
    };
    const Pick hammer = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.furniture().hammer;
    };
    const Pick marker = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.furniture().hammerMarker;
    };
    const Pick battery = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.clock().battery;
    };
    const Pick inHand = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.clock().batteryInHand;
    };
    const Pick sheet = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.notices().sheets[1];
    };
    const Pick paper = [](const Classroom_Cleaning& c) -> const engine::Sprite& {
        return *c.notices().paper;
    };
    const Pick pin = [](const Classroom_Cleaning& c) -> const engine::Sprite& { return *c.notices().pin; };
    const std::array rows{
        Carry{Step::Trash, Step::Trash, piece, piece, true},
        Carry{Step::ScrewPick, Step::ScrewCarry, screw, screw, true},
        Carry{Step::HammerPick, Step::Hammering, hammer, marker, false, {0, 90}},
        Carry{Step::BatteryPick, Step::BatteryCarry, battery, inHand, true, {}, 1.1f},
        Carry{Step::Sheets, Step::Sheets, sheet, sheet, true},
        Carry{Step::PaperPick, Step::PaperCarry, paper, paper, true},
        Carry{Step::PinPick, Step::PinCarry, pin, pin, true},
    };
    // Far from every place a carried thing goes.
    const Vec2 away{150, 560};
    for (const Carry& row : rows) {
        SCOPED_TRACE(int(row.pick));
        playUntil(row.pick);
        const engine::Sprite& thing = row.thing(*level_);
        // Wait for it to come to rest (a piece of trash pulses for ever).
        for (int frames = 0; frames < 300 && thing.numberOfRunningActions() > 0 && row.pick != Step::Trash;
             ++frames)
            player_->wait();
        // Pressed low and right of its middle, where no anchor of theirs is.
        const engine::Rect box0 = thing.boundingBox();
        const Vec2 press{box0.origin.x + box0.size.width * 0.7f, box0.origin.y + box0.size.height * 0.3f};
        ASSERT_TRUE(player_->down(press));
        ASSERT_EQ(int(level_->step()), int(row.work));
        const engine::Sprite& box = row.box(*level_);
        const Vec2 taken = box.position();
        player_->move(away);
        ASSERT_EQ(int(level_->step()), int(row.work));
        const Vec2 expected = row.keepsGrip ? away + (taken - press) : away + row.fromFinger;
        EXPECT_NEAR(box.position().x, expected.x, 1e-3);
        EXPECT_NEAR(box.position().y, expected.y, 1e-3);
        EXPECT_FLOAT_EQ(box.scaleX(), row.scale);
        player_->up();
        ASSERT_EQ(int(level_->step()), int(row.pick));
    }
}

// --- the order ---------------------------------------------------------------

// What the classroom waits for at a step where it waits for a touch.
bool isDue(const Classroom_Cleaning& c, const engine::Sprite& thing) {
    const auto among = [&](const auto& things, const auto& flags) {
        for (std::size_t k = 0; k < things.size(); ++k) {
            if (things[k] == &thing && flags[k] == Carried::InPlace) return true;
        }
        return false;
    };
    switch (c.step()) {
        case Step::Trash:
            return among(c.trash().pieces, c.trash().flags);
        case Step::NozzlePick:
            return &thing == c.dust().nozzle;
        case Step::MachinePick:
            return &thing == c.dust().machineFrames[0];
        case Step::DusterPick:
            return &thing == c.board().duster;
        case Step::SprayPick:
            return &thing == c.board().spray;
        case Step::SpongePick:
            return &thing == c.board().sponge;
        case Step::FurnitureTap:
            return &thing == c.furniture().tapBox;
        case Step::ScrewPick:
            return &thing == c.furniture().screw;
        case Step::HammerPick:
            return &thing == c.furniture().hammer;
        case Step::ClockTap:
            return &thing == c.clock().tapArea;
        case Step::BatteryPick:
            return &thing == c.clock().battery;
        case Step::NoticeBoardTap:
            return &thing == c.notices().oldBoard;
        case Step::Sheets:
            return among(c.notices().sheets, c.notices().flags);
        case Step::PaperPick:
            return &thing == c.notices().paper;
        case Step::PinPick:
            return &thing == c.notices().pin;
        default:
            return false;
    }
}

std::vector<const engine::Sprite*> everythingToTouch(const Classroom_Cleaning& c) {
    std::vector<const engine::Sprite*> things{
        c.dust().nozzle,   c.dust().machineFrames[0], c.board().duster,     c.board().spray,
        c.board().sponge,  c.furniture().tapBox,      c.furniture().screw,  c.furniture().hammer,
        c.clock().tapArea, c.clock().battery,         c.notices().oldBoard, c.notices().paper,
        c.notices().pin};
    for (const engine::Sprite* piece : c.trash().pieces) things.push_back(piece);
    for (const engine::Sprite* sheet : c.notices().sheets) things.push_back(sheet);
    return things;
}

// At every step that waits for a touch, a tap on anything but what is due
// there does nothing: a tool of a later chore, one of an earlier, the clock
// or the notice board before their turn. The script then does what is due,
// and the level goes on.
TEST_F(ClassroomScriptTest, NothingButWhatIsDueCanBeStarted) {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    const engine::Rect frame{{0, 0}, {1024, 640}};  // below the corner buttons
    std::set<int> tried;
    const double limit = scenes.time() + 600;
    while (!script_.finished() && scenes.time() < limit) {
        Classroom_Cleaning* c = ClassroomScript::level();
        const bool waiting =
            c && (waitsForTouch(int(c->step())) || c->step() == Step::Trash || c->step() == Step::Sheets);
        if (waiting && c->step() != Step::Finished && c->step() != Step::LoosePartTap && !player_->isDown() &&
            tried.insert(int(c->step())).second) {
            const Step at = c->step();
            // Once the hint shows what is due, when all has come to rest.
            for (int frames = 0; frames < 300 && c->step() == at && !c->frame().hintHand->isVisible();
                 ++frames)
                player_->wait();
            player_->wait(70);
            std::vector<engine::Rect> dueBoxes;
            for (const engine::Sprite* thing : everythingToTouch(*c)) {
                if (isDue(*c, *thing)) dueBoxes.push_back(thing->boundingBox());
            }
            for (const engine::Sprite* thing : everythingToTouch(*c)) {
                const Vec2 centre = thing->boundingBox().center();
                const bool onDue =
                    std::any_of(dueBoxes.begin(), dueBoxes.end(),
                                [&](const engine::Rect& box) { return box.containsPoint(centre); });
                if (isDue(*c, *thing) || onDue || !frame.containsPoint(centre)) continue;
                if (!player_->down(centre)) continue;
                player_->up();
                EXPECT_EQ(int(c->step()), int(at)) << "a tap at (" << centre.x << ", " << centre.y << ")";
                if (c->step() != at) return;
            }
        }
        script_.act(*player_);
    }
    EXPECT_TRUE(script_.finished());
    // Every step that waits for a touch was tried, but the loose part's
    // (in the close-up) and Next's.
    EXPECT_EQ(tried.size(), 15u);
}

// --- the Next button ---------------------------------------------------------

// Before the finale a tap where the Next button will stand does nothing;
// once it has come in, its tap stops every sound, clicks, hides the button,
// adds one to LEVELNO and opens the between-levels screen; a second tap in
// the same frame finds it hidden and adds nothing.
TEST_F(ClassroomScriptTest, NextTakesTheChildOnOnceAndOnlyAfterTheFinale) {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    const engine::Sprite& next = *level_->frame().nextButton;
    // Where it stands once in: (859.92, 644.40 - 130).
    const Vec2 nextPlace{859.92f, 514.40f};
    player_->wait(70);
    ASSERT_TRUE(player_->down(nextPlace));
    player_->up();
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(int(level_->step()), int(Step::Trash));

    playUntil(Step::Finished);
    // It comes in 3 s after the pin is in, in 1 s.
    player_->wait(60 * 2 + 50);
    ASSERT_TRUE(player_->down(nextPlace));
    player_->up();
    EXPECT_EQ(LEVELNO, 2) << "still on its way in";
    player_->wait(60);
    ASSERT_TRUE(next.isVisible());
    const std::size_t before = env_.audio().calls().size();
    const std::optional<Vec2> point = player_->pickPoint(next);
    ASSERT_TRUE(point);
    const Vec2 pixel = *player_->toWindow(*point);
    scenes.input().touchDown(0, pixel);
    scenes.input().touchUp(0, pixel);
    scenes.input().touchDown(0, pixel);
    scenes.input().touchUp(0, pixel);
    EXPECT_EQ(LEVELNO, 3);
    EXPECT_FALSE(next.isVisible());
    // Every sound stopped, then the click.
    const auto calls = env_.audio().calls();
    std::vector<std::string> heard;
    for (std::size_t i = before; i < calls.size(); ++i) {
        if (calls[i].kind == engine::RecordingAudioDevice::Kind::Start) heard.push_back(calls[i].name);
    }
    EXPECT_EQ(heard, std::vector<std::string>{"button_touch123k.mp3"});
    EXPECT_TRUE(std::any_of(calls.begin() + std::ptrdiff_t(before), calls.end(), [](const auto& call) {
        return call.kind == engine::RecordingAudioDevice::Kind::Stop && call.sounding;
    }));
    scenes.stepFrame();
    EXPECT_EQ(ClassroomScript::level(), nullptr);
    EXPECT_NE(runningLevel<loading_screen_complete>(), nullptr);
}

// --- the cues ----------------------------------------------------------------

// Every cue of the classroom, in order, by the step it belongs to and its
// time from that step's start, as the script lays them down; and how long
// each step lasts that the level leaves by itself. The script played through
// once, letting go of nothing; "~" marks what the child's pace decides.
const std::vector<std::string> kCues{
    // the trash: the arrival cue at 0.1 s; each piece picked with a click, thrown at 0.5 s, in the bin at 1 s
    // with the bin's burst and, 0.25 s on, the praise (pieces binned close together share one of each); as it
    // lands, the hint comes back on the next piece
    "step 0",
    "~ tool_aayuk.mp3",
    "~ hint",
    "~ button_touch123k.mp3",
    "~ throwk.mp3",
    "~ metaldropk.mp3",
    "~ particles_soundk.mp3",
    "~ hint",
    "~ praise",
    "~ button_touch123k.mp3",
    "~ throwk.mp3",
    "~ metaldropk.mp3",
    "~ particles_soundk.mp3",
    "~ hint",
    "~ praise",
    "~ button_touch123k.mp3",
    "~ throwk.mp3",
    "~ metaldropk.mp3",
    "~ particles_soundk.mp3",
    "~ hint",
    "~ praise",
    "~ button_touch123k.mp3",
    "~ throwk.mp3",
    "~ metaldropk.mp3",
    "~ particles_soundk.mp3",
    "~ hint",
    "~ praise",
    "~ button_touch123k.mp3",
    "~ throwk.mp3",
    "~ metaldropk.mp3",
    "~ particles_soundk.mp3",
    "~ hint",
    "~ praise",
    "~ button_touch123k.mp3",
    "~ throwk.mp3",
    "~ metaldropk.mp3",
    "~ particles_soundk.mp3",
    "~ hint",
    "~ praise",
    "~ button_touch123k.mp3",
    "~ throwk.mp3",
    "~ metaldropk.mp3",
    "~ particles_soundk.mp3",
    "~ hint",
    "~ praise",
    "~ button_touch123k.mp3",
    // the eighth piece: the bin leaves, the nozzle comes; praise at 1.25 s, departure cue at 2 s, arrival cue
    // at 3 s
    "step 1",
    "+0.5 throwk.mp3",
    "+1.0 metaldropk.mp3",
    "+1.0 particles_soundk.mp3",
    "+1.2 praise",
    "+2.0 Pachhu_gayuk.mp3",
    "+2.9 hint",
    "+3.0 tool_aayuk.mp3",
    // the nozzle hums from its pick; each floor spot done: burst cue and praise
    "step 2",
    "~ vacuum_clean_workingk.mp3",
    "~ button_touch123k.mp3",
    "~ particles_soundk.mp3",
    "~ praise",
    "~ particles_soundk.mp3",
    "~ praise",
    "~ particles_soundk.mp3",
    "~ praise",
    // the floor done: the hum stops; at 1 s the claps and the burst, praise, departure cue at 2 s; the
    // machine's arrival cue at 3 s falls after its pick
    "step 3",
    "+0.0 stop vacuum_clean_workingk.mp3",
    "+1.0 Clapingk.mp3",
    "+1.0 particles_soundk.mp3",
    "+1.2 praise",
    "+2.0 Pachhu_gayuk.mp3",
    "+2.5 hint",
    // the machine: its loop, the click, its button; each wall spot done
    "step 4",
    "~ P031_wash_machinek.mp3",
    "~ button_touch123k.mp3",
    "~ machine_buttonk.mp3",
    "~ tool_aayuk.mp3",
    "~ particles_soundk.mp3",
    "~ praise",
    "~ particles_soundk.mp3",
    "~ praise",
    "~ particles_soundk.mp3",
    "~ praise",
    "~ particles_soundk.mp3",
    "~ praise",
    "~ particles_soundk.mp3",
    "~ praise",
    "~ particles_soundk.mp3",
    "~ praise",
    // the wall done: the loop stops; the end burst at 0.5 s, praise, the duster's step at 1.5 s with the
    // departure cue
    "step 5",
    "+0.0 stop P031_wash_machinek.mp3",
    "+0.5 particles_soundk.mp3",
    "+0.7 praise",
    "+1.4 hint",
    "step 6 +1.5",
    "+0.0 Pachhu_gayuk.mp3",
    // the duster: its loop, silent till the first rub, and the click
    "step 7",
    "~ Rubber_Squezk.mp3",
    "~ button_touch123k.mp3",
    // the chalk gone: burst at 1 s, praise, departure cue at 2 s; the spray's hint as the bottle comes to
    // rest, 2 s waiting and 1 s flying in
    "step 8",
    "+0.0 stop Rubber_Squezk.mp3",
    "+1.0 particles_soundk.mp3",
    "+1.2 praise",
    "+2.0 Pachhu_gayuk.mp3",
    "+3.0 hint",
    // the spray: its loop from the pick, the click
    "step 9",
    "~ cleaningSprayk.mp3",
    "~ button_touch123k.mp3",
    // the stains sprayed: praise at 1.25 s, departure cue at 2 s, arrival cue at 3 s, and the sponge's
    // hint as it comes to rest then
    "step 10",
    "+0.0 stop cleaningSprayk.mp3",
    "+1.2 praise",
    "+2.0 Pachhu_gayuk.mp3",
    "+3.0 tool_aayuk.mp3",
    "+3.0 hint",
    // the sponge
    "step 11",
    "~ ointment_rubbingk.mp3",
    "~ button_touch123k.mp3",
    // the board clean: claps and burst at 1 s, praise; step 13 at 2 s, then the departure cue
    "step 12",
    "+0.0 stop ointment_rubbingk.mp3",
    "+1.0 Clapingk.mp3",
    "+1.0 particles_soundk.mp3",
    "+1.2 praise",
    "+1.9 hint",
    "step 13 +2.0",
    "+0.0 Pachhu_gayuk.mp3",
    // the desk: its tap; the close-up opens and the loose part can be tapped at 1 s; its hint once the
    // close-up is open, at 2 s
    "step 14",
    "+0.0 button_touch_Woodk.mp3",
    "+0.0 tool_aayuk.mp3",
    "step 15 +1.0",
    "+1.0 hint",
    // the loose part lifted; praise at 1.25 s and the screw's arrival cue at 2 s
    "step 16",
    "+0.0 button_touch123k.mp3",
    "+1.3 praise",
    "+1.9 hint",
    "+2.0 tool_aayuk.mp3",
    "step 17",
    "~ button_touch123k.mp3",
    // the screw thrown into the ring at 0.5 s; praise, the hammer's arrival cue
    "step 18",
    "+0.5 throwk.mp3",
    "+1.2 praise",
    "+2.0 tool_aayuk.mp3",
    "+2.5 hint",
    "step 19",
    "~ button_touch123k.mp3",
    // three blows at 2, 3 and 4 s; the burst at 5 s, praise; the clock's step at 6 s
    "step 20",
    "+2.0 ice_hammerk.mp3",
    "+3.0 ice_hammerk.mp3",
    "+4.0 ice_hammerk.mp3",
    "+5.0 particles_soundk.mp3",
    "+5.2 praise",
    "+5.9 hint",
    "step 21 +6.0",
    // the clock's tap
    "step 22",
    "+0.0 button_touch_Woodk.mp3",
    "+0.0 tool_aayuk.mp3",
    "+2.0 hint",
    "step 23",
    "~ button_touch123k.mp3",
    // the battery in: the snap at 1.3 s, the burst at 1.5 s, praise; the board's step at 3.6 s
    "step 24",
    "+1.3 button_touch_Woodk.mp3",
    "+1.5 particles_soundk.mp3",
    "+1.7 praise",
    "+3.5 hint",
    "step 25 +3.6",
    // the notice board's tap; the sheets can be taken at 2 s
    "step 26",
    "+0.0 button_touch_Woodk.mp3",
    "+0.0 tool_aayuk.mp3",
    "step 27 +2.0",
    "~ hint",
    "~ button_touch123k.mp3",
    "~ button_touch123k.mp3",
    "~ button_touch123k.mp3",
    "~ button_touch123k.mp3",
    // the four sheets binned close together: one throw, one recycle cue; praise at 2.25 s
    "step 28",
    "+0.5 throwk.mp3",
    "+1.0 paper_recycle-01k.mp3",
    "+2.2 praise",
    "+3.0 hint",
    "step 29",
    "~ button_touch123k.mp3",
    // the paper up: praise at 1.25 s
    "step 30",
    "+1.2 praise",
    "+2.0 hint",
    "step 31",
    "~ button_touch123k.mp3",
    // the pin in: the finale at 3 s, cheer and praise; then Next stops every sound and clicks
    "step 32",
    "+3.0 particles_soundk.mp3",
    "+3.0 cheerk.mp3",
    "+3.2 praise",
    "~ stop cheerk.mp3",
    "~ button_touch123k.mp3",
};

TEST(ClassroomCues, EveryCueInOrderAndOnTime) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 2;
    openLevel(2);
    ClassroomScript script{ScriptOptions{}};
    TouchPlayer player(*ClassroomScript::level(), TouchPlayer::Options{});
    CueLog log(env.audio(),
               {.praise = kPraise, .childPaced = toolInHand, .waitsForTouch = waitsForTouch, .hintHand = [] {
                    const auto* level = ClassroomScript::level();
                    return level ? level->frame().hintHand : nullptr;
                }});
    ASSERT_TRUE(log.playThrough(script, player, 600));
    std::vector<std::string> heard = log.lines();
    // The last are the Next button's: every sound stopped, and the click,
    // when the child taps it.
    ASSERT_FALSE(heard.empty());
    auto line = heard.rbegin();
    if (line->ends_with(" button_touch123k.mp3")) {
        *line = "~ button_touch123k.mp3";
        for (++line; line != heard.rend() && line->find(" stop ") != std::string::npos; ++line) {
            *line = "~" + line->substr(line->find(' '));
        }
    }
    // TAVRELO_PRINT_CUES=1 prints what was heard, as the list is written.
    if (std::getenv("TAVRELO_PRINT_CUES")) {
        for (const std::string& line : heard) std::printf("        \"%s\",\n", line.c_str());
    }
    EXPECT_EQ(cueDifference(kCues, heard), "");
}

// Each thrown thing's arc, as it flies into its bin: how high it rises
// above the straight way from where it was let go to where it lands, and
// where it lands.
TEST_F(ClassroomScriptTest, EachThrownThingArcsIntoItsBin) {
    struct Flight {
        double from = -1;
        std::vector<std::pair<double, Vec2>> way;  // time since the throw, place
    };
    std::array<Flight, 8> pieces;
    std::array<Flight, 4> sheets;
    const auto follow = [](auto& flights, const auto& flags, const auto& sprites, double now) {
        for (std::size_t k = 0; k < flights.size(); ++k) {
            Flight& flight = flights[k];
            if (flight.from < 0 && int(flags[k]) >= int(Carried::Binned)) flight.from = now;
            if (flight.from >= 0 && now - flight.from <= 1.2)
                flight.way.push_back({now - flight.from, sprites[k]->position()});
        }
    };
    engine::SceneManager& scenes = engine::SceneManager::instance();
    const double start = scenes.time();
    while (level_->step() != Step::Finished && scenes.time() < start + 400) {
        // The place the thing was let go from is its place in the frame before.
        follow(pieces, level_->trash().flags, level_->trash().pieces, scenes.time());
        follow(sheets, level_->notices().flags, level_->notices().sheets, scenes.time());
        script_.act(*player_);
    }
    // working: each flight is one jump of height 250 in 1 s: on top of its straight way it
    // rises 250 x 4t(1 - t), whose second difference over a frame of 1/60 s is -8 x 250 / 3600
    // wherever the thing is; trash pieces 1 to 7 land at (148.90, 109.20), piece 8 at (168.90,
    // 109.20); the old sheets at (340.55, 14.80).
    const auto check = [](const char* what, const std::vector<Flight>& flights, auto landing) {
        for (std::size_t k = 0; k < flights.size(); ++k) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(k + 1));
            const Flight& flight = flights[k];
            ASSERT_GE(flight.way.size(), 40u);
            const Vec2 to = landing(k);
            const auto landed = std::find_if(flight.way.begin(), flight.way.end(),
                                             [](const auto& at) { return at.first >= 1.0; });
            ASSERT_NE(landed, flight.way.end());
            // Half a unit: the last thing binned starts on its way out with the bin as it lands.
            EXPECT_NEAR(landed->second.x, to.x, 0.5f);
            EXPECT_NEAR(landed->second.y, to.y, 0.5f);
            // The height, from the bend of the way in the middle of the flight.
            double bend = 0;
            int samples = 0;
            for (std::size_t n = 1; n + 1 < flight.way.size(); ++n) {
                if (flight.way[n].first < 0.2 || flight.way[n].first > 0.8) continue;
                bend +=
                    flight.way[n + 1].second.y - 2.0 * flight.way[n].second.y + flight.way[n - 1].second.y;
                ++samples;
            }
            ASSERT_GT(samples, 0);
            EXPECT_NEAR(-bend / samples * 3600 / 8, 250, 2);
        }
    };
    check("trash piece", std::vector<Flight>(pieces.begin(), pieces.end()), [](std::size_t k) {
        return k == 7 ? Vec2{168.90f, 109.20f} : Vec2{148.90f, 109.20f};
    });
    check("old sheet", std::vector<Flight>(sheets.begin(), sheets.end()), [](std::size_t) {
        return Vec2{340.55f, 14.80f};
    });
}

}  // namespace
