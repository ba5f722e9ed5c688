// The bus aimed at as a child aims: a held tool is drawn with its working
// tip where it works, a hint's fingertip rests on what it shows, and a thing
// to tap answers wherever its picture is.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bus_player.h"
#include "engine/picture_decoder.h"
#include "support/bus_script.h"
#include "support/soft_rim.h"

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace bus_test {
namespace {

// On a 1024 x 768 screen design units are pixels, so every offset below is
// in the same units as the pictures.
class BusAim : public BusTest {
protected:
    void SetUp() override { openLevel(0, 1024, 768); }
    // Plays on until `done` holds and the level waits for a touch.
    bool playUntil(const std::function<bool(const busView&)>& done, double limitSeconds = 600) {
        const double end = scenes().time() + limitSeconds;
        while (scenes().time() < end && level()) {
            if (done(*level()) && !level()->busy()) return true;
            if (level()->busy() || !playStep(false)) scenes().stepFrame();
        }
        return false;
    }
    bool playUntil(int target) {
        return playUntil([target](const busView& l) { return l.step() == target; });
    }

    // One showing of the drag hint, as a child sees it: where the fingertip
    // appears and where it stops.
    struct Drag {
        Vec2 from, to;
    };
    std::optional<Drag> watchDragHint(double seconds = 4) {
        const Sprite& hand = level()->dragHand();
        std::optional<Vec2> from;
        Vec2 to{};
        float farthest = -1;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            scenes().stepFrame();
            if (!hand.isVisible()) {
                if (from) break;  // it has shown its way once
                continue;
            }
            const Vec2 tip = hand.position() + busView::kFingertip * hand.scale();
            if (!from) from = tip;
            const float d = std::hypot(tip.x - from->x, tip.y - from->y);
            if (d > farthest) farthest = d, to = tip;
        }
        if (!from) return std::nullopt;
        return Drag{*from, to};
    }
    // The fingertip's whole way over one showing of the drag hint.
    std::vector<Vec2> watchDragWay(double seconds = 6) {
        const Sprite& hand = level()->dragHand();
        std::vector<Vec2> way;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            scenes().stepFrame();
            if (!hand.isVisible()) {
                if (!way.empty()) break;
                continue;
            }
            way.push_back(hand.position() + busView::kFingertip * hand.scale());
        }
        return way;
    }
    Vec2 tapHintTip() const {
        const Sprite& hand = level()->tapHand();
        return hand.position() + busView::kFingertip;  // the hand is at scale 1 on this screen
    }
};

// Whether the sprite paints at a point of the level (or of a popup open at
// scale 1), with a few units of slack for a finger.
bool paintsNear(const Sprite& sprite, Vec2 at, float slack = 6) {
    const Rect box = sprite.boundingBox();
    const engine::Size size = sprite.contentSize();
    for (float dx = -slack; dx <= slack; dx += 3)
        for (float dy = -slack; dy <= slack; dy += 3) {
            const Vec2 p = at + Vec2{dx, dy};
            const Vec2 local{(p.x - box.origin.x) * size.width / box.size.width,
                             (p.y - box.origin.y) * size.height / box.size.height};
            if (sprite.paintsAt(local)) return true;
        }
    return false;
}

std::string where(Vec2 p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; }

// A held tool stands with its anchor on the finger and works at its hit
// marker's offset from there: its picture must paint its tip at that point.
TEST_F(BusAim, EachToolIsDrawnWithItsTipWhereItWorks) {
    const auto& t = level()->tools();
    const struct {
        const char* tool;
        const Sprite* held;
        Vec2 tip;
        float reach;  // how near the tip the picture must paint
    } rows[]{
        {"petrol nozzle", t.nozzle.inHand, busView::kNozzleTip, 6},
        {"oil can", t.oil.inHand, busView::kOilSpout, 6},
        {"glue tube", t.glue.inHand, busView::kGlueTip, 6},
        {"soldering iron", t.welder.inHand, busView::kWelderTip, 6},
        // The blower's air leaves its mouth and works a little ahead of it.
        {"blower", t.blower.inHand, busView::kBlowerMouth, 21},
        {"washer", t.waterTool.inHand, busView::kWaterToolNozzle, 6},
        {"dryer", t.dryer.inHand, busView::kDryerNozzle, 6},
    };
    for (const auto& row : rows) {
        const engine::Size size = row.held->contentSize();
        const Vec2 anchor = row.held->anchorPoint();
        const Vec2 finger{anchor.x * size.width, anchor.y * size.height};
        bool paints = false;
        for (float dx = -row.reach; dx <= row.reach && !paints; dx += 3)
            for (float dy = -row.reach; dy <= row.reach && !paints; dy += 3)
                paints = row.held->paintsAt(finger + row.tip + Vec2{dx, dy});
        EXPECT_TRUE(paints) << row.tool << " paints nothing at its tip";
    }
}

