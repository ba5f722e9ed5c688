// The hint hands: one shows a drag from a tool to its target again and
// again, the other pulses over the part to tap. The level's first hand
// pointed down and to the right, so the points sit up and to the left of what
// they show; the hands now point down, from above the same spots. A drag
// ends where the finger must stop for the tool to work: for a tool that works
// at its tip, the tip is then on the target.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/hint_hand.h"
#include "engine/action.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

struct DragPath {
    Vec2 from;
    Vec2 to;
};
constexpr std::array<DragPath, busView::kDragPathCount> kDragPaths{{
    {{75, 100}, {840, 279}},
    {{75, 100}, {310, 255}},
    {{75, 100}, {490.506714f, 420.864349f}},
    {{870, 410}, {85, 230}},
    {{75, 100}, {925, 370}},
    {{75, 100}, {185, 590}},
    // The old wire pieces' hint ended at (85, 250): a piece under the
    // fingertip there only met the dustbin's rim, and a child copying it
    // binned nothing. It ends where the glass pieces' does, over the bin.
    {{380, 375}, {85, 230}},
    {{75, 100}, {380, 375}},
    {{500, 315}, {85, 250}},
    {{75, 100}, {500, 315}},
    {{75, 100}, {730, 350}},
    {{75, 100}, {512, 384}},
    {{75, 100}, {140, 570}},
    // The welder's path ended at (150, 450), where its tip, 150 left of and
    // 108 above the finger, met no weld spot; it ended then with the tip on
    // the first spot, and a child who stopped there welded one spot of
    // three. It goes on now from spot to spot (see HandOneWay).
    {{75, 100}, {287, 346}},
    // The paths of their own (see HintPath): each ends with the tool's
    // working part on its target.
    {{75, 100}, {324, 333}},   // the oil can's spout over the first drop
    {{100, 100}, {310, 255}},  // from the narrow nut to the wheel
    {{75, 100}, {380, 492}},   // the green wire to its place
    {{75, 100}, {380, 420}},   // the red wire to its place
    {{75, 100}, {582, 472}},   // the glue tube to the rim (its rub: HandOneWay)
}};

// The glass pieces' and the old wire pieces' paths started at (870, 410)
// and (380, 375), beside the second glass piece and beside every old piece,
// so a child touching there took nothing. The pieces lie apart, so each of
// these drags now starts on the next piece left.
constexpr int kGlassPiecesPath = 3;
// Where the drags of the tools on the tray start, and the left side of the
// steering cover's ring from its middle.
constexpr Vec2 kFromTray{75, 100};
constexpr Vec2 kCoverRingLeft{-47, 0};
// Where a new wire's wave crosses its picture's middle row, from its middle.
constexpr Vec2 kWireWaveMiddle{-15, -3};
constexpr int kOldWirePiecesPath = 6;
// The points below are where the level's first hand picture stood, with its
// fingertip 35 right of and 35 below them (times the hand's scale). The hand
// picture points up; turned, it points down and stands with its own
// fingertip on that same spot.
constexpr Vec2 kFirstFingertip{35, -35};

// The glue goes on the wheel's rim, the ring of the glue's picture: 132 from
// the wheel's middle, which is 3.3 below the picture's, and 30 wide. Its hint
// rubs the tube's tip to and fro along the rim's right side, between these
// two angles (degrees, anticlockwise from the right), this many times each
// way; the straight stroke between them stays within the ring. The finger,
// 110 left of and 101 above the tip, then rubs over the wheel itself; with
// the tip on the rim's upper left it rubbed over the window.
constexpr Vec2 kGlueRingMiddle{0, -3.3f};
constexpr float kGlueRingRadius = 132;
constexpr float kGlueRubFrom = 20;
constexpr float kGlueRubTo = -20;
constexpr int kGlueRubs = 3;

Vec2 handOver(Vec2 place, float scale) {
    return common::handPlaceFor(place + kFirstFingertip * scale, common::kHandFingertip, busView::kHandTurn,
                                scale);
}

