// The piano room aimed at as a child aims: a tool does its work where its
// picture shows it working, and a hint copied as it is shown gets its step
// done.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/particle_system.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/hint_copy.h"
#include "support/piano_script.h"

namespace {

using namespace testplay;
using Step = Piano_View::Step;
using engine::Vec2;

// Where the hint hand's fingertip is, from the one hand picture's fingertip.
Vec2 fingertip(const engine::Sprite& hand) { return fingertipOf(hand); }

class PianoAim : public ::testing::Test {
protected:
    PianoAim() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        LEVELNO = 6;
        openLevel(6);
        piano_ = PianoScript::level();
        player_ = std::make_unique<TouchPlayer>(*piano_, TouchPlayer::Options{});
    }
    void playUntil(Step step) {
        const double limit = engine::SceneManager::instance().time() + 300;
        while (piano_->step() != step && engine::SceneManager::instance().time() < limit)
            script_.act(*player_);
        ASSERT_EQ(piano_->step(), step);
    }
    GameEnvironment env_;
    Piano_View* piano_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    PianoScript script_{ScriptOptions{}};
};

// The blower works only where its hit marker is, at its nozzle. Its air is
// what a child aims with, so the air must be drawn there too: a stream that
// flew 150 units off the nozzle blew nothing where it was seen to blow.
TEST_F(PianoAim, TheBlowersAirIsDrawnWhereItBlows) {
    playUntil(Step::BlowingLid);
    const Vec2 finger{700, 250};  // on the lid, clear of the dust
    for (int frame = 0; frame < 60; ++frame) player_->move(finger + Vec2{frame % 2 ? 3.0f : -3.0f, 0});
    const engine::ParticleSystem& air = *piano_->blower().air;
    const engine::Rect marker = piano_->lid().blowerMarker->boundingBox();
    ASSERT_GT(air.particleCount(), 10);
    // The puffs' middles stay within half a marker of its edge.
    const float reach = marker.size.width / 2;
    int astray = 0;
    float farthest = 0;
    for (int k = 0; k < air.particleCount(); ++k) {
        const Vec2 at = air.position() + air.emitter().particles()[k].position;
        const float off = std::max(std::abs(at.x - marker.midX()) - marker.size.width / 2,
                                   std::abs(at.y - marker.midY()) - marker.size.height / 2);
        farthest = std::max(farthest, off);
        astray += off > reach;
    }
    EXPECT_EQ(astray, 0) << "of " << air.particleCount() << " puffs; the farthest " << farthest
                         << " units outside the blower's working box";
}

// Every drag hint, copied once exactly as it is shown (finger down where the
// fingertip starts, along its way, up where it stops), gets its step's work
// done: a tool scores on its dirt or its bolt, a piece fits.
TEST_F(PianoAim, EachDragHintCopiedDoesItsWork) {
    struct Row {
        Step shown;  // the step at which the hint shows
        const char* what;
    };
    const Row rows[] = {
        {Step::BroomPick, "the broom onto the floor dust"},
        {Step::BlowerPick, "the blower onto the lid's dust"},
        {Step::TowelPick, "the towel onto the stains"},
        {Step::KeyboardBlowerPick, "the blower onto the keyboard's fluff"},
        {Step::CablesJoined, "key set 1"},
        {Step::KeySet2Pick, "key set 2"},
        {Step::KeySet3Pick, "key set 3"},
        {Step::KeySet4Pick, "key set 4"},
        {Step::KeySet5Pick, "key set 5"},
        {Step::CoverPiece1Pick, "lid piece 1"},
        {Step::CoverPiece2Pick, "lid piece 2"},
        {Step::CoverPiece3Pick, "lid piece 3"},
        {Step::CoverPiece4Pick, "lid piece 4"},
        {Step::Bolt1WrenchPick, "the spanner onto bolt 1"},
        {Step::Bolt1Undone, "the spanner onto bolt 2"},
        {Step::Bolt2Undone, "the spanner onto bolt 3"},
        {Step::Bolt3Undone, "new string 1"},
        {Step::String1Fitted, "new string 2"},
        {Step::String2Fitted, "new string 3"},
    };
    const engine::Sprite& hand = *piano_->room().hintHand;
    const auto bars = [&] {
        return piano_->floor().bar->percentage() + piano_->lid().bar->percentage() +
               piano_->stains().bar->percentage() + piano_->keyboard().bar->percentage();
    };
    for (const Row& row : rows) {
        playUntil(row.shown);
        if (player_->isDown()) player_->up();
        const int before = int(piano_->step());
        float rubbed = 0;
        const float barsBefore = bars();
        ASSERT_TRUE(copyDragHint(*player_, watchDragHint(*player_, hand, fingertip),
                                 [&] { rubbed = bars() - barsBefore; }))
            << row.what << ": no hint to copy";
        // The pick moves the step one on; a drop or a turn one more.
        const bool fitted = int(piano_->step()) >= before + 2;
        EXPECT_TRUE(fitted || rubbed > 0) << row.what << ": the copied hint did nothing (step " << before
                                          << " to " << int(piano_->step()) << ")";
    }
}