// The oil can works at its spout's tip, and the can reaches it: a long thin
// spout left the tip some 40 units beyond the can, which seemed to work
// beside itself. Near the tip the picture is the can's stout spout, solid a
// finger's width across.
TEST_F(BusAim, TheOilCanReachesItsSpoutsTip) {
    const Sprite& can = *level()->tools().oil.inHand;
    const engine::Size size = can.contentSize();
    const Vec2 anchor = can.anchorPoint();
    const Vec2 tip = Vec2{anchor.x * size.width, anchor.y * size.height} + busView::kOilSpout;
    constexpr float kAcross = 16;
    const auto solid = [&](Vec2 p) {
        for (float r : {0.0f, kAcross / 4, kAcross / 2})
            for (int k = 0; k < 16; ++k) {
                const float a = float(k) * 3.14159265f / 8;
                if (!can.paintsAt(p + Vec2{r * std::cos(a), r * std::sin(a)})) return false;
            }
        return true;
    };
    float nearest = 1e9f;
    for (float x = 0.5f; x < size.width; x += 1)
        for (float y = 0.5f; y < size.height; y += 1)
            if (solid({x, y})) nearest = std::min(nearest, std::hypot(x - tip.x, y - tip.y));
    EXPECT_LE(nearest, 20) << "the can is solid " << kAcross << " across only " << nearest << " from its tip";
}

// The light board is tapped where the child sees it, and its hint points
// there: the hidden marker stands where it meets the navigation box, and its
// box held only the board's corner.
TEST_F(BusAim, TheLightBoardOpensWhereItsPictureIs) {
    ASSERT_TRUE(playUntil(busView::TapLightBoard));
    step(1.5);
    const Sprite& board = *level()->inside().lightBoard;
    const Rect box = board.boundingBox();
    EXPECT_TRUE(level()->tapHand().isVisible());
    EXPECT_TRUE(box.containsPoint(tapHintTip())) << "the hint points at " << where(tapHintTip());
    EXPECT_TRUE(paintsNear(board, tapHintTip(), 0)) << "the hint points at " << where(tapHintTip());
    EXPECT_FALSE(level()->inside().litLightBoard->isVisible()) << "lit before it is mended";

    // The upper left of the board, well away from the marker.
    const Vec2 at{box.origin.x + box.size.width * 0.3f, box.origin.y + box.size.height * 0.7f};
    ASSERT_TRUE(paintsNear(board, at, 0));
    tap(at);
    EXPECT_EQ(level()->step(), busView::PickTowel) << "a tap on the board at " << where(at);
}

// The two glass pieces are taken right one first: each drag hint to the bin
// starts well on the piece that can be taken, not where the two meet.
TEST_F(BusAim, EachGlassHintStartsOnThePieceToTake) {
    const auto& glass = level()->inside().crackedGlass;
    for (int piece = 0; piece < 2; ++piece) {
        SCOPED_TRACE("glass piece " + std::to_string(piece + 1));
        ASSERT_TRUE(playUntil([piece](const busView& l) {
            return l.step() == busView::PickGlassPiece &&
                   (piece == 0) == (l.inside().crackedGlass[0]->opacity() == 255);
        }));
        const std::optional<Drag> drag = watchDragHint();
        ASSERT_TRUE(drag) << "no hint";
        // Well on it: the picture paints all round the fingertip.
        for (Vec2 d : {Vec2{0, 0}, Vec2{-12, 0}, Vec2{12, 0}, Vec2{0, -12}, Vec2{0, 12}})
            EXPECT_TRUE(paintsNear(*glass[piece], drag->from + d, 0)) << "starts at " << where(drag->from);
        if (piece == 0) {
            EXPECT_FALSE(paintsNear(*glass[1], drag->from, 12))
                << "starts at " << where(drag->from) << ", by the other piece";
        }
    }
}

// Once its three spots are welded, the board on the dash shows its lamps lit.
TEST_F(BusAim, TheMendedLightBoardShowsItsLampsLit) {
    ASSERT_TRUE(playUntil(busView::PickNewGlass));
    EXPECT_TRUE(level()->inside().litLightBoard->isVisible());
}

