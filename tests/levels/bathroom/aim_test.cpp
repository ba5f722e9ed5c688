// The bathroom aimed at as a child aims: where a drag hint stops, the held
// tool's working tip lies on a thing it works on, and the things to tap are
// large enough to hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bathroom_fixture.h"
#include "engine/picture_decoder.h"
#include "engine/progress_bar.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"
#include "shell/game_state.h"
#include "support/bathroom_script.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/soft_rim.h"

namespace {

using namespace bathroom;
using engine::Sprite;
using engine::Vec2;

// The hint hand is turned a quarter to point right: its fingertip, above the
// picture's centre, is as far right of the centre.
constexpr Vec2 kFingertip{common::kHandFingertip.y, -common::kHandFingertip.x};

using BathroomAim = testplay::BathroomFixture;

// Things' boxes as the child sees them, at their places in the frame (a
// close-up's parts are still folded into the room when the level opens).
template <std::size_t N>
std::vector<engine::Rect> boxes(const std::array<Sprite*, N>& sprites, std::span<const Vec2> at) {
    std::vector<engine::Rect> out;
    for (std::size_t i = 0; i < N; ++i) {
        const Sprite& s = *sprites[i];
        const float scale = s.scale() > 0 ? s.scale() : 1;
        const engine::Size size = s.contentSize();
        out.push_back({{at[i].x - size.width * scale / 2, at[i].y - size.height * scale / 2},
                       {size.width * scale, size.height * scale}});
    }
    return out;
}

// A child copies a drag hint by touching where the fingertip starts and
// letting go where it stops: it must start well on the tool's thumbnail,
// and stop with the tool's tip on the picture of something it works on.
TEST_F(BathroomAim, EachDragHintRunsFromItsToolToItsWork) {
    const bath_room_cleaning& l = *level_;
    struct Row {
        std::string tool;
        HintPoints hint;
        const Sprite* thumb;
        Vec2 rest;
        Vec2 tip;
        std::vector<engine::Rect> targets;
    };
    const std::vector<Row> rows{
        {"tub liquid", kTubLiquidHint, l.liquid().thumb, kLiquidThumbRest, kLiquidTip,
         boxes(l.tub().liquid, kTubLiquidSpots)},
        {"tub brush", kTubBrushHint, l.brush().thumb, kBrushRest, kBrushTip,
         boxes(l.tub().liquid, kTubLiquidSpots)},
        {"tube", kTubeHint, l.tub().tube.thumb, kTubeRest, kTubeTip, boxes(l.tub().cracks, kCracksAt)},
        {"cotton", kCottonHint, l.filter().cotton.thumb, kCottonThumbRest, kCottonTip,
         boxes(l.filter().holes, kFilterHolesAt)},
        {"basin liquid", kBasinLiquidHint, l.liquid().thumb, kLiquidThumbRest, kLiquidTip,
         boxes(l.basin().liquid, kBasinLiquidSpots)},
        {"basin brush", kBasinBrushHint, l.brush().thumb, kBrushRest, kBrushTip,
         boxes(l.basin().liquid, kBasinLiquidSpots)},
        {"floor liquid", kFloorLiquidHint, l.floor().liquidBottle.thumb, kFloorLiquidRest, kFloorLiquidTip,
         boxes(l.floor().liquid, kFloorLiquidSpots)},
        {"mop", kMopHint, l.floor().mop.thumb, kMopThumbRest, kMopTip,
         boxes(l.floor().liquid, kFloorLiquidSpots)},
    };
    constexpr float kWellOn = 10;  // how far inside the thumbnail's edge the fingertip starts
    for (const Row& row : rows) {
        const Vec2 start = row.hint.from + kFingertip;
        const engine::Size thumb = row.thumb->contentSize();
        EXPECT_LE(std::abs(start.x - row.rest.x), thumb.width / 2 - kWellOn)
            << row.tool << ": starts off the tool";
        EXPECT_LE(std::abs(start.y - row.rest.y), thumb.height / 2 - kWellOn)
            << row.tool << ": starts off the tool";

        const Vec2 finger = row.hint.to + kFingertip;
        const Vec2 tip = finger + row.tip;
        bool onWork = false;
        for (const engine::Rect& box : row.targets) onWork = onWork || box.containsPoint(tip);
        EXPECT_TRUE(onWork) << row.tool << ": the hint's fingertip stops at (" << finger.x << ", " << finger.y
                            << "), the tip at (" << tip.x << ", " << tip.y << ")";
        EXPECT_TRUE(finger.x >= 0 && finger.x <= 1024 && finger.y >= 0 && finger.y <= 768)
            << row.tool << ": the fingertip stops outside the frame";
    }
}

// The floor liquid's rings show where to pour: each one whole in the frame
// and round its own puddle.
TEST_F(BathroomAim, EachFloorRingIsWholeAndOnItsPuddle) {
    const bath_room_cleaning& l = *level_;
    const engine::Rect frame{{0, 0}, {1024, 768}};
    for (int i = 0; i < 2; ++i) {
        const engine::Rect ring = l.floor().rings[i]->boundingBox();
        EXPECT_TRUE(frame.containsPoint(ring.origin) && frame.containsPoint({ring.maxX(), ring.maxY()}))
            << "ring " << i << " reaches out of the frame";
        EXPECT_TRUE(l.floor().puddles[i]->boundingBox().containsPoint({ring.midX(), ring.midY()}))
            << "ring " << i << " is off its puddle";
        // The bottle, moved to the pour point, lets its drops fall 70 units
        // from its spout onto the middle of the spot.
        const Sprite& bottle = *l.floor().liquidBottle.inHand;
        const engine::Size size = bottle.contentSize();
        const Vec2 lands =
            kFloorPourPoints[i] + kFloorDropInBottle - Vec2{size.width / 2, size.height / 2} - Vec2{0, 70};
        const Vec2 spot = l.floor().liquid[i]->position();
        EXPECT_TRUE(std::abs(lands.x - spot.x) <= 20 && std::abs(lands.y - spot.y) <= 20)
            << "spot " << i << ": the drops land at (" << lands.x << ", " << lands.y << ")";
    }
}

// The germs wander fast. A child taps where a germ was seen, a quarter of a
// second late; the germ must still be under the finger often enough for the
// four to be caught in a couple of taps each.
TEST_F(BathroomAim, ALateTapOnAWanderingGermCatchesIt) {
    using L = bath_room_cleaning;
    playUntil([](const L& l) { return l.tubStage() == int(L::TubStage::TapGerms) && !l.locked(); });
    player_->wait(60);  // the germs are on their way
    int taps = 0;
    while (taps < 40 && level_->tubStage() == int(L::TubStage::TapGerms)) {
        const Sprite* germ = nullptr;
        for (const Sprite* g : level_->tub().germs)
            if (!germ && g->opacity() == 255) germ = g;
        ASSERT_NE(germ, nullptr);
        const Vec2 seen = germ->position();
        player_->wait(15);
        player_->down(seen);
        player_->up();
        ++taps;
        for (int frames = 0; frames < 60 && level_->locked(); ++frames) player_->wait(1);
    }
    EXPECT_EQ(level_->tub().germCount, 4);
    EXPECT_LE(taps, 8) << "taps for the four germs";
}

// A mopped puddle dries while its spot's last film of liquid, too faint to
// see, is still to be mopped: while the mop is held a ring shows round each
// spot left, and goes with it.
TEST_F(BathroomAim, RingsShowTheSpotsLeftToMop) {
    using L = bath_room_cleaning;
    playUntil([](const L& l) { return l.floorStage() == int(L::FloorStage::PickMop) && !l.locked(); });
    const auto& floor = level_->floor();
    ASSERT_TRUE(player_->down(floor.mop.thumb->position()));
    ASSERT_EQ(level_->floorStage(), int(L::FloorStage::Mop));
    for (int i = 0; i < 2; ++i) {
        const Vec2 at = floor.liquid[i]->position() - kMopTip;
        for (int m = 0; m < 400 && floor.liquid[i]->opacity() != 0; ++m) {
            EXPECT_TRUE(floor.rings[i]->isVisible())
                << "spot " << i << " at opacity " << int(floor.liquid[i]->opacity()) << " has no ring";
            player_->move(at + Vec2{float(m % 2) * 4, 0});
        }
        EXPECT_EQ(floor.liquid[i]->opacity(), 0);
        EXPECT_FALSE(floor.rings[i]->isVisible()) << "spot " << i << " is mopped";
        if (i == 0) {
            EXPECT_TRUE(floor.rings[1]->isVisible()) << "the spot still to mop";
        }
    }
    EXPECT_EQ(level_->floorStage(), int(L::FloorStage::Over));
}

// A held tool is drawn round the finger and works at its tip: its picture
// must paint there, turned as the tool is held.
TEST_F(BathroomAim, EachToolIsDrawnWithItsTipWhereItWorks) {
    const bath_room_cleaning& l = *level_;
    const struct {
        const char* tool;
        const Sprite* held;
        Vec2 tip;
    } rows[]{
        {"liquid bottle", l.liquid().inHand, kLiquidTip},
        {"brush", l.brush().inHand, kBrushTip},
        {"tube", l.tub().tube.inHand, kTubeTip},
        {"shower", l.tub().shower.inHand, kShowerTip},
        {"cotton", l.filter().cotton.inHand, kCottonTip},
        {"pipe cleaner", l.pipe().cleaner.inHand, kPipeCleanerTip},
        {"floor liquid", l.floor().liquidBottle.inHand, kFloorLiquidTip},
        {"mop", l.floor().mop.inHand, kMopTip},
    };
    for (const auto& row : rows) {
        // The tip in the picture's own space: turned back by the tool's
        // rotation (clockwise, in degrees), from the anchor the finger holds.
        const float turn = row.held->rotation() * 3.14159265f / 180;
        const Vec2 tip{row.tip.x * std::cos(turn) - row.tip.y * std::sin(turn),
                       row.tip.x * std::sin(turn) + row.tip.y * std::cos(turn)};
        const engine::Size size = row.held->contentSize();
        const Vec2 anchor = row.held->anchorPoint();
        const Vec2 finger{size.width * anchor.x, size.height * anchor.y};
        bool paints = false;
        for (float dx = -6; dx <= 6 && !paints; dx += 3)
            for (float dy = -6; dy <= 6 && !paints; dy += 3)
                paints = row.held->paintsAt(finger + tip + Vec2{dx, dy});
        EXPECT_TRUE(paints) << row.tool << " paints nothing at its tip";
    }
}

// A tap hint wiggles its fingertip between two points: both must lie on the
// thing it asks for, where that thing is when the hint shows.
TEST_F(BathroomAim, EachTapHintPointsAtItsThing) {
    const bath_room_cleaning& l = *level_;
    const struct {
        const char* thing;
        Vec2 a, b;
        const Sprite* target;
        Vec2 at;
    } rows[]{
        {"tub", kTubTapHintA, kTubTapHintB, l.tub().inRoom, kTubInRoom},
        {"plug", kPlugTapHintA, kPlugTapHintB, l.tub().firstPlug, kFirstPlugAt},
        {"basin", kBasinTapHintA, kBasinTapHintB, l.basin().inRoom, kBasinInRoom},
        {"drain filter", kFilterTapHintA, kFilterTapHintB, l.basin().drainFilter, kDrainFilterAt},
        {"faucet head", kFaucetTapHintA, kFaucetTapHintB, l.basin().faucetHead, kFaucetHeadAt},
        {"faucet head, off", kHeadTapHintA, kHeadTapHintB, l.basin().faucetHead, kFaucetHeadOff},
    };
    for (const auto& row : rows) {
        const engine::Size size = row.target->contentSize();
        const engine::Rect box{{row.at.x - size.width / 2, row.at.y - size.height / 2}, size};
        for (Vec2 hand : {row.a, row.b}) {
            const Vec2 tip = hand + kFingertip;
            EXPECT_TRUE(box.containsPoint(tip))
                << row.thing << ": the fingertip at (" << tip.x << ", " << tip.y << ") is off its box";
        }
    }
}

// Things to tap or pick are at least 64 units each way, at their smallest:
// the floor things pulse down to 0.9 of their size while they wait.
TEST_F(BathroomAim, ThingsToTapAreLargeEnough) {
    const bath_room_cleaning& l = *level_;
    std::vector<std::pair<const Sprite*, float>> things;
    for (const Sprite* s : l.shelf().floorThings) things.push_back({s, 0.9f});
    for (const Sprite* s : l.tub().germs) things.push_back({s, 1});
    for (const Sprite* s :
         {l.tub().firstPlug, l.tub().secondPlug, l.basin().drainFilter, l.basin().faucetHead,
          l.liquid().thumb, l.brush().thumb, l.tub().tube.thumb, l.tub().shower.thumb,
          l.filter().sponge.thumb, l.filter().cotton.thumb, l.pipe().cleaner.thumb, l.faucet().oil.thumb,
          l.floor().sweeper.thumb, l.floor().liquidBottle.thumb, l.floor().mop.thumb})
        things.push_back({s, 1});
    for (const auto& [thing, smallest] : things) {
        const engine::Size size = thing->contentSize();
        EXPECT_GE(size.width * smallest, 64) << thing->texture()->name();
        EXPECT_GE(size.height * smallest, 64) << thing->texture()->name();
    }
}

// The held shower goes no further left than 630, nor below 158 or above
// 458: where its hint stops, it must still be under the finger.
TEST_F(BathroomAim, TheShowersHintStopsWhereTheShowerCanFollow) {
    const Vec2 finger = kShowerHint.to + kFingertip;
    EXPECT_GE(finger.x, 630);
    EXPECT_GE(finger.y, 158);
    EXPECT_LE(finger.y, 458);
}

// Wherever the shower may be held, its water lands inside the tub and
// never over the bar at the frame's left edge.
TEST_F(BathroomAim, TheShowersWaterStaysInTheTub) {
    const bath_room_cleaning& l = *level_;
    const Sprite& shower = *l.tub().shower.inHand;
    const Sprite& water = *l.tub().showerWater;
    const engine::Size showerSize = shower.contentSize(), waterSize = water.contentSize(),
                       tubSize = l.tub().bigTub->contentSize();
    const engine::Rect tub{{kFrameCentre.x - tubSize.width / 2, kFrameCentre.y - tubSize.height / 2},
                           tubSize};
    // The bar, shown, stands at the left edge (it waits off the frame when the level opens).
    const float barRight = kBarX + l.barFrame().contentSize().width / 2;
    // The shower is held no lower than 158, no higher than 458, and no further left than 630.
    for (Vec2 held : {Vec2{630, 158}, Vec2{630, 458}, Vec2{900, 158}, Vec2{900, 458}}) {
        // The water hangs from the shower's bottom-left corner; the finger
        // holds the shower at its anchor.
        const Vec2 anchor = shower.anchorPoint();
        const Vec2 corner = held - Vec2{showerSize.width * anchor.x, showerSize.height * anchor.y} +
                            water.position() - Vec2{waterSize.width / 2, waterSize.height / 2};
        int outside = 0;
        for (float x = 0; x < waterSize.width; x += 4)
            for (float y = 0; y < waterSize.height; y += 4) {
                if (!water.paintsAt({x, y})) continue;
                const Vec2 at = corner + Vec2{x, y};
                if (!tub.containsPoint(at) || at.x <= barRight + 40) ++outside;
            }
        EXPECT_EQ(outside, 0) << "the shower held at (" << held.x << ", " << held.y << ")";
    }
}

// On the shelf each thing stands apart from the others, on its own board,
// and reaches through no board above it: nothing of one picture paints where
// another does, and a thing meets the rack only at its foot.
TEST_F(BathroomAim, ShelfThingsStandApartOnTheirBoards) {
    const bath_room_cleaning& l = *level_;
    const Sprite& rack = *l.shelf().rack;
    const auto paints = [&](const Sprite& s, Vec2 at) { return s.paintsAt(s.toLocal(l.toWorld(at))); };
    const auto& placed = l.shelf().placed;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const Sprite& thing = *placed[k];
        const engine::Rect box = thing.boundingBox();
        float foot = box.origin.y + box.size.height;
        for (float y = box.origin.y; y < box.origin.y + box.size.height; y += 1)
            for (float x = box.origin.x; x < box.origin.x + box.size.width; x += 1)
                if (paints(thing, {x, y})) foot = std::min(foot, y);
        int onOthers = 0, inBoards = 0;
        for (float y = box.origin.y; y < box.origin.y + box.size.height; y += 1)
            for (float x = box.origin.x; x < box.origin.x + box.size.width; x += 1) {
                if (!paints(thing, {x, y})) continue;
                for (std::size_t j = 0; j < placed.size(); ++j)
                    if (j != k && paints(*placed[j], {x, y})) ++onOthers;
                // The sponge (thing 6) hangs by its string from the rack's hook.
                if (k != 5 && y > foot + 4 && paints(rack, {x, y})) ++inBoards;
            }
        EXPECT_EQ(onOthers, 0) << "shelf thing " << k + 1 << " paints over another";
        EXPECT_EQ(inBoards, 0) << "shelf thing " << k + 1 << " reaches into the rack above its foot";
    }
}