// A rubbing tool's hint rubs: where its drag ends it swings to and fro, its
// working point on the dirt all the while, as a child must rub there. The
// rule's drags stopped there and hid.
TEST_F(PianoAim, EachRubbingHintRubsOnItsDirt) {
    using Sprites = std::vector<const engine::Sprite*>;
    const auto all = [](const auto& sprites) { return Sprites(sprites.begin(), sprites.end()); };
    const Piano_View& p = *piano_;
    struct Row {
        Step shown;
        const char* what;
        Vec2 tip;  // the working point, from the finger
        Sprites dirt;
    };
    const Row rows[] = {
        {Step::BroomPick, "broom", {0, -140}, all(p.floor().spots)},
        {Step::BlowerPick, "blower on the lid", {-70, 50}, all(p.lid().spots)},
        {Step::TowelPick, "towel", {0, 0}, all(p.stains().spots)},
        {Step::KeyboardBlowerPick, "blower on the keys", {-70, 50}, all(p.keyboard().spots)},
    };
    const engine::Sprite& hand = *p.room().hintHand;
    for (const Row& row : rows) {
        playUntil(row.shown);
        if (player_->isDown()) player_->up();
        const std::vector<Vec2> way = watchDragHint(*player_, hand, fingertip);
        ASSERT_GT(way.size(), 60u) << row.what;
        // The way's last 0.8 s, after the drag has come: its swing.
        float left = 1e9f, right = -1e9f;
        int off = 0;
        for (std::size_t k = way.size() - 48; k < way.size(); ++k) {
            const Vec2 at = way[k] + row.tip;
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            bool on = false;
            for (const engine::Sprite* spot : row.dirt)
                on = on || (spot->position().x < 1024 && spot->boundingBox().containsPoint(at));
            off += !on;
        }
        EXPECT_GE(right - left, 60) << row.what << ": the hint does not rub, it rests";
        EXPECT_EQ(off, 0) << row.what << ": " << off << " frames of its rub off the dirt";
    }
}