// Each wire of the wire puzzle is taken at its loose end and dragged to its
// socket: the hint shows that drag, from the end to the socket.
TEST_F(BusAim, EachWireHintDragsItsEndToItsSocket) {
    for (int n = 0; n < 6; ++n) {
        ASSERT_TRUE(playUntil([n](const busView& l) {
            return l.step() == busView::PickFirstWireEnd + n && l.wireSelection() == std::max(0, 2 * n - 1);
        })) << "wire "
            << n + 1;
        const std::optional<Drag> drag = watchDragHint();
        ASSERT_TRUE(drag) << "wire " << n + 1 << ": no drag hint";
        const auto& box = level()->wireBox();
        EXPECT_TRUE(paintsNear(*box.looseWires[n], drag->from))
            << "wire " << n + 1 << ": the hint starts off the wire, at " << where(drag->from);
        EXPECT_TRUE(box.sockets[n]->boundingBox().containsPoint(drag->to))
            << "wire " << n + 1 << ": the hint stops off the socket, at " << where(drag->to);
        EXPECT_TRUE(playStep(false)) << "wire " << n + 1;
    }
}

// After the first drop the oil can goes back to the tray to be taken again:
// its hint shows the way to the second drop, the spout ending on it.
TEST_F(BusAim, AfterTheFirstOilDropTheHintShowsTheSecond) {
    const auto& drops = level()->outside().oilDrops;
    ASSERT_TRUE(playUntil(busView::PickOil));
    ASSERT_TRUE(playStep(false));
    ASSERT_TRUE(playUntil([&](const busView& l) { return l.step() == busView::PickOil; }, 5));
    ASSERT_EQ(drops[0]->opacity() + drops[1]->opacity(), 254 + 255) << "one drop made";
    const Sprite& left = drops[0]->opacity() == 255 ? *drops[0] : *drops[1];
    const std::optional<Drag> drag = watchDragHint();
    ASSERT_TRUE(drag) << "no hint after the first drop";
    EXPECT_TRUE(paintsNear(*level()->tools().oil.thumb, drag->from)) << "starts at " << where(drag->from);
    const Vec2 spout = drag->to + busView::kOilSpout;
    const Vec2 drop = left.position();
    EXPECT_LE(std::hypot(spout.x - drop.x, spout.y - drop.y), 10) << "the spout stops at " << where(spout);
}

// The welder welds its three spots in one drag: its hint goes on from spot
// to spot with the welder's tip over each. It stopped on the first, and a
// child who copied it welded one spot and waited.
TEST_F(BusAim, TheWelderHintPassesOverEverySpot) {
    ASSERT_TRUE(playUntil(busView::PickWelder));
    const std::vector<Vec2> way = watchDragWay();
    ASSERT_FALSE(way.empty()) << "no hint";
    EXPECT_TRUE(paintsNear(*level()->tools().welder.thumb, way.front()))
        << "starts at " << where(way.front());
    for (const Sprite* spot : level()->lightBoard().weldSpots) {
        float nearest = 1e9f;
        for (Vec2 finger : way) {
            const Vec2 tip = finger + busView::kWelderTip;
            nearest = std::min(nearest, std::hypot(tip.x - spot->position().x, tip.y - spot->position().y));
        }
        EXPECT_LE(nearest, 8) << "the tip passes no nearer than " << nearest << " to the spot at "
                              << where(spot->position());
    }
}

