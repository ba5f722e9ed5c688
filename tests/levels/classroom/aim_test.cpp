// The classroom aimed at as a child aims: where the hint hand first rests,
// its fingertip is on the thing it asks the child to take.

#include <gtest/gtest.h>

#include "shell/game_state.h"
#include "support/classroom_script.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"

namespace {

using namespace testplay;
using engine::Vec2;
using Step = Classroom_Cleaning::Step;

// Plays on until the hand shows `step`, and returns where its fingertip
// rests at the start of its gesture.
Vec2 fingertipAtRest(Step step) {
    Classroom_Cleaning* level = ClassroomScript::level();
    TouchPlayer player(*level, {.bannerPixels = 0, .checkPaint = false});
    ClassroomScript script({});
    const engine::Sprite& hand = *level->frame().hintHand;
    for (int frames = 0; frames < 60 * 900; ++frames) {
        if (level->step() == step && hand.isVisible() && hand.numberOfRunningActions() > 0)
            return fingertipOf(hand);
        script.act(player);
    }
    ADD_FAILURE() << "no hint for step " << int(step);
    return {};
}

// The spray bottle and the sponge wait at one place, and their hints start at
// one point: it must be on the short, wide sponge too, once it has flown in.
TEST(ClassroomAim, TheSpongesHintRestsOnTheSponge) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 2;
    ASSERT_TRUE(openLevel(2));
    ASSERT_NE(ClassroomScript::level(), nullptr);
    const Vec2 tip = fingertipAtRest(Step::SpongePick);
    // The sponge flies in and overshoots; the child aims at it once it rests.
    const engine::Sprite& spongeSprite = *ClassroomScript::level()->board().sponge;
    TouchPlayer player(*ClassroomScript::level(), {.bannerPixels = 0, .checkPaint = false});
    for (int frames = 0; frames < 180 && spongeSprite.numberOfRunningActions() > 0; ++frames) player.wait();
    const engine::Rect sponge = spongeSprite.boundingBox();
    constexpr float kWellOn = 10;  // how far inside the sponge's edge the fingertip rests
    EXPECT_GE(tip.x, sponge.minX() + kWellOn) << "the fingertip at (" << tip.x << ", " << tip.y << ")";
    EXPECT_LE(tip.x, sponge.maxX() - kWellOn) << "the fingertip at (" << tip.x << ", " << tip.y << ")";
    EXPECT_GE(tip.y, sponge.minY() + kWellOn) << "the fingertip at (" << tip.x << ", " << tip.y << ")";
    EXPECT_LE(tip.y, sponge.maxY() - kWellOn) << "the fingertip at (" << tip.x << ", " << tip.y << ")";
}

}  // namespace
