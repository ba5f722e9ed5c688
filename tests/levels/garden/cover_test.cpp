// What the garden draws over a tool in a child's hand: nothing of the ground
// (a leaf, a flower, a hole, a pile of earth or a seed) may be drawn over it
// where both paint.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/draw_context.h"
#include "engine/recording_renderer.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "support/game_environment.h"
#include "support/garden_script.h"

namespace {

using namespace testplay;
using engine::Sprite;

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

// The place of a sprite's draw in a frame's calls: the one with its picture
// around its centre; -1 when it is not drawn.
int drawnAt(const std::vector<engine::RecordingRenderer::Call>& calls, const Sprite& sprite) {
    const engine::Size size = sprite.contentSize();
    const engine::Vec2 centre = sprite.toWorld({size.width / 2, size.height / 2});
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].texture != sprite.texture().get()) continue;
        const engine::Rect box = calls[i].bounds();
        if (std::abs(box.midX() - centre.x) < 2 && std::abs(box.midY() - centre.y) < 2) return int(i);
    }
    return -1;
}

// Whether two sprites both paint somewhere, looked at every two units.
bool paintTogether(const Sprite& a, const Sprite& b) {
    const engine::Rect ra = a.boundingBox(), rb = b.boundingBox();
    const engine::Node& layer = *a.parent();
    for (float x = std::max(ra.minX(), rb.minX()); x <= std::min(ra.maxX(), rb.maxX()); x += 2) {
        for (float y = std::max(ra.minY(), rb.minY()); y <= std::min(ra.maxY(), rb.maxY()); y += 2) {
            const engine::Vec2 world = layer.toWorld({x, y});
            if (a.paintsAt(a.toLocal(world)) && b.paintsAt(b.toLocal(world))) return true;
        }
    }
    return false;
}

std::vector<const Sprite*> groundOf(const Garden_Cleaning& garden) {
    std::vector<const Sprite*> ground(garden.leaves().onGround.begin(), garden.leaves().onGround.end());
    for (const auto& spot : garden.flowerSpots()) {
        ground.insert(ground.end(), {spot.hole, spot.flower, spot.sandPile, spot.refillPile});
    }
    ground.insert(ground.end(), garden.seeds().seeds.begin(), garden.seeds().seeds.end());
    ground.insert(ground.end(), {garden.tree().bigHole, garden.tree().holeFront, garden.frame().frontGround});
    return ground;
}

TEST(GardenCover, NothingOfTheGroundIsDrawnOverAToolInHand) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* garden = GardenScript::level();
    TouchPlayer player(*garden, TouchPlayer::Options{});
    GardenScript script(ScriptOptions{});
    engine::RecordingRenderer renderer;
    std::set<std::string> covered;
    int heldFrames = 0;
    manager().setStepObserver([&] {
        const engine::Node* layer = script.layer();
        const engine::Touch* touch = manager().input().activeTouch();
        if (!layer || !touch) return;
        const FrameFacts facts = script.frameFacts(layer->toLocal(touch->location));
        const auto* held = facts.held ? dynamic_cast<const Sprite*>(facts.held->picture) : nullptr;
        if (!held) return;
        ++heldFrames;
        renderer.setDesignSize(manager().windowSize());
        renderer.beginFrame({0, 0, 0, 255});
        engine::DrawContext context(renderer);
        context.visit(*manager().runningScene());
        renderer.endFrame();
        const int tool = drawnAt(renderer.calls(), *held);
        if (tool < 0) return;
        for (const Sprite* thing : groundOf(*GardenScript::level())) {
            if (thing == held || drawnAt(renderer.calls(), *thing) < tool || !paintTogether(*thing, *held))
                continue;
            covered.insert(thing->texture()->name() + " over the " + facts.held->tool + " at " +
                           script.where());
        }
    });
    const double limit = manager().time() + 600;
    while (!script.finished() && manager().time() < limit) script.act(player);
    manager().setStepObserver(nullptr);
    EXPECT_TRUE(script.finished());
    EXPECT_GT(heldFrames, 1000);
    for (const std::string& what : covered) ADD_FAILURE() << what;
}

}  // namespace