// The glue tube spreads its glue by rubbing the wheel: its hint takes the
// tube from the tray to the rim and rubs there, the tube's drawn tip on the
// glue's ring for at least the 96 moves that fill the bar, when it comes and
// again after a let-go with the bar part full. It was the horn's drag, which
// stopped on the horn: the tip crossed the rim on its way and rested, and a
// child copying it let go with the bar far from full.
TEST_F(BusAim, TheGlueHintRubsTheTubesTipOverTheRim) {
    const busView::Tool& glue = level()->tools().glue;
    const Sprite& ring = *level()->inside().steeringGlue;
    // The moves of a showing, as a finger copying it makes them, with the
    // tube's tip on the glue's picture.
    const auto rubsOnTheRing = [&](const std::vector<Vec2>& way) {
        int rubs = 0;
        for (std::size_t k = 1; k < way.size(); ++k)
            if (way[k] != way[k - 1] && paintsNear(ring, way[k] + busView::kGlueTip, 0)) ++rubs;
        return rubs;
    };
    ASSERT_TRUE(playUntil(busView::PickGlue));
    const std::vector<Vec2> way = watchDragWay();
    ASSERT_FALSE(way.empty()) << "no hint";
    EXPECT_TRUE(paintsNear(*glue.thumb, way.front())) << "starts at " << where(way.front());
    EXPECT_GE(rubsOnTheRing(way), 96) << "ends at " << where(way.back());

    // A few strokes, then a let-go: the hint comes back and rubs again.
    down(pickPoint(*glue.thumb));
    ASSERT_EQ(level()->step(), busView::RubGlue);
    const Vec2 rub = way.back();
    for (int n = 0; n < 20; ++n) moveTo(rub + Vec2{float(n % 2) * 4, 0});
    up();
    ASSERT_TRUE(playUntil([](const busView& l) { return l.step() == busView::PickGlue; }, 5));
    ASSERT_GT(level()->bars().work->percentage(), 0);
    const std::vector<Vec2> again = watchDragWay();
    ASSERT_FALSE(again.empty()) << "no hint after the let-go";
    EXPECT_TRUE(paintsNear(*glue.thumb, again.front())) << "starts at " << where(again.front());
    EXPECT_GE(rubsOnTheRing(again), 96) << "ends at " << where(again.back());
}

// Every tap hint rests its fingertip on the picture of what the step taps,
// as the hand pulses: the light board's wires, the black wire and the broken
// gear had it 4 to 35 units beside them.
TEST_F(BusAim, EveryTapHintPointsAtWhatItShows) {
    std::set<int> seen;
    while (level() && level()->step() != busView::Finished) {
        if (level()->busy()) {
            scenes().stepFrame();
            continue;
        }
        const int now = level()->step();
        const Sprite* target = testplay::busGesture(*level()).tap;
        if (target && seen.insert(now).second) {
            SCOPED_TRACE("step " + std::to_string(now));
            step(1.5);
            const Sprite& hand = level()->tapHand();
            EXPECT_TRUE(hand.isVisible()) << "no tap hint";
            for (int frame = 0; frame < 60; frame += 6, step(0.1)) {
                const Vec2 tip = hand.position() + busView::kFingertip * hand.scale();
                EXPECT_TRUE(paintsNear(*target, tip, 0))
                    << "the hint points at " << where(tip) << " at scale " << hand.scale() << ", beside "
                    << target->texture()->name();
            }
        }
        if (!playStep(false)) scenes().stepFrame();
    }
    EXPECT_GE(seen.size(), 20u);
}

// Every drag hint starts with its fingertip on the picture of what the step
// takes.
TEST_F(BusAim, EveryDragHintStartsOnWhatItTakes) {
    std::set<std::pair<int, const Sprite*>> seen;
    while (level() && level()->step() != busView::Finished) {
        if (level()->busy()) {
            scenes().stepFrame();
            continue;
        }
        const int now = level()->step();
        const Sprite* taken = testplay::busGesture(*level()).pick;
        if (taken && seen.insert({now, taken}).second) {
            SCOPED_TRACE("step " + std::to_string(now));
            const std::vector<Vec2> way = watchDragWay(10);
            if (way.empty()) {
                ADD_FAILURE() << "no drag hint";
            } else {
                EXPECT_TRUE(paintsNear(*taken, way.front()))
                    << "the hint starts at " << where(way.front()) << ", beside " << taken->texture()->name()
                    << " at " << where(taken->position());
            }
        }
        if (!playStep(false)) scenes().stepFrame();
    }
    EXPECT_GE(seen.size(), 20u);
}

// The screwdriver turns one screw a drag, in their order, on the gear box
// and on the air conditioner, out and back in: each round's hint starts on
// the screwdriver and ends on the screw whose turn it is. It always ended by
// the first, and from the second screw on showed no screw at all.
TEST_F(BusAim, EachScrewdriverHintEndsOnTheScrewToTurn) {
    struct Round {
        int pick;
        const char* name;
        std::function<const Sprite*(const busView&, int)> screw;
    };
    const std::vector<Round> rounds{
        {busView::PickScrewdriverForLid, "gear box, out",
         [](const busView& l, int k) { return l.gearBox().screws[k]; }},
        {busView::PickScrewdriverForLidAgain, "gear box, in",
         [](const busView& l, int k) { return l.gearBox().looseScrews[k]; }},
        {busView::PickScrewdriverForAc, "air conditioner, out",
         [](const busView& l, int k) { return l.airConditioner().screws[k]; }},
        {busView::PickScrewdriverForAcAgain, "air conditioner, in",
         [](const busView& l, int k) { return l.airConditioner().looseScrews[k]; }},
    };
    for (const Round& round : rounds) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(round.name) + ", screw " + std::to_string(k + 1));
            ASSERT_TRUE(
                playUntil([&](const busView& l) { return l.step() == round.pick && l.screwIndex() == k; }));
            const std::optional<Drag> drag = watchDragHint();
            ASSERT_TRUE(drag) << "no hint";
            EXPECT_TRUE(paintsNear(*level()->tools().screwdriver.thumb, drag->from))
                << "starts at " << where(drag->from);
            const Sprite& screw = *round.screw(*level(), k);
            EXPECT_TRUE(paintsNear(screw, drag->to))
                << "ends at " << where(drag->to) << ", the screw is at " << where(screw.position());
            ASSERT_TRUE(playStep(false));
        }
    }
}