// A rubbing hint, copied over and over as it showed (it does not show again
// within its stage once the tool is taken), cleans the whole stage: the bar
// fills only once every patch is rubbed away, so a hint that rubbed one
// patch, as the broom's and the towel's did, left a child rubbing clean
// floor for ever.
TEST_F(PianoAim, EachRubbingHintCopiedOverAndOverCleansItsStage) {
    struct Row {
        Step shown;
        Step done;  // the step once the stage is done
        const char* what;
    };
    const Row rows[] = {
        {Step::BroomPick, Step::BlowerPick, "the broom"},
        {Step::BlowerPick, Step::TowelPick, "the blower on the lid"},
        {Step::TowelPick, Step::StainsWiped, "the towel"},
        {Step::KeyboardBlowerPick, Step::KeysBlown, "the blower on the keys"},
    };
    const engine::Sprite& hand = *piano_->room().hintHand;
    for (const Row& row : rows) {
        playUntil(row.shown);
        if (player_->isDown()) player_->up();
        const std::vector<Vec2> way = watchDragHint(*player_, hand, fingertip);
        ASSERT_FALSE(way.empty()) << row.what;
        int copies = 0;
        for (; copies < 4 && int(piano_->step()) < int(row.done); ++copies) {
            // The tool goes back to its place in 0.5 s after each copy.
            for (int frame = 0; frame < 45; ++frame) player_->wait();
            ASSERT_TRUE(copyDragHint(*player_, way)) << row.what;
        }
        EXPECT_GE(int(piano_->step()), int(row.done))
            << row.what << ": " << copies << " copies of its hint left the stage at step "
            << int(piano_->step());
    }
}

// Once a stage is done, none of its pointers is left bobbing over the piano.
// A stage's bar fills one hit before its last patch is rubbed away when the
// patches are rubbed one at a time (245 hits for three stains of 82), and the
// pointer of that last stain stayed on the cleaned lid into the next chore.
TEST_F(PianoAim, NoPointerOutlivesItsStage) {
    using Sprites = std::vector<const engine::Sprite*>;
    const auto all = [](const auto& sprites) { return Sprites(sprites.begin(), sprites.end()); };
    const Piano_View& p = *piano_;
    struct Row {
        Step done;
        const char* what;
        Sprites pointers;
    };
    const Row rows[] = {
        {Step::BlowerPick, "the floor", all(p.floor().indicators)},
        {Step::TowelPick, "the lid", all(p.lid().indicators)},
        {Step::StainsWiped, "the stains", all(p.stains().indicators)},
        {Step::KeysBlown, "the keyboard", all(p.keyboard().indicators)},
    };
    for (const Row& row : rows) {
        playUntil(row.done);
        for (int frame = 0; frame < 30; ++frame) player_->wait();
        for (std::size_t k = 0; k < row.pointers.size(); ++k)
            EXPECT_FALSE(row.pointers[k]->isVisible()) << row.what << ": pointer " << k + 1 << " still shows";
    }
}