// A thing dropped on its shadow flies to its place whole: the picture it
// shows on the way never paints less than most of its shelf picture, stays
// in the frame, and is shown until its shelf picture takes its place.
TEST_F(BathroomAim, APlacedThingFliesToItsPlaceWhole) {
    const bath_room_cleaning& l = *level_;
    // How much of the frame a sprite paints, sampled every 2 units of its box.
    const auto paintedArea = [](const Sprite& s) {
        const engine::Size size = s.contentSize();
        int painted = 0;
        for (float y = 1; y < size.height; y += 2)
            for (float x = 1; x < size.width; x += 2)
                if (s.paintsAt({x, y})) ++painted;
        return float(painted) * 4 * s.scaleX() * s.scaleY();
    };
    for (int placements = 1; placements <= 7; ++placements) {
        playUntil([placements](const bath_room_cleaning& b) { return b.shelf().placedCount >= placements; });
        const std::size_t k = std::size_t(l.shelf().picked - 1);
        SCOPED_TRACE("shelf thing " + std::to_string(k + 1));
        const Sprite& thing = *l.shelf().floorThings[k];
        const Sprite& placed = *l.shelf().placed[k];
        const float whole = paintedArea(placed);
        for (int frame = 0; frame < 45; ++frame) {
            ASSERT_TRUE(thing.isVisible() || placed.isVisible()) << "nothing shown at frame " << frame;
            if (thing.isVisible()) {
                ASSERT_GE(paintedArea(thing), 0.6f * whole) << "shrunk at frame " << frame;
                ASSERT_LE(thing.boundingBox().origin.y + thing.boundingBox().size.height, 768 + 12)
                    << "above the frame at frame " << frame;
            }
            player_->wait();
        }
        EXPECT_FALSE(thing.isVisible());
        EXPECT_TRUE(placed.isVisible());
    }
}

