// The classroom aimed at as a child aims: where the hint hand first rests,
// its fingertip is on the thing it asks the child to take.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/string_format.h"
#include "engine/texture_cache.h"
#include "shell/game_state.h"
#include "support/classroom_script.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/hint_copy.h"

namespace {

using namespace testplay;
using engine::Vec2;
using Step = Classroom_Cleaning::Step;

// How long the script may play on to reach a step: 15 minutes of frames.
constexpr int kPatience = 60 * 900;

// The classroom opened as the second level, played by its script with one
// finger that presses where it is told to.
class ClassroomAim : public ::testing::Test {
protected:
    void SetUp() override {
        LEVELNO = 2;
        ASSERT_TRUE(openLevel(2));
        level_ = ClassroomScript::level();
        ASSERT_NE(level_, nullptr);
        player_ = std::make_unique<TouchPlayer>(*level_,
                                                TouchPlayer::Options{.bannerPixels = 0, .checkPaint = false});
    }

    // Plays on until the level is at `step`, and lifts the finger.
    void playUntil(Step step) {
        for (int frames = 0; frames < kPatience && level_->step() != step; ++frames) script_.act(*player_);
        ASSERT_EQ(level_->step(), step);
        if (player_->isDown()) player_->up();
    }

    // Plays on until the hand shows its gesture at `step` (once `ready` holds
    // too); false when it does not within kPatience frames.
    bool playUntilHint(Step step, const std::function<bool()>& ready = {}) {
        for (int frames = 0; frames < kPatience; ++frames) {
            if (level_->step() == step && hand().isVisible() && hand().numberOfRunningActions() > 0 &&
                (!ready || ready())) {
                return true;
            }
            script_.act(*player_);
        }
        return false;
    }

    // Calls `look` with the fingertip in every frame of the hand's rest
    // where it shows now, until it moves or hides.
    void duringFirstRest(const std::function<void(Vec2 tip)>& look) {
        const Vec2 rest = fingertipOf(hand());
        for (int frames = 0; frames < 120 && hand().isVisible() && fingertipOf(hand()) == rest; ++frames) {
            look(rest);
            player_->wait();
        }
    }

    const engine::Sprite& hand() const { return *level_->frame().hintHand; }