// Every drag hint, the moment it first shows, has its fingertip on the tool
// or piece to take, where its picture paints: a child who copies it at once
// takes it. The hints for new strings 2 and 3 came while their string was
// still outside the frame, sliding in.
TEST_F(PianoAim, EachDragHintFirstShowsOnWhatItTakes) {
    using Picture = std::function<const engine::Sprite&()>;
    const Piano_View& p = *piano_;
    struct Row {
        Step shown;
        const char* what;
        Picture taken;
    };
    const auto keys = [&](std::size_t k) -> Picture {
        return [&p, k]() -> const engine::Sprite& { return *p.keyboard().keySetButtons[k]; };
    };
    const auto piece = [&](std::size_t k) -> Picture {
        return [&p, k]() -> const engine::Sprite& { return *p.cover().buttons[k]; };
    };
    const auto string = [&](std::size_t k) -> Picture {
        return [&p, k]() -> const engine::Sprite& { return *p.strings().newStrings[k]; };
    };
    const Picture wrench = [&]() -> const engine::Sprite& { return *p.strings().wrenchThumbnail; };
    const Picture blower = [&]() -> const engine::Sprite& { return *p.blower().thumbnail; };
    const Row rows[] = {
        {Step::BroomPick, "the broom", [&]() -> const engine::Sprite& { return *p.floor().broom; }},
        {Step::BlowerPick, "the blower", blower},
        {Step::TowelPick, "the towel", [&]() -> const engine::Sprite& { return *p.stains().towel; }},
        {Step::KeyboardBlowerPick, "the blower, for the keys", blower},
        {Step::CablesJoined, "key set 1", keys(0)},
        {Step::KeySet2Pick, "key set 2", keys(1)},
        {Step::KeySet3Pick, "key set 3", keys(2)},
        {Step::KeySet4Pick, "key set 4", keys(3)},
        {Step::KeySet5Pick, "key set 5", keys(4)},
        {Step::CoverPiece1Pick, "lid piece 1", piece(0)},
        {Step::CoverPiece2Pick, "lid piece 2", piece(1)},
        {Step::CoverPiece3Pick, "lid piece 3", piece(2)},
        {Step::CoverPiece4Pick, "lid piece 4", piece(3)},
        {Step::Bolt1WrenchPick, "the spanner, for bolt 1", wrench},
        {Step::Bolt1Undone, "the spanner, for bolt 2", wrench},
        {Step::Bolt2Undone, "the spanner, for bolt 3", wrench},
        {Step::Bolt3Undone, "new string 1", string(0)},
        {Step::String1Fitted, "new string 2", string(1)},
        {Step::String2Fitted, "new string 3", string(2)},
    };
    const engine::Sprite& hand = *p.room().hintHand;
    for (const Row& row : rows) {
        playUntil(row.shown);
        if (player_->isDown()) player_->up();
        for (int n = 0; n < 600 && !hand.isVisible(); ++n) player_->wait();
        ASSERT_TRUE(hand.isVisible()) << row.what;
        // The hand is first seen one frame into its way: it appeared one
        // frame's step back.
        const Vec2 seen = fingertip(hand);
        player_->wait();
        const Vec2 tip = seen * 2 - fingertip(hand);
        const engine::Sprite& taken = row.taken();
        EXPECT_TRUE(taken.paintsAt(taken.toLocal(piano_->toWorld(tip))))
            << "the hint for " << row.what << " first shows at (" << tip.x << ", " << tip.y << "), with "
            << row.what << " at (" << taken.position().x << ", " << taken.position().y << ")";
    }
}

// The highest and lowest frame height at which a close-up's sprite paints,
// with its close-up open at scale 1 (its own place is then a frame point).
std::pair<float, float> paintedHeights(const engine::Sprite& sprite) {
    const engine::Size size = sprite.contentSize();
    float top = -1e9f, bottom = 1e9f;
    for (float y = 0.25f; y < size.height; y += 0.5f) {
        for (float x = 0.5f; x < size.width; x += 1) {
            if (!sprite.paintsAt({x, y})) continue;
            const float at = sprite.position().y - size.height / 2 + y;
            top = std::max(top, at);
            bottom = std::min(bottom, at);
        }
    }
    return {top, bottom};
}

// New parts meet the old: a fitted set of keys runs in under the front rail
// like the keys beside it (it was drawn 7 units down over the rail), and a
// joined cable stays below the keys' top edge, where the fitted keys and the
// key bed hide it (the red one's end and the blue one's plug poked out above
// the mended keys).
TEST_F(PianoAim, FittedKeysAndJoinedCablesMeetTheKeyboard) {
    // The front rail's outline starts 2.5 below its top edge, at 322; the
    // keys' top edge is at 468.
    constexpr float kRailTop = 322 - 4;
    constexpr float kKeysTop = 468;
    const auto& keyboard = piano_->keyboard();
    for (std::size_t k = 0; k < keyboard.fittedKeySets.size(); ++k) {
        const auto [top, bottom] = paintedHeights(*keyboard.fittedKeySets[k]);
        EXPECT_GE(bottom, kRailTop) << "key set " << k + 1 << " reaches down to " << bottom;
    }
    for (std::size_t c = 0; c < keyboard.joinedCables.size(); ++c) {
        const auto [top, bottom] = paintedHeights(*keyboard.joinedCables[c]);
        EXPECT_LE(top, kKeysTop) << "the joined " << std::array{"blue", "purple", "red"}[c]
                                 << " cable reaches up to " << top;
    }
}