// The tub's, the basin's and the filter's dirt (its holes' too) is drawn as the rest of the
// game is, with an edge a child can see: beside the clean outlines of the
// tub and the basin, a patch blurred all over read as a smudge on the
// screen rather than mud in the tub. Measured as the width of its soft rim:
// the texels that paint faintly (under 70 percent of the picture's fullest
// alpha) against those along the edge of its solid part.
TEST(BathroomLook, DirtHasACrispEdge) {
    std::vector<std::string> pictures;
    for (int i = 1; i <= 3; ++i) pictures.push_back("tub_dirt_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 4; ++i) pictures.push_back("bath_room_basin_dirt_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 3; ++i) pictures.push_back("filter_dirt_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 4; ++i) pictures.push_back("filter_hole_dirt_" + std::to_string(i) + ".png");
    for (const std::string& name : pictures) {
        testplay::SoftRim rim;
        std::string problem;
        ASSERT_TRUE(testplay::measureSoftRim(std::string(TAVRELO_ASSET_DIR) + "/" + name, rim, problem))
            << problem;
        ASSERT_GT(rim.edge, 0) << name;
        EXPECT_LE(rim.width(), 2.5f) << name << ": a soft rim " << rim.width() << " texels wide";
    }
}

// A full bar says the work is done. The bar uncovers its picture from the
// bottom, so the fill must reach the picture's top: drawn with 15 empty
// rows above it, the bar looked full from 95 percent on, while the mop's
// and the basin brush's last spot still had a faint film to take. At the
// most each rubbing step can show before its last spot goes, some of the
// fill must still be covered.
TEST_F(BathroomAim, TheBarLooksFullOnlyOnceItsStepIsDone) {
    const struct {
        const char* tool;
        int spots, movesASpot;
        double barStep;
    } rows[]{
        {"tub brush", 3, 245, 0.13}, {"shower", 1, 91, 1},         {"sponge", 3, 245, 0.13},
        {"cotton", 4, 245, 0.088},   {"basin brush", 4, 245, 0.1}, {"sweeper", 2, 105, 0.45},
        {"mop", 2, 245, 0.2},
    };
    engine::ProgressBar& bar = level_->bar();
    engine::PictureDecoder decoder;
    std::string problem;
    ASSERT_TRUE(
        decoder.decode(std::string(TAVRELO_ASSET_DIR) + "/" + bar.sprite().texture()->name(), problem))
        << problem;
    const int w = decoder.width(), h = decoder.height();
    const std::vector<std::uint8_t> alpha = decoder.alpha();
    int top = h;  // the fill's highest row, counted from the top
    for (int y = 0; y < h && top == h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha[std::size_t(y * w + x)] > 0) top = y;
    for (const auto& row : rows) {
        bar.setPercentage(float((row.spots * row.movesASpot - 1) * row.barStep));
        const float shownFromTop = h * (1 - bar.filledFraction().maxY());
        EXPECT_GE(shownFromTop - float(top), 3)
            << row.tool << " at " << bar.percentage() << " percent shows "
            << "all but " << shownFromTop - float(top) << " rows of its fill";
    }
}

// A tool that rubs needs rubbing where its hint stops: the hand scrubs to
// and fro over the work there, the tool's tip on it at each turn, so that a
// child who copies the hand rubs where the work is.
TEST_F(BathroomAim, EachRubbingHintScrubsOverItsWork) {
    using L = bath_room_cleaning;
    const bath_room_cleaning& l = *level_;
    const engine::Size backdrop = l.tub().backdrop->contentSize();
    const struct {
        const char* tool;
        std::function<bool(const L&)> picking;
        std::vector<engine::Rect> targets;
        Vec2 tip;
        Vec2 reach;  // for a tool that works with its own box: half its size
    } rows[]{
        {"tub brush",
         [](const L& b) { return b.tubStage() == int(L::TubStage::PickBrush); },
         boxes(l.tub().liquid, kTubLiquidSpots),
         kBrushTip,
         {}},
        {"shower",
         [](const L& b) { return b.tubStage() == int(L::TubStage::PickShower); },
         {{{kFrameCentre.x - backdrop.width / 2, kFrameCentre.y - backdrop.height / 2}, backdrop}},
         kShowerTip,
         {}},
        {"sponge",
         [](const L& b) { return b.basinStage() == int(L::BasinStage::PickSponge); },
         boxes(l.filter().dirts, kFilterDirtsAt),
         {},
         {}},
        {"cotton",
         [](const L& b) { return b.basinStage() == int(L::BasinStage::PickCotton); },
         boxes(l.filter().holes, kFilterHolesAt),
         kCottonTip,
         {}},
        {"basin brush",
         [](const L& b) { return b.faucetStage() == int(L::FaucetStage::PickBrush); },
         boxes(l.basin().liquid, kBasinLiquidSpots),
         kBrushTip,
         {}},
        {"sweeper",
         [](const L& b) { return b.floorStage() == int(L::FloorStage::PickSweeper); },
         boxes(l.floor().puddles, kPuddles),
         {},
         {l.floor().sweeper.inHand->contentSize().width / 2,
          l.floor().sweeper.inHand->contentSize().height / 2}},
        {"mop",
         [](const L& b) { return b.floorStage() == int(L::FloorStage::PickMop); },
         boxes(l.floor().liquid, kFloorLiquidSpots),
         kMopTip,
         {}},
    };
    const Sprite& hand = level_->hand();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.picking);
        // Two showings of the hint, the finger up.
        std::optional<Vec2> last;
        float heading = 0;
        int turns = 0;
        for (int frame = 0; frame < 60 * 14; ++frame) {
            player_->wait();
            if (!hand.isVisible()) {
                last = std::nullopt;
                continue;
            }
            const Vec2 now = hand.position() + kFingertip;
            if (last && std::abs(now.x - last->x) > 0.01f) {
                const float dx = now.x - last->x;
                if (heading != 0 && (dx > 0) != (heading > 0)) {
                    ++turns;
                    const Vec2 tip = *last + row.tip;
                    bool onWork = false;
                    for (const engine::Rect& box : row.targets) {
                        const engine::Rect reach{
                            box.origin - row.reach,
                            {box.size.width + 2 * row.reach.x, box.size.height + 2 * row.reach.y}};
                        onWork = onWork || reach.containsPoint(tip);
                    }
                    EXPECT_TRUE(onWork)
                        << "turns with the tip at (" << tip.x << ", " << tip.y << "), off the work";
                }
                heading = dx;
            }
            last = now;
        }
        EXPECT_GE(turns, 3) << "the hand never scrubs over the work";
    }
}

