#pragma once

// Where the hint hand's fingertip is, as the hand stands now: from its place,
// turn and scale, and the one fingertip of the hand picture.

#include "common/hint_hand.h"
#include "engine/sprite.h"

namespace testplay {

inline engine::Vec2 fingertipOf(const engine::Sprite& hand) {
    return hand.position() -
           common::handPlaceFor({0, 0}, common::kHandFingertip, hand.rotation(), hand.scaleX());
}

}  // namespace testplay