// The middle heights of every run of painted pixels of a close-up's sprite in
// the frame column `x`, from the top down.
std::vector<float> runsAt(const engine::Sprite& sprite, float x) {
    const engine::Size size = sprite.contentSize();
    const float left = sprite.position().x - size.width / 2;
    const float bottom = sprite.position().y - size.height / 2;
    std::vector<float> runs;
    std::optional<float> runTop;
    for (float y = size.height - 0.25f; y > 0; y -= 0.5f) {
        const bool paints = sprite.paintsAt({x - left, y});
        if (paints && !runTop) runTop = y;
        if (!paints && runTop) {
            runs.push_back(bottom + (*runTop + y) / 2);
            runTop.reset();
        }
    }
    return runs;
}

// The new strings fan out like the old ones beside them: the old strings
// all point at one place far to the left, and each new one, carried on,
// points there too. They rose at six times the top string's slant, across
// the others; then each took its own slant near it, the first two falling
// to the right where every old string rises, and their lines met the old
// strings' 5 to 10 units off that place.
TEST_F(PianoAim, NewStringsLieAlongTheOldOnes) {
    // The close-up's card, its sound board, its bars, then the old strings.
    const auto& parts = piano_->strings().popup->children();
    ASSERT_GT(parts.size(), 3u);
    const auto* old = dynamic_cast<const engine::Sprite*>(parts[3].get());
    ASSERT_NE(old, nullptr);
    // Measured right of the last ring, where the old strings stand apart.
    constexpr float kOldLeft = 420, kNewLeft = 420, kRight = 715;
    struct Line {
        float x, y;   // a point of it
        float slant;  // rise a unit to the right
        float heightAt(float at) const { return y + slant * (at - x); }
    };
    const auto line = [&](float x, float a, float b) { return Line{x, a, (b - a) / (kRight - x)}; };
    const std::vector<float> left = runsAt(*old, kOldLeft), right = runsAt(*old, kRight);
    ASSERT_GE(left.size(), 2u);
    ASSERT_EQ(left.size(), right.size());
    // Where the top and the bottom old strings, carried on, meet.
    const Line top = line(kOldLeft, left.front(), right.front());
    const Line lowest = line(kOldLeft, left.back(), right.back());
    const float meetX = kOldLeft + (lowest.y - top.y) / (top.slant - lowest.slant);
    ASSERT_LT(meetX, 0) << "the old strings do not fan from the left";
    const float meetY = top.heightAt(meetX);
    for (std::size_t k = 0; k < piano_->strings().fittedStrings.size(); ++k) {
        const engine::Sprite& fitted = *piano_->strings().fittedStrings[k];
        const std::vector<float> a = runsAt(fitted, kNewLeft), b = runsAt(fitted, kRight);
        ASSERT_EQ(a.size(), 1u) << "new string " << k + 1;
        ASSERT_EQ(b.size(), 1u) << "new string " << k + 1;
        EXPECT_NEAR(line(kNewLeft, a.front(), b.front()).heightAt(meetX), meetY, 2.5f)
            << "new string " << k + 1 << ", carried on to where the old strings meet (" << meetX << ", "
            << meetY << ")";
    }
}

// A new string is shown at the size it is drawn, not stretched: its picture
// was a flat 24-unit strip shown five times taller, a blur of a string.
TEST_F(PianoAim, TheNewStringsAreShownAtTheSizeTheyAreDrawn) {
    for (std::size_t k = 0; k < piano_->strings().newStrings.size(); ++k) {
        const engine::Sprite& string = *piano_->strings().newStrings[k];
        const engine::Size drawn = string.contentSize();
        const engine::Size shown = string.boundingBox().size;
        EXPECT_NEAR(shown.width, drawn.width, 0.5f) << "new string " << k + 1;
        EXPECT_NEAR(shown.height, drawn.height, 0.5f) << "new string " << k + 1;
    }
}

