// Where each garden tool is drawn to work: a tool held by the finger works
// where the level tests it (its hit marker, the probe), and its picture must
// show its working end there, the painted end furthest from the finger, so
// that a child who puts the claw, the teeth, the share or the spout on a
// thing works on it. The rake, held by the middle of its handle, reaches
// about as far with the knob at the handle's end: of its two ends, the one
// on the probe's side must be its teeth, and lie in the probe.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "support/child_aim.h"
#include "support/game_environment.h"
#include "support/garden_script.h"
#include "support/hand_fingertip.h"

namespace {

using namespace testplay;
using Step = Garden_Cleaning::Step;
using engine::Vec2;

TEST(GardenToolTips, EachToolIsDrawnWithItsWorkingEndInItsHitMarker) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* garden = GardenScript::level();
    TouchPlayer player(*garden, TouchPlayer::Options{});
    GardenScript script(ScriptOptions{});
    const struct {
        const char* tool;
        Step work;
        const engine::Sprite& (*picture)(const Garden_Cleaning&);
        Vec2 finger;  // somewhere the tool works on nothing
    } rows[]{
        {"puller",
         Step::PullerCarry,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.tree().puller; },
         {800, 620}},
        {"rake",
         Step::Raking,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.leaves().tool; },
         {300, 660}},
        {"plough",
         Step::FirstFurrowPlough,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.furrows().plough; },
         {600, 620}},
        {"seed box",
         Step::Sowing,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.seeds().box; },
         {600, 640}},
    };
    engine::SceneManager& scenes = engine::SceneManager::instance();
    for (const auto& row : rows) {
        const double limit = scenes.time() + 300;
        while (garden->step() != row.work && scenes.time() < limit) script.act(player);
        ASSERT_EQ(garden->step(), row.work) << row.tool << ": never held";
        ASSERT_TRUE(player.isDown()) << row.tool;
        // Two moves there, so that whatever the level sets on a move (the
        // seed box's tilt) is set.
        player.move(row.finger);
        player.move(row.finger + Vec2{1, 0});
        ASSERT_EQ(garden->step(), row.work) << row.tool;
        const Vec2 finger = row.finger + Vec2{1, 0};
        const engine::Sprite& picture = row.picture(*garden);
        const engine::Rect marker = garden->frame().probe->boundingBox();
        const auto tip = drawnTip(picture, picture.position(), *garden, finger, marker.center());
        ASSERT_TRUE(tip) << row.tool << ": its picture's pixels are not known";
        EXPECT_TRUE(marker.containsPoint(*tip))
            << row.tool << ": drawn to work at (" << tip->x - finger.x << ", " << tip->y - finger.y
            << ") from the finger, tested at (" << marker.midX() - finger.x << ", "
            << marker.midY() - finger.y << "), " << marker.size.width << " x " << marker.size.height;
    }
}

}  // namespace

namespace {

// Every tap hint bobs its fingertip on the picture of the thing it asks for,
// at each point of its bob: a child who taps where the hand points takes it;
// and the thing is large enough to tap.
TEST(GardenToolTips, EachTapHintPointsWhereItsThingIsDrawn) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* garden = GardenScript::level();
    TouchPlayer player(*garden, TouchPlayer::Options{});
    GardenScript script(ScriptOptions{});
    using Thing = const engine::Sprite* (*)(const Garden_Cleaning&);
    const auto shovel = [](const Garden_Cleaning& g) { return &g.shovel(); };
    const std::map<Step, Thing> things{
        {Step::SawPick, [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.tree().saw; }},
        {Step::PullerPick, [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.tree().puller; }},
        {Step::FirstLoadPick, shovel},
        {Step::SmoothingPick, shovel},
        {Step::DigPick, shovel},
        {Step::LidTap, [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.bin().lid; }},
        {Step::RefillPick, shovel},
        {Step::RakePick, [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.leaves().tool; }},
        {Step::FirstFurrowPick,
         [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.furrows().plough; }},
        {Step::SeedBoxPick, [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.seeds().box; }},
        {Step::FirstPipePick,
         [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.pipes().pipes[0]; }},
        {Step::FirstRowTap,
         [](const Garden_Cleaning& g) { return (const engine::Sprite*)g.pipes().pipes[0]; }},
    };
    const engine::Sprite& hand = *garden->frame().hintHand;
    std::set<Step> checked;
    engine::SceneManager& scenes = engine::SceneManager::instance();
    const double limit = scenes.time() + 600;
    while (garden->step() != Step::Finished && scenes.time() < limit) {
        const auto at = things.find(garden->step());
        if (at == things.end() || checked.count(at->first) || !hand.isVisible() || player.isDown() ||
            hand.numberOfRunningActions() == 0) {
            script.act(player);
            continue;
        }
        checked.insert(at->first);
        const engine::Sprite& thing = *at->second(*garden);
        // And it is large enough for a finger: 64 units each way.
        const engine::Rect box = thing.boundingBox();
        EXPECT_GE(std::min(box.size.width, box.size.height), 64)
            << "step " << int(at->first) << ": too small to tap";
        int off = 0;
        Vec2 worst;
        for (int frame = 0; frame < 72 && garden->step() == at->first; ++frame) {
            const Vec2 tip = fingertipOf(hand);
            bool paints = !hand.isVisible();
            for (float dx = -3; dx <= 3 && !paints; dx += 3)
                for (float dy = -3; dy <= 3 && !paints; dy += 3)
                    paints = thing.paintsAt(thing.toLocal(garden->toWorld(tip + Vec2{dx, dy})));
            if (!paints) {
                ++off;
                worst = tip;
            }
            player.wait();
        }
        EXPECT_EQ(off, 0) << "step " << int(at->first) << ": the fingertip points beside its thing, at ("
                          << worst.x << ", " << worst.y << "), in " << off << " frames";
    }
    EXPECT_EQ(checked.size(), things.size());
}

}  // namespace
