#pragma once

// The sounds and moves that the ball's, the teddy's and the sewing's chores
// share: places in design points, turned into the frame's points where used.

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

// The tool tray: where it first stops, where it stops later, and where it
// waits out of sight.
constexpr engine::Vec2 kTrayFirst{908.620f, 63.6f};
constexpr engine::Vec2 kTrayLater{909.521f, 63.6f};
constexpr engine::Vec2 kTrayParked{1500, 63.6f};

// Where the hint hand stands, in design points, for its fingertip to rest on
// `fingertip`: the hand is turned a quarter to point right, so its fingertip
// lies right of its middle.
constexpr engine::Vec2 handFor(engine::Vec2 fingertip) {
    return {fingertip.x - common::kHandFingertip.y, fingertip.y + common::kHandFingertip.x};
}

inline engine::Vec2 at(engine::Vec2 p) { return common::DesignFrame::current().at(p); }
inline float mean() { return common::DesignFrame::current().mean(); }

// A tray or a tool sliding to a design point, overshooting at both ends.
inline engine::EasedAction slide(engine::Vec2 to, float seconds) {
    return engine::backInOut(engine::moveTo(seconds, at(to)));
}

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
    for (const Stroke& s : strokes) sewing.add(engine::moveBy(s.seconds, {s.by.x * f.sx, s.by.y * f.sy}));
    sewing.add(engine::delay(0.2f));
    return sewing;
}

}  // namespace toy_moves