    GameEnvironment env_{{.assetFolder = TAVRELO_ASSET_DIR}};
    Classroom_Cleaning* level_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    ClassroomScript script_{{}};
};

// The spray bottle and then the sponge fly in to one place, and their hints
// start there: in every frame of the hand's first rest the tool lies under
// the fingertip, its picture painting there and a child's jitter around it.
// The hints used to come while the tool still flew in, carried past its
// rest by its back-out, and the hand pointed beside it.
TEST_F(ClassroomAim, TheSprayAndTheSpongeLieUnderTheirHintsFingertip) {
    constexpr float kJitter = 4;
    struct Row {
        Step step;
        const char* what;
        const engine::Sprite* tool;
    };
    const Row rows[] = {{Step::SprayPick, "the spray bottle", level_->board().spray},
                        {Step::SpongePick, "the sponge", level_->board().sponge}};
    for (const Row& row : rows) {
        ASSERT_TRUE(playUntilHint(row.step)) << "no hint for " << row.what;
        int frames = 0;
        std::optional<std::string> beside;
        duringFirstRest([&](Vec2 tip) {
            for (const Vec2 off :
                 {Vec2{}, Vec2{kJitter, 0}, Vec2{-kJitter, 0}, Vec2{0, kJitter}, Vec2{0, -kJitter}}) {
                if (beside || row.tool->paintsAt(row.tool->toLocal(level_->toWorld(tip + off)))) continue;
                beside = engine::formatString(
                    "in frame %d of its rest, the fingertip at (%.1f, %.1f) with %s at (%.1f, %.1f)", frames,
                    tip.x, tip.y, row.what, row.tool->position().x, row.tool->position().y);
            }
            ++frames;
        });
        EXPECT_GT(frames, 0) << row.what << ": the hand does not rest";
        EXPECT_FALSE(beside) << row.what << ": " << beside.value_or("");
    }
}

// Every hint starts where a child must press: the hand's fingertip, where
// it first rests, is on the painted picture of the thing the step takes or
// taps, in every frame of that rest and once the thing has come to rest. A
// tap area that stands for part of the room (the desk, the clock) is hit by
// its box.
TEST_F(ClassroomAim, EveryHintStartsOnWhatItShows) {
    const auto& c = *level_;
    using Things = std::vector<const engine::Sprite*>;
    struct Row {
        Step step;  // the step at which its hint first shows
        const char* what;
        std::function<Things()> things;  // one of these is shown
        bool byBox = false;              // a hidden tap area, hit by its box
    };
    const auto all = [](const auto& sprites) {
        return [&sprites] { return Things(sprites.begin(), sprites.end()); };
    };
    const auto one = [](const engine::Sprite* const& sprite) { return [&sprite] { return Things{sprite}; }; };
    const std::vector<Row> rows{
        {Step::Trash, "a piece of trash", all(c.trash().pieces)},
        {Step::NozzlePick, "the nozzle", one(c.dust().nozzle)},
        {Step::MachinePick, "the machine", one(c.dust().machineFrames[0])},
        {Step::DustDone, "the duster", one(c.board().duster)},
        {Step::SprayPick, "the spray bottle", one(c.board().spray)},
        {Step::SpongePick, "the sponge", one(c.board().sponge)},
        {Step::BoardDone, "the desk", one(c.furniture().tapBox), true},
        {Step::LoosePartTap, "the desk top", one(c.furniture().loosePart)},
        {Step::ScrewPick, "the screw", one(c.furniture().screw)},
        {Step::HammerPick, "the hammer", one(c.furniture().hammer)},
        {Step::FurnitureDone, "the clock", one(c.clock().tapArea), true},
        {Step::BatteryPick, "the battery", one(c.clock().battery)},
        {Step::ClockDone, "the notice board", one(c.notices().oldBoard)},
        {Step::Sheets, "an old sheet", all(c.notices().sheets)},
        {Step::PaperPick, "the new picture", one(c.notices().paper)},
        {Step::PinPick, "the pin", one(c.notices().pin)},
    };
    const auto onIt = [&](const Row& row, Vec2 tip) {
        bool on = false;
        for (const engine::Sprite* thing : row.things()) {
            const Vec2 world = level_->toWorld(tip);
            on = on || (row.byBox ? thing->boundingBox().containsPoint(thing->parent()->toLocal(world))
                                  : thing->isVisible() && thing->paintsAt(thing->toLocal(world)));
        }
        return on;
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(playUntilHint(row.step)) << "no hint for " << row.what;
        const Vec2 tip = fingertipOf(hand());
        int frames = 0;
        int beside = 0;  // frames of the rest in which it is beside the thing
        duringFirstRest([&](Vec2 at) {
            ++frames;
            if (!onIt(row, at)) ++beside;
        });
        EXPECT_EQ(beside, 0) << row.what << ": the hint's fingertip rests at (" << tip.x << ", " << tip.y
                             << ") beside it in " << beside << " of the " << frames
                             << " frames it first rests";
        // The child presses once the thing has come to rest (a pulse for
        // ever, the trash's, is rest enough).
        for (int wait = 0; wait < 240; ++wait) {
            bool moving = false;
            for (const engine::Sprite* thing : row.things()) {
                const engine::Node* closeUp = thing->parent() != level_ ? thing->parent() : nullptr;
                moving = moving || (thing->numberOfRunningActions() > 0 && row.step != Step::Trash) ||
                         (closeUp && closeUp->numberOfRunningActions() > 0);
            }
            if (!moving) break;
            player_->wait();
        }
        EXPECT_TRUE(onIt(row, tip)) << row.what << ": the hint's fingertip rests at (" << tip.x << ", "
                                    << tip.y << "), where it paints nothing";
    }
}

// Every drag hint shows the whole gesture: a finger that copies one showing
// exactly, from the tool to where the hand stops, ends with the tool's
// working end (its hit marker, or the tool itself) on dirt that was there
// when the hint began, or with the carried thing put where it goes. A hint
// of work over an area goes round: copied, it brings the working end over
// every spot of dirt that was there, or finishes the step on its way.
TEST_F(ClassroomAim, EveryDragHintEndsWhereItsWorkIs) {
    TouchPlayer& player = *player_;
    const engine::Sprite& hand = this->hand();
    const auto& c = *level_;
    using Carried = Classroom_Cleaning::Carried;
    using Sprites = std::vector<const engine::Sprite*>;
    const auto anyBinned = [](const auto& flags) {
        return std::any_of(flags.begin(), flags.end(), [](Carried f) { return f != Carried::InPlace; });
    };
    const auto sprites = [](const auto& all) { return Sprites(all.begin(), all.end()); };
    struct Row {
        Step step;
        const char* what;
        const engine::Sprite* working = nullptr;  // a rubbing tool's working box
        Sprites dirt = {};                        // what it works on
        std::function<bool()> done = {};          // or a carried thing's work done
        const engine::Sprite* tool = nullptr;     // waited for until it rests
        bool round = false;                       // goes over every spot, and round again
    };
    // A tool that works where its working box meets the dirt, and a thing
    // carried to where it goes.
    const auto worked = [](Step step, const char* what, const engine::Sprite* working, Sprites dirt,
                           const engine::Sprite* tool, bool round = false) {
        return Row{step, what, working, std::move(dirt), {}, tool, round};
    };
    const auto carried = [](Step step, const char* what, std::function<bool()> done,
                            const engine::Sprite* tool = nullptr) {
        return Row{step, what, nullptr, {}, std::move(done), tool};
    };
    const auto reaches = [&c](Step next) { return [&c, next] { return c.step() == next; }; };
    const auto& board = c.board();
    const std::vector<Row> rows{
        carried(Step::Trash, "a piece of trash into the bin", [&] { return anyBinned(c.trash().flags); }),
        worked(Step::NozzlePick, "the nozzle on the floor dust", c.dust().nozzleMarker,
               sprites(c.dust().floorSpots), c.dust().nozzle, true),
        worked(Step::MachinePick, "the machine on a cobweb", c.dust().machineMarker,
               sprites(c.dust().wallSpots), c.dust().machineFrames[0], true),
        worked(Step::DusterPick, "the duster on the chalk", board.dusterInHand, {board.chalk}, board.duster),
        worked(Step::SprayPick, "the spray on a stain", board.sprayMarker, sprites(board.stains), board.spray,
               true),
        worked(Step::SpongePick, "the sponge on a stain", board.sponge, sprites(board.stains), board.sponge,
               true),
        carried(Step::ScrewPick, "the screw into its ring", reaches(Step::HammerPick), c.furniture().screw),
        carried(Step::HammerPick, "the hammer on the screw", reaches(Step::FurnitureDone),
                c.furniture().hammer),
        carried(Step::BatteryPick, "the battery into its slot", reaches(Step::ClockDone), c.clock().battery),
        carried(Step::Sheets, "an old sheet into the bin", [&] { return anyBinned(c.notices().flags); }),
        carried(Step::PaperPick, "the new picture onto the board", reaches(Step::PinPick), c.notices().paper),
        carried(Step::PinPick, "the pin onto the picture", reaches(Step::Finished), c.notices().pin),
    };
    for (const Row& row : rows) {
        const auto toolAtRest = [&row] { return !row.tool || row.tool->numberOfRunningActions() == 0; };
        ASSERT_TRUE(playUntilHint(row.step, toolAtRest)) << "no hint for " << row.what;
        if (player.isDown()) player.up();
        // The dirt as it lies when the hint begins (a finished spot is
        // parked, and the copy may finish one on its way).
        std::vector<engine::Rect> dirt;
        for (const engine::Sprite* d : row.dirt) {
            if (d->boundingBox().intersectsRect({{0, 0}, {1024, 768}}) && d->opacity() > 6) {
                dirt.push_back(d->boundingBox());
            }
        }
        if (row.round) {
            // One round, from the hand's rest on the tool until it is back there.
            for (int n = 0; n < 720; ++n) {
                const Vec2 before = fingertipOf(hand);
                player.wait();
                if (fingertipOf(hand) == before) break;
            }
            std::vector<Vec2> way{fingertipOf(hand)};
            bool away = false;
            for (int n = 0; n < 720 && !(away && (fingertipOf(hand) - way.front()).length() < 1.5f); ++n) {
                player.wait();
                away = away || (fingertipOf(hand) - way.front()).length() > 6;
                way.push_back(fingertipOf(hand));
            }
            ASSERT_TRUE(away && (way.back() - way.front()).length() < 1.5f)
                << row.what << ": the hand does not come back to go round again";
            ASSERT_TRUE(player.down(way.front())) << row.what << ": the hint starts out of reach";
            const Step working = level_->step();
            std::vector<bool> met(dirt.size(), false);
            for (std::size_t k = 1; k < way.size() && level_->step() == working; ++k) {
                player.move(way[k]);
                for (std::size_t d = 0; d < dirt.size(); ++d)
                    met[d] = met[d] || row.working->boundingBox().intersectsRect(dirt[d]);
            }
            player.up();
            if (level_->step() != working) continue;  // done on the way
            for (std::size_t d = 0; d < dirt.size(); ++d) {
                EXPECT_TRUE(met[d]) << row.what << ": copied, the hint's round misses the dirt at ("
                                    << dirt[d].center().x << ", " << dirt[d].center().y << ")";
            }
            continue;
        }
        const std::vector<Vec2> way = watchDragHint(player, hand, fingertipOf);
        ASSERT_FALSE(way.empty()) << row.what;
        bool onDirt = false;
        const auto atTheEnd = [&] {
            if (!row.working) return;
            for (const engine::Rect& d : dirt)
                onDirt = onDirt || row.working->boundingBox().intersectsRect(d);
        };
        ASSERT_TRUE(copyDragHint(player, way, atTheEnd)) << row.what << ": the hint starts out of reach";
        if (row.working) {
            EXPECT_TRUE(onDirt) << row.what << ": held where the hand stops at (" << way.back().x << ", "
                                << way.back().y << "), it works on nothing";
        } else {
            EXPECT_TRUE(row.done()) << row.what << ": let go where the hand stops at (" << way.back().x
                                    << ", " << way.back().y << "), it is not put there";
        }
    }
}

// At the steps of things to bin, the hint comes back for each: copied,
// every showing takes the next piece of trash, or the next old sheet, into
// the bin, until none is left. It used to go at the first pick for the rest
// of the step, and a child copying it got one piece of eight into the bin,
// one sheet of four.
TEST_F(ClassroomAim, TheHintComesBackForEveryThingToBin) {
    TouchPlayer& player = *player_;
    const engine::Sprite& hand = this->hand();
    using Carried = Classroom_Cleaning::Carried;
    const auto inPlace = [](const auto& flags) {
        return std::count(flags.begin(), flags.end(), Carried::InPlace);
    };
    struct Row {
        Step step;
        const char* what;
        std::function<long()> left;
    };
    const Row rows[] = {{Step::Trash, "a piece of trash", [&] { return inPlace(level_->trash().flags); }},
                        {Step::Sheets, "an old sheet", [&] { return inPlace(level_->notices().flags); }}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(playUntil(row.step));
        for (long left = row.left(); level_->step() == row.step;) {
            // A failure leaves the rest of the step to the script, so that the next row is still tried.
            const std::vector<Vec2> way = watchDragHint(player, hand, fingertipOf);
            if (way.empty()) {
                ADD_FAILURE() << "no hint with " << left << " left";
                break;
            }
            if (!copyDragHint(player, way)) {
                ADD_FAILURE() << "the hint starts out of reach";
                break;
            }
            if (row.left() >= left) {
                ADD_FAILURE() << "copied, the hint from (" << way.front().x << ", " << way.front().y
                              << ") to (" << way.back().x << ", " << way.back().y
                              << ") takes nothing into the bin";
                break;
            }
            left = row.left();
        }
    }
}

// The desk is tapped where the room draws it: on its slanting board, its
// legs or its fallen plank, not only at the top of the board.
TEST_F(ClassroomAim, TheDeskOpensWhereverItIsDrawn) {
    // Points on the desk as the room draws it: the fallen plank's ends, the
    // foot of the leg, the board's low end and its high end, and its middle.
    const std::array onTheDesk{Vec2{276, 250}, Vec2{398, 236}, Vec2{433, 248},
                               Vec2{297, 300}, Vec2{448, 376}, Vec2{362, 310}};
    const engine::Rect box = level_->furniture().tapBox->boundingBox();
    for (const Vec2 point : onTheDesk) {
        EXPECT_TRUE(box.containsPoint(point))
            << "a tap on the desk at (" << point.x << ", " << point.y << ") misses its box";
    }
    // And a tap there opens it.
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::FurnitureTap));
    ASSERT_TRUE(player_->down(onTheDesk[0]));
    player_->up();
    EXPECT_EQ(level_->step(), Step::ZoomOpening);
}