// The waiting blower is drawn whole: nothing of it runs into the edge of
// its picture, where it would be cut off straight (its nozzle was).
TEST_F(PianoAim, TheWaitingBlowerIsNotCutByItsPicturesEdge) {
    const engine::Sprite& blower = *piano_->blower().thumbnail;
    const engine::Size size = blower.contentSize();
    int cut = 0;
    for (float x = 0.5f; x < size.width; x += 1)
        cut += blower.paintsAt({x, 0.5f}) + blower.paintsAt({x, size.height - 0.5f});
    for (float y = 0.5f; y < size.height; y += 1)
        cut += blower.paintsAt({0.5f, y}) + blower.paintsAt({size.width - 0.5f, y});
    EXPECT_EQ(cut, 0) << "the blower is cut at " << cut << " pixels of its picture's edge";
}

// Where a drag hint stops, its fingertip holds the tool or piece with its
// working point on a thing it works on: a tool's tip on its dirt or bolt,
// a piece's middle on its ring or outline. A child copies where the hand
// stops more than the way it went.
TEST_F(PianoAim, EachDragHintStopsWithItsWorkingPointOnItsWork) {
    using Sprites = std::vector<const engine::Sprite*>;
    const auto all = [](const auto& sprites) { return Sprites(sprites.begin(), sprites.end()); };
    const Piano_View& p = *piano_;
    struct Row {
        Step shown;
        const char* what;
        Vec2 tip;  // the working point, from the finger
        Sprites work;
    };
    const Vec2 none{0, 0};
    const Row rows[] = {
        {Step::BroomPick, "broom", {0, -140}, all(p.floor().spots)},
        {Step::BlowerPick, "blower on the lid", {-70, 50}, all(p.lid().spots)},
        {Step::TowelPick, "towel", none, all(p.stains().spots)},
        {Step::KeyboardBlowerPick, "blower on the keys", {-70, 50}, all(p.keyboard().spots)},
        {Step::CablesJoined, "key set 1", none, {p.keyboard().keySetMarkers[0]}},
        {Step::KeySet2Pick, "key set 2", none, {p.keyboard().keySetMarkers[1]}},
        {Step::KeySet3Pick, "key set 3", none, {p.keyboard().keySetMarkers[2]}},
        {Step::KeySet4Pick, "key set 4", none, {p.keyboard().keySetMarkers[3]}},
        {Step::KeySet5Pick, "key set 5", none, {p.keyboard().keySetMarkers[4]}},
        {Step::CoverPiece1Pick, "lid piece 1", none, {p.cover().outlines[0]}},
        {Step::CoverPiece2Pick, "lid piece 2", none, {p.cover().outlines[1]}},
        {Step::CoverPiece3Pick, "lid piece 3", none, {p.cover().outlines[2]}},
        {Step::CoverPiece4Pick, "lid piece 4", none, {p.cover().outlines[3]}},
        {Step::Bolt1WrenchPick, "spanner on bolt 1", {60, 30}, {p.strings().boltMarkers[0]}},
        {Step::Bolt1Undone, "spanner on bolt 2", {60, 30}, {p.strings().boltMarkers[1]}},
        {Step::Bolt2Undone, "spanner on bolt 3", {60, 30}, {p.strings().boltMarkers[2]}},
        // New string 1 goes onto the last ring, string 3 onto the first.
        {Step::Bolt3Undone, "new string 1", none, {p.strings().stringMarkers[2]}},
        {Step::String1Fitted, "new string 2", none, {p.strings().stringMarkers[1]}},
        {Step::String2Fitted, "new string 3", none, {p.strings().stringMarkers[0]}},
    };
    const engine::Sprite& hand = *p.room().hintHand;
    for (const Row& row : rows) {
        playUntil(row.shown);
        if (player_->isDown()) player_->up();
        const std::vector<Vec2> way = watchDragHint(*player_, hand, fingertip);
        ASSERT_FALSE(way.empty()) << row.what;
        const Vec2 at = way.back() + row.tip;
        bool onWork = false;
        // Spots already cleared are parked outside the frame.
        for (const engine::Sprite* work : row.work)
            onWork = onWork || (work->position().x < 1024 && work->boundingBox().containsPoint(at));
        EXPECT_TRUE(onWork) << row.what << ": the hint stops with the working point at (" << at.x << ", "
                            << at.y << ")";
    }
}

