#pragma once

// The sounds and moves that the ball's, the teddy's and the sewing's chores
// share: places in design points, turned into the frame's points where used.

#include <cstdint>
#include <span>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/node.h"

namespace toy_moves {

constexpr const char* kClick = "button_touch.mp3";
constexpr const char* kArrival = "panel_come.mp3";
constexpr const char* kDeparture = "tool_fly_back.mp3";
constexpr const char* kDone = "coloring_selected.mp3";
constexpr const char* kReturn = "return_tool.mp3";

// The tool tray: where it first stops, where it stops later, and where it
// waits out of sight.
constexpr engine::Vec2 kTrayFirst{908.620f, 63.6f};
constexpr engine::Vec2 kTrayLater{909.521f, 63.6f};
constexpr engine::Vec2 kTrayParked{1500, 63.6f};

// The towel, which wipes the ball and the phone: where it comes back to
// after a rub, how much each rubbed frame takes off a spot, and the opacity
// at which a spot counts as wiped.
constexpr engine::Vec2 kTowelReturn{909.521f, 103.2f};
constexpr double kTowelStep = -1;
constexpr std::uint8_t kDustWiped = 10;

// How long after the done tick shows the hand comes to bob on it: the rule
// gives the tick no hint.
constexpr float kTickHintAfter = 1.5f;

// The needle, which sews the ball and the teddy: its thumbnail's and its own
// rest on the tray, and where its drag hint starts. The rule's hints started
// at (842.817, 49.2) for the ball and (838.310, 54) for the teddy, with the
// fingertip on the tray beside the needle, which waits at its far end: a
// touch there takes nothing. They start on the needle.
constexpr engine::Vec2 kNeedleThumbRest{968.113f, 92.4f};
constexpr engine::Vec2 kNeedleRest{951.888f, 102};
constexpr engine::Vec2 kNeedleHintStart{900, 95};

// Where the hint hand stands, in design points, for its fingertip to rest on
// `fingertip`: the hand is turned a quarter to point right, so its fingertip
// lies right of its middle.
constexpr engine::Vec2 handFor(engine::Vec2 fingertip) {
    return {fingertip.x - common::kHandFingertip.y, fingertip.y + common::kHandFingertip.x};
}

// A design point placed in the frame now.
inline common::Placed at(engine::Vec2 design) { return common::DesignFrame::current().at(design); }
inline common::Placed at(common::Placed) = delete;
inline common::Placed at(engine::NodePosition) = delete;

// A place that the toy's rule writes as a design point times the factors, then
// an offset in the frame's units.
inline common::Placed at(engine::Vec2 design, engine::Vec2 offset) {
    const common::DesignFrame f = common::DesignFrame::current();
    return f.at({design.x + offset.x / f.sx, design.y + offset.y / f.sy});
}

inline float mean() { return common::DesignFrame::current().mean(); }

// A tray, a tool or a thing sliding to a place, overshooting at both ends:
// to a point placed already, or to a design point, placed here.
inline engine::EasedAction slide(common::Placed to, float seconds) {
    return engine::backInOut(engine::moveTo(seconds, to));
}
inline engine::EasedAction slide(engine::Vec2 design, float seconds) { return slide(at(design), seconds); }

// A thing sliding back to where it was taken from: its own position then,
// in the frame's units.
inline engine::EasedAction slideBack(engine::Vec2 takenFrom, float seconds) {
    return engine::backInOut(engine::moveTo(seconds, takenFrom));
}

// The towel's thumbnail's and its own rest on the tray: the rule writes them
// as the design x times its factor, then 40 units right.
inline common::Placed towelThumbRest() { return at({864.451f, 91.2f}, {40, 0}); }
inline common::Placed towelRest() { return at({864.451f, 103.2f}, {40, 0}); }

// A thing hopping onto a place in the frame: one hop, 100 high, in half a second.
inline engine::JumpTo hop(engine::Vec2 to) { return engine::jumpTo(0.5f, to, 100, 1); }

// `action` after a pause of `seconds`.
inline engine::Sequence after(float seconds, const engine::Action& action) {
    return engine::sequence(engine::delay(seconds), action);
}

// The tray sliding out of sight with its departure sound.
inline engine::Parallel trayLeaves() {
    return engine::parallel(slide(kTrayParked, 0.5f), engine::call([] { common::playOnce(kDeparture); }));
}

// Whether the tool's box holds any of the design points.
inline bool containsAny(const engine::Node& tool, std::span<const engine::Vec2> points) {
    for (const engine::Vec2 p : points)
        if (tool.boundingBox().containsPoint(at(p))) return true;
    return false;
}

// One stroke of the needle: a move by design units and its time.
struct Stroke {
    engine::Vec2 by;
    float seconds;
};

// The needle sewing: a short pause, its strokes, a short pause.
inline engine::Sequence stitching(std::span<const Stroke> strokes) {
    const common::DesignFrame f = common::DesignFrame::current();
    engine::Sequence sewing;
    sewing.add(engine::delay(0.2f));
    for (const Stroke& s : strokes) sewing.add(engine::moveBy(s.seconds, f.scaled(s.by)));
    sewing.add(engine::delay(0.2f));
    return sewing;
}

}  // namespace toy_moves