// The desk top's hint waits for the close-up to open; a child who taps the
// desk top where it is drawn while the close-up still grows is shown the
// screw's hint next, once the screw has slid in and rests, and no hint of
// the desk top's comes after its tap.
TEST_F(ClassroomAim, ADeskTopTappedWhileTheCloseUpGrowsLeavesNoHintBehind) {
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::FurnitureTap));
    const auto& furniture = level_->furniture();
    ASSERT_TRUE(player_->down(level_->furniture().tapBox->boundingBox().center()));
    player_->up();
    for (int frames = 0; frames < 120 && furniture.zoomLayer->scaleX() < 0.6f; ++frames) player_->wait();
    ASSERT_EQ(level_->step(), Step::LoosePartTap);
    ASSERT_LT(furniture.zoomLayer->scaleX(), 0.9f);
    const engine::Rect part = furniture.loosePart->boundingBox();
    ASSERT_TRUE(player_->down(level_->toLocal(furniture.zoomLayer->toWorld(part.center()))));
    player_->up();
    ASSERT_EQ(level_->step(), Step::ScrewPick);
    int frames = 0;
    for (; frames < 300 && !hand().isVisible(); ++frames) player_->wait();
    ASSERT_TRUE(hand().isVisible()) << "no hint after the desk top's tap";
    EXPECT_EQ(level_->step(), Step::ScrewPick);
    EXPECT_EQ(furniture.screw->numberOfRunningActions(), 0u)
        << "the hand came " << frames << " frames after the tap, while the screw still slid in";
    EXPECT_TRUE(furniture.screw->paintsAt(furniture.screw->toLocal(level_->toWorld(fingertipOf(hand())))));
}