// Each tool in hand paints at its working tip: the broom's bristles 140
// below the finger, the blower's nozzle, the spanner's jaw.
TEST_F(PianoAim, EachToolInHandPaintsAtItsWorkingTip) {
    struct Row {
        const char* tool;
        const engine::Sprite* picture;
        Vec2 tip;
    };
    const Row rows[] = {
        {"broom", piano_->floor().broom, {0, -140}},
        {"blower", piano_->blower().inHand, {-70, 50}},
        {"spanner", piano_->strings().wrenchInHand, {60, 30}},
    };
    for (const Row& row : rows) {
        const engine::Size size = row.picture->contentSize();
        // In its own space the finger is the picture's middle.
        const Vec2 at = Vec2{size.width / 2, size.height / 2} + row.tip;
        EXPECT_TRUE(row.picture->paintsAt(at)) << "the " << row.tool << " paints nothing at its working tip";
    }
}

// A tap hint taps with its fingertip on the thing to tap, where a tap there
// does it; it used to blink in place, a hand that only rests.
TEST_F(PianoAim, EachTapHintTapsOnWhatItShows) {
    struct Row {
        Step shown;
        const char* what;
        const engine::Sprite* area;
    };
    const Row rows[] = {
        {Step::StainsWiped, "the keyboard", piano_->keyboard().tapArea},
        {Step::KeysBlown, "the first socket", piano_->keyboard().socketMarkers[0]},
        {Step::KeyboardMended, "the lid", piano_->cover().tapArea},
        {Step::CoverMended, "the string box", piano_->strings().tapArea},
    };
    const engine::Sprite& hand = *piano_->room().hintHand;
    for (const Row& row : rows) {
        playUntil(row.shown);
        if (player_->isDown()) player_->up();
        for (int n = 0; n < 400 && !hand.isVisible(); ++n) player_->wait();
        ASSERT_TRUE(hand.isVisible()) << row.what;
        // It taps: it comes down along its finger onto the place, and lifts.
        const Vec2 pointing = (fingertip(hand) - hand.position()) * (1.0f / 58);
        const auto along = [&](Vec2 p) { return p.x * pointing.x + p.y * pointing.y; };
        Vec2 pressed = fingertip(hand), lifted = pressed;
        for (int n = 0; n < 30 && hand.isVisible(); ++n) {
            const Vec2 tip = fingertip(hand);
            if (along(tip) > along(pressed)) pressed = tip;
            if (along(tip) < along(lifted)) lifted = tip;
            player_->wait();
        }
        EXPECT_GE((pressed - lifted).length(), 15)
            << "the hint for " << row.what << " rests, it does not tap";
        EXPECT_TRUE(row.area->boundingBox().containsPoint(pressed))
            << "the hint for " << row.what << " taps at (" << pressed.x << ", " << pressed.y << ")";
    }
}