// A hint comes back for the work still to do once the first thing of a step
// is done: the rules' hints showed only the first thing, spot or crack, and
// came back no more once the tool had done anything, so a child who copied
// the hand again went back to what was done. Shown again, a drag hint ends
// with the tool's tip on a place still to do; a rubbing hint scrubs over
// every place still to do.
TEST_F(BathroomAim, EachHintComesBackForTheWorkLeft) {
    using L = bath_room_cleaning;
    const bath_room_cleaning& l = *level_;
    const auto boxTool = [](const Sprite& tool) {
        return Vec2{tool.contentSize().width / 2, tool.contentSize().height / 2};
    };
    struct Row {
        const char* tool;
        std::function<bool(const L&)> oneDone;  // the first place done, the tool home or let go
        std::vector<engine::Rect> places;
        std::function<bool(std::size_t)> toDo;
        Vec2 tip;
        Vec2 reach;  // for a tool that works with its own box: half its size
        bool rubs;
    };
    // In the order they come in play.
    const std::vector<Row> rows{
        {"tub liquid",
         [](const L& b) {
             return b.tub().liquidCount == 1 && b.tubStage() == int(L::TubStage::PickLiquid) && !b.locked();
         },
         boxes(l.tub().liquid, kTubLiquidSpots),
         [&l](std::size_t i) { return l.tub().liquid[i]->opacity() == 0; },
         kLiquidTip,
         {},
         false},
        {"tub brush",
         [](const L& b) { return b.tub().brushCount == 1; },
         boxes(l.tub().liquid, kTubLiquidSpots),
         [&l](std::size_t i) { return l.tub().liquid[i]->opacity() > 10; },
         kBrushTip,
         {},
         true},
        {"tube",
         [](const L& b) {
             return b.tub().crackCount == 1 && b.tubStage() == int(L::TubStage::PickTube) && !b.locked();
         },
         boxes(l.tub().cracks, kCracksAt),
         [&l](std::size_t i) { return l.tub().strips[i]->scale() == 0; },
         kTubeTip,
         {},
         false},
        {"sponge",
         [](const L& b) { return b.filter().spongeCount == 1; },
         boxes(l.filter().dirts, kFilterDirtsAt),
         [&l](std::size_t i) { return l.filter().dirts[i]->opacity() > 10; },
         {},
         boxTool(*l.filter().sponge.inHand),
         true},
        {"cotton",
         [](const L& b) { return b.filter().cottonCount == 1; },
         boxes(l.filter().holes, kFilterHolesAt),
         [&l](std::size_t i) { return l.filter().holes[i]->opacity() > 10; },
         kCottonTip,
         {},
         true},
        {"basin liquid",
         [](const L& b) {
             return b.basin().liquidCount == 1 && b.faucetStage() == int(L::FaucetStage::PickLiquid) &&
                    !b.locked();
         },
         boxes(l.basin().liquid, kBasinLiquidSpots),
         [&l](std::size_t i) { return l.basin().liquid[i]->opacity() == 0; },
         kLiquidTip,
         {},
         false},
        {"basin brush",
         [](const L& b) { return b.basin().brushCount == 1; },
         boxes(l.basin().liquid, kBasinLiquidSpots),
         [&l](std::size_t i) { return l.basin().liquid[i]->opacity() > 10; },
         kBrushTip,
         {},
         true},
        {"sweeper",
         [](const L& b) { return b.floor().sweptCount == 1; },
         boxes(l.floor().puddles, kPuddles),
         [&l](std::size_t i) { return l.floor().puddles[i]->opacity() > 150; },
         {},
         boxTool(*l.floor().sweeper.inHand),
         true},
        {"floor liquid",
         [](const L& b) {
             return b.floor().liquidCount == 1 && b.floorStage() == int(L::FloorStage::PickLiquid) &&
                    !b.locked();
         },
         boxes(l.floor().liquid, kFloorLiquidSpots),
         [&l](std::size_t i) { return l.floor().liquid[i]->opacity() == 0; },
         kFloorLiquidTip,
         {},
         false},
        {"mop",
         [](const L& b) { return b.floor().moppedCount == 1; },
         boxes(l.floor().liquid, kFloorLiquidSpots),
         [&l](std::size_t i) { return l.floor().liquid[i]->opacity() > 10; },
         kMopTip,
         {},
         true},
    };
    const Sprite& hand = level_->hand();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.oneDone);
        player_->up();
        // One whole showing, within 10 s.
        std::vector<Vec2> way;
        for (int frame = 0; frame < 60 * 10 && (way.empty() || hand.isVisible()); ++frame) {
            player_->wait();
            if (hand.isVisible()) way.push_back(hand.position() + kFingertip);
        }
        ASSERT_FALSE(way.empty()) << "no hint comes back";
        const auto on = [&row](Vec2 finger, std::size_t i) {
            const engine::Rect& box = row.places[i];
            const engine::Rect reach{box.origin - row.reach,
                                     {box.size.width + 2 * row.reach.x, box.size.height + 2 * row.reach.y}};
            return reach.containsPoint(finger + row.tip);
        };
        bool endsOnWork = false;
        for (std::size_t i = 0; i < row.places.size(); ++i) {
            if (!row.toDo(i)) continue;
            const auto frames = std::count_if(way.begin(), way.end(), [&](Vec2 p) { return on(p, i); });
            if (row.rubs) {
                EXPECT_GE(frames, 60)
                    << "place " << i << " still to do is scrubbed over for " << frames << " frames";
            }
            endsOnWork = endsOnWork || on(way.back(), i);
        }
        if (!row.rubs) {
            EXPECT_TRUE(endsOnWork) << "the hint ends at (" << way.back().x << ", " << way.back().y
                                    << "), off the places still to do";
        }
    }
}