// Once in, the battery goes with the clock's back as it shrinks away: while
// it shrinks, it is drawn where the back then draws its box, at the back's scale.
// It used to vanish as the back began to shrink, leaving the box empty.
TEST_F(ClassroomAim, TheBatteryShrinksAwayWithTheClocksBack) {
    ASSERT_NO_FATAL_FAILURE(playUntil(Step::ClockDone));
    // The back shrinks from 2.5 s to 3.5 s after the battery went in, swelling
    // a little first; at 3.33 s it is down to about 0.6.
    player_->wait(200);
    const engine::Sprite& back = *level_->clock().closeUp;
    const engine::Sprite& battery = *level_->clock().batteryInHand;
    ASSERT_GT(back.scaleX(), 0.1f);
    ASSERT_LT(back.scaleX(), 0.9f);
    ASSERT_TRUE(battery.isVisible());
    EXPECT_NEAR(battery.scaleX(), back.scaleX(), 0.02f);
    // Its place in the box (the level's), as the shrinking back draws it.
    const Vec2 inTheBox{582.31f, 447.60f};
    const Vec2 drawn = back.position() + (inTheBox - back.position()) * back.scaleX();
    EXPECT_NEAR(battery.position().x, drawn.x, 1);
    EXPECT_NEAR(battery.position().y, drawn.y, 1);
}

// The hammer is held by its grip and strikes with its head: the picture's
// middle, which the finger holds, is its red grip, and the head is drawn 90
// above it, where the hammer's hit marker is. The grip used to be drawn at
// the foot of the handle, so a hammer taken by it jumped up the finger.
TEST(ClassroomLook, TheHammerIsHeldByItsGrip) {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string problem;
    ASSERT_TRUE(
        engine::decodePicture(std::string(TAVRELO_ASSET_DIR) + "/hammerk.png", rgba, width, height, problem))
        << problem;
    const auto pixel = [&](int x, int y) {
        const std::size_t at = (std::size_t(y) * width + x) * 4;
        return std::array<int, 4>{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    };
    const auto middle = pixel(width / 2, height / 2);
    EXPECT_EQ(middle[3], 255);
    EXPECT_GT(middle[0] - middle[1], 100) << "the middle is not the red grip";
    const auto head = pixel(width / 2, height / 2 - 90);
    EXPECT_EQ(head[3], 255);
    EXPECT_LT(std::abs(head[0] - head[2]), 40) << "no metal head 90 above the middle";
}

}  // namespace