constexpr std::array<Vec2, 25> kTapPoints{{
    {310, 190},
    {300, 400},
    {575, 280},
    {485.901062f, 428.032349f},
    // The light board's hint stood at (800, 380), its fingertip on the edge
    // of the navigation box; it points at the middle of the board.
    {738, 435},
    // The light board's wires, the navigation box's black wire and the
    // broken gear: their hints stood with the fingertip 4 to 35 beside the
    // wire or the knob, on the board or the dash. A wire is tapped where it
    // breaks, by the clip (the fingertip on its left half's top, 25 left of
    // and 13 above the wire's middle, on both its frames); the black wire
    // halfway down; the gear at its cracked knob.
    {195, 378},
    {410, 203},
    {680, 453},
    {957, 387},
    {680, 157},
    {185, 590},
    // The open lid's tap hint stood at (40, 515), the hand cut in half by the
    // frame's left edge; it stands 30 to the right, wholly in the frame, its
    // fingertip still on the lid.
    {70, 515},
    {850, 180},
    {500, 325},
    // The set-aside cover's tap hint stood at (30, 310), off the left edge
    // like the cover itself; it stands on the cover where it is set down now.
    {140, 365},
    {725, 340},
    {190, 600},
    {761, 301},
    {268.665588f, 304.128265f},
    {682.410889f, 447.488373f},
    {273.271271f, 413.69635f},
    {672.431824f, 603.136414f},
    {900, 250},
    {380, 530},
    {195, 378},  // the yellow wire's second tap, where its first is
}};

}  // namespace

void busView::HandOneWay(int path) {
    if (path < 0 || path >= int(kDragPaths.size())) return;
    const DragPath& p = kDragPaths[path];
    const float mean = frame_.mean();
    Vec2 from = handOver(frame_.at(p.from.x, p.from.y), mean);
    const auto left = [](const auto& pieces) -> const Sprite* {
        for (const Sprite* piece : pieces)
            if (piece->opacity() == 255) return piece;
        return nullptr;
    };
    const Sprite* piece = path == kGlassPiecesPath     ? left(inside_.crackedGlass)
                          : path == kOldWirePiecesPath ? left(gearBox_.oldPieces)
                                                       : nullptr;
    if (piece) from = inView(*piece) - kFingertip * mean;
    // A drag from the tray started by the tray's left end, 34 left of the
    // tool's middle: beside the nozzle's handle, the picker's jaws, the new
    // steering wheel's rim, the cover's ring, the blower, the washer and the
    // dryer. It starts on the tool to take, by its middle, the cover (a ring)
    // by its left side and a new wire (a wave) where it crosses the middle.
    if (p.from == kFromTray) {
        if (const Sprite* thumb = step_ == PickNozzle ? tools_.nozzle.thumb : trayThumb()) {
            const bool wire =
                thumb == tools_.yellowWire || thumb == tools_.greenWire || thumb == tools_.redWire;
            const Vec2 grip = thumb == tools_.cover.thumb ? kCoverRingLeft : wire ? kWireWaveMiddle : Vec2{};
            from = inView(*thumb) + grip * mean - kFingertip * mean;
        }
    }
    std::vector<Vec2> way{from, handOver(frame_.at(p.to.x, p.to.y), mean)};
    // The hand over the fingertip that puts `tip` (from the finger) on `work`.
    const auto withTipOn = [&](const Node& work, Vec2 tip) {
        return inView(work) - frame_.scaled(tip) - kFingertip * mean;
    };
    // The oil can's drag ends with its spout on the next drop still to make.
    if (path == OilPath) {
        for (const Sprite* drop : outside_.oilDrops)
            if (drop->opacity() == 255) {
                way.back() = withTipOn(*drop, kOilSpout);
                break;
            }
    }
    // The welder works in one drag over all three spots, but its hint
    // stopped on the first, and a child who copied it welded that one and
    // waited. It goes on from spot to spot, the tip on each still to weld.
    // It starts on the welder's picture: the path's start, by its tray's
    // edge, was on the welder's box but beside what it paints.
    if (path == WelderPath) {
        way = {inView(*tools_.welder.thumb) - kFingertip * mean};
        for (const Sprite* spot : lightBoard_.weldSpots)
            if (spot->opacity() == 255) way.push_back(withTipOn(*spot, kWelderTip));
        if (way.size() == 1) way.push_back(handOver(frame_.at(p.to.x, p.to.y), mean));
    }
    // The glue's hint was the horn's drag, to the horn, and stopped there: a
    // child copying it let go with the bar far from full and was shown the
    // same drag again, never the rubbing. It takes the tube to the rim and
    // rubs there to and fro, the tube's tip on the glue's ring, long enough
    // that one copy fills the bar.
    if (path == GluePath) {
        const Sprite& patch = *inside_.steeringGlue;
        const auto tipOnRim = [&](float degrees) {
            const float a = degrees * std::numbers::pi_v<float> / 180;
            const Vec2 onRim =
                inView(patch) + (kGlueRingMiddle + Vec2{std::cos(a), std::sin(a)} * kGlueRingRadius) * mean;
            return onRim - frame_.scaled(kGlueTip) - kFingertip * mean;
        };
        way = {inView(*tools_.glue.thumb) - kFingertip * mean};
        for (int k = 0; k < kGlueRubs; ++k) {
            way.push_back(tipOnRim(kGlueRubFrom));
            way.push_back(tipOnRim(kGlueRubTo));
        }
    }
    // The screwdriver turns one screw a drag, in their order, but its hint
    // always ended by the first (on the gear box, 26 below it), so from the
    // second screw on a child copying it turned nothing. It ends on the
    // screw whose turn it is.
    if (const Sprite* screw = screwToTurn(path)) way.back() = withTipOn(*screw, {0, 0});
    HandWayRun(way);
}