// A tap anywhere on the keyboard, the lid or the string box opens its
// close-up, not only in the middle where its tap area is: there 79, 57 and
// 17 % of what each picture paints opened it.
TEST_F(PianoAim, ATapOnTheEndOfWhatOpensACloseUpOpensIt) {
    struct Row {
        const char* what;
        Step tap;
        const engine::Sprite* area;
        const engine::Sprite* picture;
        const engine::Node* popup;
    };
    const Piano_View& p = *piano_;
    const Row rows[] = {
        {"keyboard", Step::KeyboardTap, p.keyboard().tapArea, p.piano().brokenKeyboard, p.keyboard().popup},
        {"lid", Step::CoverTap, p.cover().tapArea, p.piano().brokenCover, p.cover().popup},
        {"string box", Step::StringBoxTap, p.strings().tapArea, p.piano().stringBox, p.strings().popup},
    };
    for (const Row& row : rows) {
        playUntil(row.tap);
        if (player_->isDown()) player_->up();
        player_->wait(10);
        // A point where the picture paints, well outside the tap area's box.
        engine::Rect box = row.area->boundingBox();
        box = {{box.origin.x - 10, box.origin.y - 10}, {box.size.width + 20, box.size.height + 20}};
        const engine::Size size = row.picture->contentSize();
        const Vec2 origin = row.picture->position() - Vec2{size.width / 2, size.height / 2};
        std::optional<Vec2> end;
        for (float y = 2; y < size.height && !end; y += 4)
            for (float x = 2; x < size.width && !end; x += 4)
                if (row.picture->paintsAt({x, y}) && !box.containsPoint(origin + Vec2{x, y}))
                    end = origin + Vec2{x, y};
        ASSERT_TRUE(end) << row.what;
        ASSERT_TRUE(player_->down(*end)) << row.what;
        player_->up();
        EXPECT_EQ(int(piano_->step()), int(row.tap) + 1)
            << "a tap on the " << row.what << " at (" << end->x << ", " << end->y << ") opened nothing";
        player_->wait(70);
        EXPECT_EQ(row.popup->scaleX(), 1) << row.what;
    }
}

}  // namespace

namespace {

// Where each new string goes reads as one place: its fitted picture shows
// faint along the whole of it while the string is awaited, and a string laid
// with its middle anywhere on that faint string fits. The rule fitted it only
// when its box met the small ring at the string's left end: laid along the
// old strings, where the picture shows it going, it came back.
TEST_F(PianoAim, ANewStringLaidAnywhereAlongItsPlaceFits) {
    const std::array<Step, 3> picks{Step::String1Pick, Step::String2Pick, Step::String3Pick};
    // How far along the faint string, from its ring, each string is laid.
    const std::array<float, 3> along{0.5f, 0.75f, 0.95f};
    for (std::size_t k = 0; k < picks.size(); ++k) {
        SCOPED_TRACE("new string " + std::to_string(k + 1));
        playUntil(picks[k]);
        if (player_->isDown()) player_->up();
        const engine::Sprite& place = *piano_->strings().stringPlaces[k];
        const engine::Sprite& string = *piano_->strings().newStrings[k];
        for (int frame = 0; frame < 180 && !(place.isVisible() && string.numberOfRunningActions() == 0);
             ++frame)
            player_->wait(1);
        ASSERT_TRUE(place.isVisible()) << "the place shows nothing while the string waits";
        // The faint string's painted line, in the room's space (the close-up
        // is at scale 1): its leftmost and rightmost painted columns.
        const engine::Rect box = place.boundingBox();
        const engine::Size size = place.contentSize();
        std::optional<Vec2> left, right;
        for (float x = box.minX() + 0.5f; x < box.maxX(); x += 2)
            for (float y = box.minY() + 0.5f; y < box.maxY(); y += 1) {
                const Vec2 local{(x - box.minX()) * size.width / box.size.width,
                                 (y - box.minY()) * size.height / box.size.height};
                if (!place.paintsAt(local)) continue;
                if (!left || x < left->x) left = Vec2{x, y};
                if (!right || x > right->x) right = Vec2{x, y};
            }
        ASSERT_TRUE(left && right);
        EXPECT_GT(right->x - left->x, 300) << "the place is the string's whole length";
        const Vec2 laid = *left + (*right - *left) * along[k];
        const auto onCard = player_->pickPoint(string);
        ASSERT_TRUE(onCard);
        ASSERT_TRUE(player_->down(*onCard));
        ASSERT_EQ(int(piano_->step()), int(picks[k]) + 1);
        player_->move(laid);
        EXPECT_EQ(int(piano_->step()), int(picks[k]) + 2)
            << "laid with its middle at (" << laid.x << ", " << laid.y << ") it did not fit";
        player_->up();
        EXPECT_FALSE(place.isVisible()) << "the faint string stays once the string is in";
    }
}

}  // namespace