// While the can pours on a drop, oil runs from its spout onto the drop, and
// stays there as the can goes home: hung from the can, it went with it,
// pouring onto the road and the tray. None is left once the can is back.
TEST_F(BusAim, OilRunsFromTheSpoutOntoTheDrop) {
    const busView::Tool& oil = level()->tools().oil;
    const Sprite& pour = *level()->tools().oilPour;
    const Sprite& drop = *level()->outside().oilDrops[0];
    // Whether the pour paints on the screen near a point.
    const auto pours = [&](Vec2 at) {
        for (const engine::Node* n = &pour; n; n = n->parent())
            if (!n->isVisible()) return false;
        if (pour.opacity() == 0) return false;
        const Vec2 local = pour.toLocal(level()->toWorld(at));
        for (float dx = -3; dx <= 3; dx += 1)
            if (pour.paintsAt(local + Vec2{dx, 0})) return true;
        return false;
    };
    const auto spout = [&] { return oil.inHand->position() + busView::kOilSpout; };
    ASSERT_TRUE(playUntil(busView::PickOil));
    down(pickPoint(*oil.thumb));
    ASSERT_EQ(level()->step(), busView::DripOil);
    const Vec2 finger = drop.position() - busView::kOilSpout;
    moveTo(finger + Vec2{0, 60});
    EXPECT_FALSE(pours(spout() + Vec2{0, -8})) << "oil runs before the can is on a drop";
    moveTo(finger);
    ASSERT_EQ(drop.opacity(), 254) << "the spout on the drop made no drop";
    const Vec2 poured = spout();
    step(0.1);
    EXPECT_TRUE(pours(poured + Vec2{0, -30})) << "nothing runs from the spout onto " << where(poured);
    up();
    bool left = false, carried = false;
    for (int frame = 0; frame < 2 * 60; ++frame, scenes().stepFrame()) {
        const Vec2 now = spout();
        if (std::hypot(now.x - poured.x, now.y - poured.y) > 40 && pours(now + Vec2{0, -8})) carried = true;
        left = pour.isVisible() && pour.opacity() > 0;
    }
    EXPECT_FALSE(carried) << "the oil runs from the spout as the can goes home";
    EXPECT_FALSE(left) << "oil still runs after the can has gone back";
    // Taken again for the second drop, the can comes with its spout dry.
    ASSERT_TRUE(playUntil([](const busView& l) { return l.step() == busView::PickOil; }, 5));
    down(pickPoint(*oil.thumb));
    ASSERT_EQ(level()->step(), busView::DripOil);
    moveTo(finger + Vec2{0, 60});
    EXPECT_FALSE(pours(spout() + Vec2{0, -8})) << "the can taken again still pours";
}

// The music unit's cover, set aside while the shale is changed, lies on the
// unit's body: not over the dustbin that comes for the old shale, nor over
// the screws at the unit's corners.
TEST_F(BusAim, TheSetAsideCoverHidesNothingInUse) {
    ASSERT_TRUE(playUntil(busView::PickOldShale));
    const Rect cover = level()->musicUnit().coverPart->boundingBox();
    const Rect bin = level()->dustbinFront().boundingBox();
    EXPECT_FALSE(cover.intersectsRect(bin)) << "the cover lies over the dustbin";
    // The unit's corner screws, drawn in its picture, and their heads' size.
    for (Vec2 screw : {Vec2{164, 572}, Vec2{860, 572}, Vec2{164, 196}, Vec2{860, 196}}) {
        const Rect head{{screw.x - 12, screw.y - 12}, {24, 24}};
        EXPECT_FALSE(cover.intersectsRect(head)) << "the cover lies over the screw at " << where(screw);
    }
}