void busView::HandOneWayRun(Vec2 from, Vec2 to) { HandWayRun({from, to}); }

void busView::HandWayRun(const std::vector<Vec2>& way) {
    if (way.empty()) return;
    // The first leg takes a second; each further one as long as its length
    // asks at the first one's pace, but no less than half a second, so that a
    // child copying it keeps up and the tool has time on each spot.
    Sequence showing;
    showing.add(show());
    const float pace = std::max(1.0f, way.size() > 1 ? (way[1] - way[0]).length() : 1.0f);
    for (std::size_t k = 1; k < way.size(); ++k) {
        const float seconds = k == 1 ? 1 : std::max(0.5f, (way[k] - way[k - 1]).length() / pace);
        showing.add(moveTo(seconds, way[k]));
    }
    showing.add(delay(1));
    showing.add(hide());
    showing.add(moveTo(0.1f, way.front()));
    dragHand_->stopAllActions();
    dragHand_->setPosition(way.front());
    dragHand_->run(repeatForever(showing));
}

// The screw the screwdriver's hint shows: on the gear box or the air
// conditioner, the next one to take out or put back in.
const Sprite* busView::screwToTurn(int path) const {
    if (screwIndex_ < 0 || screwIndex_ > 3) return nullptr;
    const int i = screwIndex_;
    using Covered = std::pair<const FourScrews*, const ScrewWork*>;
    for (const auto& [cover, work] :
         {Covered{&gearBox_, &kLidScrews}, Covered{&airConditioner_, &kAcFrontScrews}}) {
        if (path != work->hintPath) continue;
        if (step_ == work->pickOut) return cover->screws[i];
        if (step_ == work->pickIn) return cover->looseScrews[i];
    }
    return nullptr;
}

Vec2 busView::inView(const Node& node) const {
    const Node* parent = node.parent();
    return parent && parent != this ? toLocal(parent->toWorld(node.position())) : node.position();
}

// The wire puzzle's hints were tap hints that pulsed over the loose end and
// never showed where it goes; a child tapped the end again and again. Each
// wire's hint is now the drag itself, from the end to its socket.
void busView::HandWireWay(int wire) {
    if (wire < 0 || wire >= int(wireBox_.endMarkers.size())) return;
    const Vec2 tip = kFingertip * frame_.mean();
    HandOneWayRun(wireBox_.endMarkers[wire]->position() - tip, wireBox_.sockets[wire]->position() - tip);
}

void busView::HandHide() {
    dragHand_->stopAllActions();
    dragHand_->setVisible(false);
    dragHand_->setPosition(kParked);
}

void busView::HandIndication(int point) {
    if (point < 0 || point >= int(kTapPoints.size())) return;
    const float mean = frame_.mean();
    tapHand_->run(repeatForever(sequence(show(), scaleTo(0.5f, 0.9f * mean), scaleTo(0.5f, mean))));
    tapHand_->setPosition(handOver(frame_.at(kTapPoints[point].x, kTapPoints[point].y), mean));
}

void busView::HandIndicationHide() {
    tapHand_->stopAllActions();
    tapHand_->setVisible(false);
    tapHand_->setPosition(kParked);
}

void busView::tapHintAfter(Node& runner, float seconds, int point) {
    runner.run(sequence(delay(seconds), call([this, point] {
                            busy_ = 0;
                            HandIndication(point);
                        })));
}

void busView::dragHintAfter(Node& runner, float seconds, int path) {
    runner.run(sequence(delay(seconds), call([this, path] {
                            busy_ = 0;
                            HandOneWay(path);
                        })));
}