// The shelf's hint comes back for each thing still on the floor: it starts
// on one and ends where that one's shape on the wall takes it.
TEST_F(BathroomAim, TheShelfHintComesBackForEachThing) {
    using L = bath_room_cleaning;
    const bath_room_cleaning& l = *level_;
    const Sprite& hand = level_->hand();
    for (int placed = 1; placed < 7; ++placed) {
        SCOPED_TRACE("after " + std::to_string(placed) + " put away");
        playUntil([placed](const L& b) {
            return b.shelf().placedCount == placed && b.shelfStage() == int(L::ShelfStage::Pick) &&
                   !b.locked();
        });
        std::vector<Vec2> way;
        for (int frame = 0; frame < 60 * 6 && (way.empty() || hand.isVisible()); ++frame) {
            player_->wait();
            if (hand.isVisible()) way.push_back(hand.position() + kFingertip);
        }
        ASSERT_FALSE(way.empty()) << "no hint comes back";
        bool shown = false;
        for (std::size_t k = 0; k < 7 && !shown; ++k) {
            const Sprite& thing = *l.shelf().floorThings[k];
            if (thing.opacity() != 255 || !thing.boundingBox().containsPoint(way.front())) continue;
            // Held at the fingertip as it was taken, the thing lands over its place.
            const Vec2 held = way.back() + (thing.position() - way.front());
            shown = l.shelf().shadows[k]->boundingBox().containsPoint(held);
        }
        EXPECT_TRUE(shown) << "from (" << way.front().x << ", " << way.front().y << ") to (" << way.back().x
                           << ", " << way.back().y << ")";
    }
}

