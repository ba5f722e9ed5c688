// The bus aimed at as a child aims: a held tool is drawn with its working
// tip where it works, a hint's fingertip rests on what it shows, and a thing
// to tap answers wherever its picture is.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bus_player.h"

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
        {"washer", t.waterTool.inHand, busView::kSprayNozzle, 6},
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

}  // namespace
}  // namespace bus_test
