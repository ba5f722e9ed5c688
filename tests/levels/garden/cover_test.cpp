// What the garden draws over a tool in a child's hand: nothing of the ground
// (a leaf, a flower, a hole, a pile of earth or a seed) may be drawn over it
// where both paint.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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
// around its centre; -1 when it is not drawn. (A picture is drawn over what
// it paints, which may stand some units off its box's centre: the nearest.)
int drawnAt(const std::vector<engine::RecordingRenderer::Call>& calls, const Sprite& sprite) {
    const engine::Size size = sprite.contentSize();
    const engine::Vec2 centre = sprite.toWorld({size.width / 2, size.height / 2});
    int found = -1;
    float nearest = 20;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].texture != sprite.texture().get()) continue;
        const engine::Rect box = calls[i].bounds();
        const float off = std::max(std::abs(box.midX() - centre.x), std::abs(box.midY() - centre.y));
        if (off < nearest) {
            nearest = off;
            found = int(i);
        }
    }
    return found;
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

namespace {

// The decorations that come at the end stand on the ground between the
// rows, not on a row's plants: the lowest point each paints lies outside
// every furrow, and out of the plants that grow a little above it.
TEST(GardenCover, TheDecorationsStandBetweenTheRows) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* garden = GardenScript::level();
    TouchPlayer player(*garden, TouchPlayer::Options{});
    GardenScript script(ScriptOptions{});
    const double limit = manager().time() + 600;
    while (garden->step() != Garden_Cleaning::Step::Finished && manager().time() < limit) script.act(player);
    ASSERT_EQ(garden->step(), Garden_Cleaning::Step::Finished);
    constexpr float kPlantsAbove = 12;  // how far above a furrow's box its plants reach
    for (std::size_t n = 2; n < garden->night().decorations.size(); ++n) {
        const Sprite& decoration = *garden->night().decorations[n];
        const engine::Size size = decoration.contentSize();
        std::optional<float> foot;
        for (float y = 0; y <= size.height && !foot; y += 1) {
            for (float x = 0; x <= size.width && !foot; x += 1) {
                if (decoration.paintsAt({x, y})) foot = garden->toLocal(decoration.toWorld({x, y})).y;
            }
        }
        ASSERT_TRUE(foot) << "decoration " << n + 1 << " paints nothing";
        for (const engine::ProgressBar* furrow : garden->furrows().bars) {
            const engine::Rect row = furrow->boundingBox();
            EXPECT_FALSE(*foot >= row.minY() && *foot <= row.maxY() + kPlantsAbove)
                << "decoration " << n + 1 << " stands at y " << *foot << ", on the row at " << row.minY()
                << " to " << row.maxY();
        }
    }
}

}  // namespace

namespace {

// The seed box in the child's hand is drawn over the bar it passes at the
// ends of the upper rows; the hint hand stays over both.
TEST(GardenCover, TheSeedBoxInHandIsDrawnOverTheBar) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* garden = GardenScript::level();
    TouchPlayer player(*garden, TouchPlayer::Options{});
    GardenScript script(ScriptOptions{});
    const double limit = manager().time() + 600;
    while (garden->step() != Garden_Cleaning::Step::Sowing && manager().time() < limit) script.act(player);
    ASSERT_EQ(garden->step(), Garden_Cleaning::Step::Sowing);
    player.move({960, 560});
    player.move({961, 560});
    const Sprite& box = *garden->seeds().box;
    const Sprite& bar = *garden->frame().barPanel;
    ASSERT_TRUE(box.boundingBox().intersectsRect(bar.boundingBox()));
    engine::RecordingRenderer renderer;
    renderer.setDesignSize(manager().windowSize());
    renderer.beginFrame({0, 0, 0, 255});
    engine::DrawContext context(renderer);
    context.visit(*manager().runningScene());
    renderer.endFrame();
    EXPECT_GT(drawnAt(renderer.calls(), box), drawnAt(renderer.calls(), bar));
    garden->Hand_Hint(0);
    renderer.beginFrame({0, 0, 0, 255});
    engine::DrawContext again(renderer);
    again.visit(*manager().runningScene());
    renderer.endFrame();
    EXPECT_GT(drawnAt(renderer.calls(), *garden->frame().hintHand), drawnAt(renderer.calls(), box));
}

}  // namespace

namespace {

// At dawn the laid hoses' valves stand clear of the plant under each of
// them: the lowest point a valve paints (the hose's middle 48 units) lies
// above the tips of the plant the green ground draws under it, at x 514.
TEST(GardenCover, TheValvesStandClearOfThePlantsUnderThem) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* garden = GardenScript::level();
    TouchPlayer player(*garden, TouchPlayer::Options{});
    GardenScript script(ScriptOptions{});
    const double limit = manager().time() + 600;
    while (garden->step() != Garden_Cleaning::Step::Night && manager().time() < limit) script.act(player);
    ASSERT_EQ(garden->step(), Garden_Cleaning::Step::Night);
    // The tips of the plants under the valves, as the green ground draws them
    // (the bush of the middle row a little smaller than the others).
    constexpr std::array kPlantTips{337.5f, 214.5f, 91.5f};
    constexpr float kValveHalfWidth = 24;
    for (std::size_t row = 0; row < kPlantTips.size(); ++row) {
        const Sprite& hose = *garden->pipes().pipes[row];
        const engine::Size size = hose.contentSize();
        std::optional<float> lowest;
        for (float y = 0; y <= size.height && !lowest; y += 0.5f) {
            for (float x = size.width / 2 - kValveHalfWidth; x <= size.width / 2 + kValveHalfWidth; x += 1) {
                if (hose.paintsAt({x, y})) lowest = garden->toLocal(hose.toWorld({x, y})).y;
            }
        }
        ASSERT_TRUE(lowest) << "hose " << row + 1 << " paints no valve";
        EXPECT_GT(*lowest, kPlantTips[row] + 1) << "hose " << row + 1 << ": the valve reaches down to y "
                                                << *lowest << ", the plant up to " << kPlantTips[row];
    }
}

}  // namespace