// The tube squeezes its paste where its nozzle is: all the while the paste
// spreads along a crack, the nozzle stays on the paste's strip.
TEST_F(BathroomAim, TheTubesNozzleLaysThePasteAlongTheCrack) {
    using L = bath_room_cleaning;
    const Sprite& tube = *level_->tub().tube.inHand;
    for (int crack = 1; crack <= 2; ++crack) {
        playUntil([crack](const L& l) {
            return l.tubStage() == int(L::TubStage::TubeSqueezing) && l.tub().crackCount == crack;
        });
        const Sprite& strip = *level_->tub().strips[std::size_t(crack - 1)];
        const engine::Size size = strip.contentSize();
        const Vec2 anchor = strip.anchorPoint();
        const engine::Rect laid{
            {strip.position().x - size.width * anchor.x - 4, strip.position().y - size.height / 2 - 4},
            {size.width + 8, size.height + 8}};
        int spreading = 0;
        for (int frame = 0; frame < 80; ++frame) {  // until the tube goes back at 1.4 s
            player_->wait();
            if (strip.scale() == 0) continue;
            ++spreading;
            const Vec2 nozzle = tube.position() + kTubeTip;
            EXPECT_TRUE(laid.containsPoint(nozzle))
                << "crack " << crack << ", frame " << frame << ": the nozzle at (" << nozzle.x << ", "
                << nozzle.y << ") is off the paste";
        }
        EXPECT_GT(spreading, 30) << "crack " << crack;
    }
}