// Once its sixth wire is joined, the wire box shrinks away over the music
// unit; its dimmer fades as it starts, so no dark square shrinks with it.
TEST_F(BusAim, AClosingCloseUpLeavesNoDarkSquare) {
    ASSERT_TRUE(playUntil([](const busView& l) { return l.wireSelection() == 9; }));
    ASSERT_TRUE(playStep(false));  // the sixth wire
    const engine::Layer& box = *level()->wireBox().layer;
    const auto& first = box.children().front();
    const auto* dimmer = dynamic_cast<const Sprite*>(first.get());
    ASSERT_TRUE(dimmer && dimmer->texture()->name() == "popup_back_orvek.png");
    for (int frame = 0; frame < 3 * 60 && box.scale() == 1; ++frame) scenes().stepFrame();
    ASSERT_LT(box.scale(), 1) << "the wire box does not close";
    while (box.isVisible() && box.scale() >= 0.7f) scenes().stepFrame();
    EXPECT_EQ(dimmer->opacity(), 0) << "at scale " << box.scale();
}

// A part of a close-up that the child may take while the close-up still
// grows answers where it is drawn then, also where that is outside its box
// at full size: the music unit's cover, and the wire box's first wire, which
// is free to take as soon as the knob is off.
TEST_F(BusAim, APartOfAGrowingCloseUpAnswersWhereItIsDrawn) {
    const struct {
        const char* part;
        int step;
        int after;
        const Sprite* (*sprite)(const busView&);
    } rows[]{
        {"the music unit's cover", busView::TapCoverPart, busView::PickOldShale,
         [](const busView& l) -> const Sprite* { return l.musicUnit().coverPart; }},
        {"the first wire", busView::PickFirstWireEnd, busView::PickFirstWireEnd + 1,
         [](const busView& l) -> const Sprite* { return l.wireBox().looseWires[0]; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.part);
        SetUp();
        ASSERT_TRUE(playUntil(row.step));
        const Sprite& part = *row.sprite(*level());
        const engine::Node& popup = *part.parent();
        for (int frame = 0; frame < 2 * 60 && popup.scale() < 0.6f; ++frame) scenes().stepFrame();
        ASSERT_TRUE(popup.scale() >= 0.6f && popup.scale() < 0.9f) << "at scale " << popup.scale();
        ASSERT_FALSE(level()->busy());
        // A point where the part paints as it is drawn now, off its full-size box.
        const engine::Size size = part.contentSize();
        std::optional<Vec2> at;
        for (float x = 0.5f; x < size.width && !at; x += 2)
            for (float y = 0.5f; y < size.height && !at; y += 2) {
                const Vec2 drawn = level()->toLocal(part.toWorld({x, y}));
                if (part.paintsAt({x, y}) && !part.boundingBox().containsPoint(drawn)) at = drawn;
            }
        ASSERT_TRUE(at) << "drawn wholly within its full-size box";
        down(*at);
        EXPECT_EQ(level()->step(), row.after)
            << "a press at " << where(*at) << ", at scale " << popup.scale();
        up();
    }
}

// The music unit's close-up grows over the cabin with no dark square
// growing with it: its dimmer comes in only as it reaches full size.
TEST_F(BusAim, AnOpeningCloseUpGrowsWithNoDarkSquare) {
    ASSERT_TRUE(playUntil(busView::TapMusicUnit));
    const engine::Layer& unit = *level()->musicUnit().layer;
    const auto* dimmer = dynamic_cast<const Sprite*>(unit.children().front().get());
    ASSERT_TRUE(dimmer && dimmer->texture()->name() == "popup_back_orvek.png");
    tap(pickPoint(*level()->inside().smallMusicUnit));
    ASSERT_EQ(level()->step(), busView::TapCoverPart);
    int growing = 0;
    for (int frame = 0; frame < 2 * 60 && unit.scale() < 0.7f; ++frame, scenes().stepFrame())
        if (unit.isVisible() && unit.scale() > 0) {
            ++growing;
            EXPECT_EQ(dimmer->opacity(), 0) << "at scale " << unit.scale();
        }
    ASSERT_GT(growing, 10);
    step(1);
    EXPECT_EQ(unit.scale(), 1);
    EXPECT_EQ(dimmer->opacity(), 255);
}

// Everything a child takes or taps is at least 64 units each way.
TEST_F(BusAim, ThingsToTakeOrTapAreLargeEnough) {
    const busView& l = *level();
    const auto& t = l.tools();
    std::vector<const Sprite*> things{l.corner().more,
                                      l.corner().home,
                                      l.corner().next,
                                      l.outside().oldWheel,
                                      l.outside().newWheel,
                                      l.inside().horn,
                                      l.inside().steeringBase,
                                      l.inside().lightBoard,
                                      l.inside().blackWire,
                                      l.inside().brokenGear,
                                      l.inside().smallMusicUnit,
                                      l.inside().smallAc,
                                      l.gearBox().lid,
                                      l.gearBox().openLid,
                                      l.musicUnit().coverPart,
                                      l.musicUnit().oldShale,
                                      l.musicUnit().knob,
                                      l.airConditioner().front,
                                      l.airConditioner().cover,
                                      t.greenWire,
                                      t.redWire,
                                      t.yellowWire,
                                      t.net};
    for (const busView::Tool* tool :
         {&t.nozzle, &t.oil, &t.wrench, &t.nut, &t.picker, &t.screwdriver, &t.steeringWheel, &t.horn, &t.glue,
          &t.cover, &t.towel, &t.welder, &t.glass, &t.shale, &t.knob, &t.tissue, &t.blower, &t.waterTool,
          &t.dryer})
        things.push_back(tool->thumb);
    for (const Sprite* s : l.inside().crackedGlass) things.push_back(s);
    for (const Sprite* s : l.gearBox().oldPieces) things.push_back(s);
    for (const Sprite* s : l.wireBox().looseWires) things.push_back(s);
    for (const auto* wire : {&l.lightBoard().yellowWire, &l.lightBoard().pinkWire, &l.lightBoard().redWire})
        for (const Sprite* frame : *wire) things.push_back(frame);
    for (const Sprite* thing : things) {
        const Rect box = thing->boundingBox();
        EXPECT_GE(box.size.width, 64) << thing->texture()->name();
        EXPECT_GE(box.size.height, 64) << thing->texture()->name();
    }
}

// The new wheel, and then its nut, are carried into the empty arch and let
// go at its middle, by a way that does not pass the arch's lower left.
TEST_F(BusAim, TheNewWheelAndItsNutGoWhereTheOldWheelStood) {
    const Vec2 hub{335.722f, 226};
    // Up from where it is taken, across above the arch, and down into it.
    const auto carryIntoTheArch = [&](const Sprite& thing, int carrying) {
        const Vec2 start = pickPoint(thing);
        down(start);
        Vec2 at = start;
        for (const Vec2 to : {Vec2{start.x, 420}, Vec2{hub.x, 420}, hub}) {
            const Vec2 from = at;
            for (int f = 1; f <= 12 && level()->step() == carrying; ++f)
                moveTo(at = from + (to - from) * (f / 12.0f));
        }
        up();
    };
    ASSERT_TRUE(playUntil(busView::PickNewWheel));
    carryIntoTheArch(*level()->outside().newWheel, busView::FitNewWheel);
    EXPECT_EQ(level()->step(), busView::PickNut) << "the wheel let go in the arch did not go on";
    ASSERT_TRUE(playUntil(busView::PickNut));
    carryIntoTheArch(*level()->tools().nut.thumb, busView::FitNut);
    EXPECT_EQ(level()->step(), busView::PickWrenchAgain) << "the nut let go on the hub did not go on";
}

// The part of a sprite's own picture that it paints, in its own units.
Rect paintedPart(const Sprite& sprite) {
    const engine::Size size = sprite.contentSize();
    float left = size.width, right = 0, bottom = size.height, top = 0;
    for (float x = 0.5f; x < size.width; x += 1)
        for (float y = 0.5f; y < size.height; y += 1)
            if (sprite.paintsAt({x, y})) {
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
    return {{left, bottom}, {right - left, top - bottom}};
}

// The dryer on the tray is the dryer in hand at one scale each way, and all
// of it lies on the tray.
TEST_F(BusAim, TheDryerOnTheTrayIsTheDryerInHandAndStaysOnTheTray) {
    const busView::Tool& dryer = level()->tools().dryer;
    const Rect thumb = paintedPart(*dryer.thumb);
    const Rect held = paintedPart(*dryer.inHand);
    ASSERT_GT(thumb.size.height, 0);
    const float thumbShape = thumb.size.width / thumb.size.height;
    const float heldShape = held.size.width / held.size.height;
    EXPECT_NEAR(thumbShape / heldShape, 1, 0.06)
        << "squashed: " << thumbShape << " wide per unit high, in hand " << heldShape;

    ASSERT_TRUE(playUntil(busView::PickDryer));
    // Where a part of a sprite's picture lands on the screen.
    const auto onScreen = [](const Sprite& sprite, const Rect& part) {
        const Rect box = sprite.boundingBox();
        const float sx = box.size.width / sprite.contentSize().width;
        const float sy = box.size.height / sprite.contentSize().height;
        return Rect{{box.origin.x + part.origin.x * sx, box.origin.y + part.origin.y * sy},
                    {part.size.width * sx, part.size.height * sy}};
    };
    const Sprite& plate = *level()->tools().tray;
    const Rect tray = onScreen(plate, paintedPart(plate));
    const Rect drawn = onScreen(*dryer.thumb, thumb);
    EXPECT_GE(drawn.origin.x, tray.origin.x);
    EXPECT_GE(drawn.origin.y, tray.origin.y);
    EXPECT_LE(drawn.origin.x + drawn.size.width, tray.origin.x + tray.size.width);
    EXPECT_LE(drawn.origin.y + drawn.size.height, tray.origin.y + tray.size.height);
}

// The door opens the bus wherever it is tapped, high or low, and its hint
// points at it.
TEST_F(BusAim, TheBusOpensWhereverItsDoorIsTapped) {
    ASSERT_TRUE(playUntil(busView::TapBusDoor));
    step(1);
    const Vec2 tip = tapHintTip();
    EXPECT_TRUE(tip.x >= 268 && tip.x <= 350 && tip.y >= 300 && tip.y <= 505) << "the hint at " << where(tip);
    for (const Vec2 at : {Vec2{310, 490}, Vec2{280, 310}}) {
        SetUp();
        ASSERT_TRUE(playUntil(busView::TapBusDoor));
        tap(at);
        EXPECT_EQ(level()->step(), busView::PickPicker) << "a tap on the door at " << where(at);
    }
}

// The mud on the bus has a crisp edge, as the rest of the game's mud: a
// blurred rim reads as a smudge on the screen rather than dirt on the part,
// and hides where the last of it still is. The soft rim (the texels that are
// neither clear nor solid) is measured against the length of the solid edge,
// which gives its mean width in texels. The blurred mud measured 3 to 7.
TEST(BusLook, DirtHasACrispEdge) {
    const char* pictures[]{
        "steering_dirt_orvek.png",      "ac_dirt_orvek.png",       "ac_net_water_dirt_orvek.png",
        "ac_net_grover_dirt_orvek.png", "small_ac_dust_orvek.png", "chip_dust_orvek.png",
    };
    for (const char* name : pictures) {
        testplay::SoftRim rim;
        std::string problem;
        ASSERT_TRUE(testplay::measureSoftRim(std::string(TAVRELO_ASSET_DIR) + "/" + name, rim, problem))
            << problem;
        ASSERT_GT(rim.edge, 0) << name;
        EXPECT_LE(rim.width(), 2.5f) << name << ": a soft rim " << rim.width() << " texels wide";
    }
}

// The fitted sat-nav glass shines in one corner and leaves the map clear: a
// bright stroke across the map reads to a child as the crack still there.
// Every texel of the pane brighter than its faint tint lies in its top left
// corner, well before the diagonal from the top right to the bottom left.
TEST(BusLook, TheNewGlassShinesOnlyInItsCorner) {
    engine::PictureDecoder decoder;
    std::string problem;
    ASSERT_TRUE(decoder.decode(std::string(TAVRELO_ASSET_DIR) + "/new_glass_orvek.png", problem)) << problem;
    ASSERT_EQ(decoder.width(), 160);
    ASSERT_EQ(decoder.height(), 120);
    const std::vector<std::uint8_t> alpha = decoder.alpha();
    // The pane lies 14, 12 in from the picture's corner and is 132 x 84; the
    // bright edge round it is left out.
    constexpr int left = 14, top = 12, w = 132, h = 84, edge = 6, tint = 90;
    int shining = 0;
    for (int y = top + edge; y < top + h - edge; ++y)
        for (int x = left + edge; x < left + w - edge; ++x) {
            if (alpha[std::size_t(y * 160 + x)] <= tint) continue;
            ++shining;
            EXPECT_LT(float(x - left) / w + float(y - top) / h, 0.9f) << "glare at " << x << ", " << y;
        }
    EXPECT_GT(shining, 200) << "the glass shows no shine at all";
}

}  // namespace
}  // namespace bus_test
