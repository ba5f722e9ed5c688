#pragma once

// One showing of a drag hint, copied exactly: the fingertip's way is
// watched frame by frame from when the hand shows until it hides, then a
// finger goes down where the way starts and follows it point by point. What
// the copy got done is the test's to judge.

#include <functional>
#include <vector>

#include "engine/sprite.h"
#include "support/touch_player.h"

namespace testplay {

// The fingertip's way over the next whole showing of `hand` (empty when it
// does not show within `patience` frames).
inline std::vector<Vec2> watchDragHint(TouchPlayer& player, const engine::Sprite& hand,
                                       const std::function<Vec2(const engine::Sprite&)>& fingertip,
                                       int patience = 600) {
    std::vector<Vec2> way;
    // From a fresh showing: first let one under way end.
    for (int n = 0; n < patience && hand.isVisible(); ++n) player.wait();
    for (int n = 0; n < patience && !hand.isVisible(); ++n) player.wait();
    while (hand.isVisible() && way.size() < 600) {
        way.push_back(fingertip(hand));
        player.wait();
    }
    return way;
}

// Where `hand` stands in each of `frames` frames from the first one in
// which a fresh showing of it is seen (empty when none comes within
// `patience` frames), shown or not.
inline std::vector<Vec2> watchHand(TouchPlayer& player, const engine::Sprite& hand, int frames,
                                   int patience = 600) {
    std::vector<Vec2> at;
    for (int n = 0; n < patience && hand.isVisible(); ++n) player.wait();
    for (int n = 0; n < patience && !hand.isVisible(); ++n) player.wait();
    if (!hand.isVisible()) return at;
    for (int n = 0; n < frames; ++n) {
        at.push_back(hand.position());
        player.wait();
    }
    return at;
}

// The finger down at the way's start, along it, and up at its end; false
// when the way is empty or its start cannot be touched.
inline bool copyDragHint(TouchPlayer& player, const std::vector<Vec2>& way,
                         const std::function<void()>& beforeUp = {}) {
    if (way.empty() || !player.down(way.front())) return false;
    for (std::size_t k = 1; k < way.size(); ++k) player.move(way[k]);
    if (beforeUp) beforeUp();
    player.up();
    return true;
}

}  // namespace testplay
