#pragma once

// The sounds and moves that the ball's, the teddy's and the sewing's chores
// share: places in design points, turned into the frame's points where used.

#include "common/design_frame.h"
#include "common/tool_motion.h"
#include "engine/action.h"

namespace toy_moves {

constexpr const char* kClick = "button_touch.mp3";
constexpr const char* kArrival = "panel_come.mp3";
constexpr const char* kDeparture = "tool_fly_back.mp3";
constexpr const char* kDone = "coloring_selected.mp3";

inline engine::Vec2 at(engine::Vec2 p) { return common::DesignFrame::current().at(p); }
inline float mean() { return common::DesignFrame::current().mean(); }

// A tray or a tool sliding to a design point, overshooting at both ends.
inline engine::EasedAction slide(engine::Vec2 to, float seconds) {
    return engine::backInOut(engine::moveTo(seconds, at(to)));
}

inline engine::Sequence after(float seconds, const engine::Action& action) {
    return engine::sequence(engine::delay(seconds), action);
}

}  // namespace toy_moves