// No hint follows the first thing put away: the room itself shows, before
// anything is held, where each thing goes. The wall behind the shelf carries
// each thing's shape at its place, darker than the wall round it.
TEST_F(BathroomAim, TheShelfShowsEachThingsShapeBeforeItIsHeld) {
    const bath_room_cleaning& l = *level_;
    engine::PictureDecoder decoder;
    std::string problem;
    ASSERT_TRUE(decoder.decode(std::string(TAVRELO_ASSET_DIR) + "/bathroom_bg.png", problem)) << problem;
    ASSERT_EQ(decoder.width(), 1024);
    ASSERT_EQ(decoder.height(), 768);
    const std::vector<std::uint8_t> room = decoder.premultiplied({0, 0, 1024, 768});
    // The room fills the frame: a design point's texel, rows counted from the top.
    const auto lightness = [&](Vec2 at) {
        const std::size_t i = (std::size_t(767 - int(at.y)) * 1024 + std::size_t(at.x)) * 4;
        return (int(room[i]) + room[i + 1] + room[i + 2]) / 3.0;
    };
    const auto paints = [&](const Sprite& s, Vec2 at) { return s.paintsAt(s.toLocal(l.toWorld(at))); };
    for (std::size_t k = 0; k < l.shelf().placed.size(); ++k) {
        const Sprite& thing = *l.shelf().placed[k];
        const engine::Rect box = thing.boundingBox();
        double inside = 0, outside = 0;
        int in = 0, out = 0;
        for (float y = box.origin.y + 1; y < box.maxY() - 1; y += 2)
            for (float x = box.origin.x + 1; x < box.maxX() - 1; x += 2) {
                if (paints(thing, {x, y}))
                    inside += lightness({x, y}), ++in;
                else
                    outside += lightness({x, y}), ++out;
            }
        ASSERT_GT(in, 0);
        ASSERT_GT(out, 0);
        EXPECT_GE(outside / out - inside / in, 10) << "shelf thing " << k + 1 << ": the wall is only "
                                                   << outside / out - inside / in << " darker where it goes";
    }
}

}  // namespace
