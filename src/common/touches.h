#pragma once

// A level's layer hears its touches through three handlers of its own:
// `bool touchBegan(const engine::Touch&)` (true follows the touch to its end),
// `void touchMoved(const engine::Touch&)` and `void touchEnded(const
// engine::Touch&)`. They stay private; the layer names listenForTouches its
// friend:
//
//     template <class Layer>
//     friend void common::listenForTouches(Layer&, common::Swallow);

#include <utility>

#include "engine/input.h"

namespace common {

// Whether a touch the layer follows is kept from the listeners below it.
enum class Swallow : bool { no, yes };

// Hands the layer's touches to its touchBegan, touchMoved and touchEnded; a
// cancelled touch ends there too.
template <class Layer>
void listenForTouches(Layer& layer, Swallow swallow = Swallow::no) {
    const auto began = &Layer::touchBegan;
    const auto moved = &Layer::touchMoved;
    const auto ended = &Layer::touchEnded;
    engine::TouchListener touches;
    touches.swallow = swallow == Swallow::yes;
    touches.began = [&layer, began](const engine::Touch& touch) { return (layer.*began)(touch); };
    touches.moved = [&layer, moved](const engine::Touch& touch) { (layer.*moved)(touch); };
    touches.ended = [&layer, ended](const engine::Touch& touch) { (layer.*ended)(touch); };
    layer.addTouchListener(std::move(touches));
}

}  // namespace common
