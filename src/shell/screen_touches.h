#pragma once

// The touches of the shell's screens: each claims every touch for itself,
// hands the press to its own handler and keeps where the finger is, in its
// own space, as the finger moves and lifts.

#include <functional>
#include <utility>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"

namespace shell {

inline void followScreenTouches(engine::Node& screen, engine::Vec2& touchPoint,
                                std::function<bool(const engine::Touch&)> began) {
    engine::TouchListener touch;
    touch.swallow = true;
    touch.began = std::move(began);
    touch.moved = [&screen, &touchPoint](const engine::Touch& t) { touchPoint = screen.toLocal(t.location); };
    touch.ended = [&screen, &touchPoint](const engine::Touch& t) { touchPoint = screen.toLocal(t.location); };
    screen.addTouchListener(std::move(touch));
}

}  // namespace shell
