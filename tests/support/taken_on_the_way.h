#pragma once

// A tool taken while it slides in, or taken again while it goes back after
// a let-go, stays under the finger: the slide no longer moves it after the
// finger's move in each frame. A tool is held at the finger, a carried
// thing where the finger took it.

#include <gtest/gtest.h>

#include <optional>

#include "engine/sprite.h"
#include "support/touch_player.h"

namespace testplay {

// Waits, up to 10 s, for `tool` to show where a child can take it and takes
// it there; the offset from the finger to the tool then, or none.
inline std::optional<Vec2> takeAsSoonAsSeen(TouchPlayer& player, const engine::Sprite& tool) {
    std::optional<Vec2> point;
    for (int i = 0; i < 600 && !(point = player.pickPoint(tool)); ++i) player.wait();
    EXPECT_TRUE(point) << "the tool never showed where it could be taken";
    if (!point || !player.down(*point)) {
        ADD_FAILURE() << "the tool could not be taken";
        return std::nullopt;
    }
    return tool.position() - *point;
}

// The finger holds still at `at` for a second: in every frame the level
// stays at `holding` and the tool stands `grip` from the finger.
template <class Level>
void holdStill(TouchPlayer& player, const Level& level, const engine::Sprite& tool, Vec2 at,
               typename Level::Step holding, Vec2 grip = {}) {
    for (int frame = 0; frame < 60; ++frame) {
        player.move(at);
        ASSERT_EQ(level.step(), holding) << "frame " << frame;
        EXPECT_EQ(tool.position(), at + grip) << "frame " << frame;
    }
}

// At its pick step `pick`, the tool is left to settle, taken, moved to
// `still` and let go of; six frames later, on its way back, it is taken
// again and must then stay under the finger held still at `still`.
template <class Level>
void expectTakenAgainOnItsWayBack(TouchPlayer& player, const Level& level, const engine::Sprite& tool,
                                  typename Level::Step pick, Vec2 still, bool carried) {
    using Step = typename Level::Step;
    for (int i = 0; i < 600 && tool.numberOfRunningActions() > 0; ++i) player.wait();
    ASSERT_TRUE(takeAsSoonAsSeen(player, tool));
    const Step holding = Step(int(pick) + 1);
    ASSERT_EQ(level.step(), holding);
    player.move(still);
    player.up();
    player.wait(6);
    ASSERT_GT(tool.numberOfRunningActions(), 0) << "the tool should still be on its way back";
    const std::optional<Vec2> grip = takeAsSoonAsSeen(player, tool);
    ASSERT_TRUE(grip);
    ASSERT_EQ(level.step(), holding);
    holdStill(player, level, tool, still, holding, carried ? *grip : Vec2{});
    player.up();
}

}  // namespace testplay
