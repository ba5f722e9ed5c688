/*
 * Builds small trees of sprites, draws them into a renderer that records its calls, and checks the
 * order and geometry of what arrives. A test adds nodes under the root, changes them and draws a
 * frame, which walks the tree through the draw context and returns picture names in drawing order.
 * Checks on quads and culling read the recorded calls and the context's counters, so they must
 * follow a draw. The texture cache is shared by the process: decoding is off during a test and on
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/recording_renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "picture_files.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache().clear();
        cache().setDecoding(false);  // the recording renderer needs no pixels
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
            pictures.solid(name, 20, 20, {});
    }
    // Decoding is a setting of the shared cache, so without this it would stay off for whatever
    // test runs next in the process.
    void TearDown() override {
        cache().clear();
        cache().setDecoding(true);
    }
    static TextureCache& cache() { return TextureCache::shared(); }

    // The parent owns the new sprite, and the returned reference is good while the sprite stays in
    // the tree. The default position lies inside the frame, so such a sprite is not culled.
    Sprite& add(Node& parent, const char* file, int z = 0, Vec2 at = {100, 100}) {
        Sprite& s = parent.addChild(Sprite::create(file), z);
        s.setPosition(at);
        return s;
    }
    // The record has to start anew with each frame, as tests that draw repeatedly expect the last
    // frame's names alone.
    Names draw() {
        renderer.beginFrame({});
        context.visit(root);
        renderer.endFrame();
        return renderer.drawnNames();
    }

    testing::PictureFolder pictures;
    Node root;
    RecordingRenderer renderer;
    // Built from the renderer, so it must stay declared after it.
    DrawContext context{renderer};
};

TEST_F(DrawOrderTest, ChildrenByZThenArrivalNegativeBeforeTheParent) {
    Sprite& parent = add(root, "a.png");
    add(parent, "b.png", 1);
    add(parent, "c.png", -1);
    add(parent, "d.png", 0);
    add(parent, "e.png", 1);
    // c at -1 precedes the parent a. d at 0 already comes after it, and b and e share z 1, so they
    // keep the order they were added in.
    EXPECT_EQ(draw(), (Names{"c.png", "a.png", "d.png", "b.png", "e.png"}));
}

TEST_F(DrawOrderTest, ReorderingAndStoredZ) {
    Sprite& a = add(root, "a.png");
    add(root, "b.png");
    Sprite& c = add(root, "c.png");
    a.setLocalZOrder(0);  // as if added now: after its equals
    EXPECT_EQ(draw(), (Names{"b.png", "c.png", "a.png"}));
    c.setZOrderValue(-5);  // stored only; the order follows at the next sort
    EXPECT_EQ(draw(), (Names{"b.png", "c.png", "a.png"}));
    // Adding a child brings on the sort that picks up the -5 stored in c, so c moves to the front.
    add(root, "d.png");
    EXPECT_EQ(draw(), (Names{"c.png", "b.png", "a.png", "d.png"}));
}

TEST_F(DrawOrderTest, GlobalZLiftsANodeAboveTheWholeTree) {
    Node& layer = root.addChild(std::make_unique<Node>());
    Sprite& low = add(layer, "a.png");
    Sprite& deep = add(low, "b.png");  // a grandchild
    add(root, "c.png", 100);
    Node& popup = root.addChild(std::make_unique<Node>(), 1000);
    add(popup, "d.png");
    deep.setGlobalZOrder(2);
    low.setGlobalZOrder(1);
    EXPECT_EQ(draw(), (Names{"c.png", "d.png", "a.png", "b.png"}));
    Sprite& under = add(popup, "e.png");
    // A negative global z puts e before the whole tree, although its parent has local z 1000.
    under.setGlobalZOrder(-1);
    EXPECT_EQ(draw(), (Names{"e.png", "c.png", "d.png", "a.png", "b.png"}));
}

TEST_F(DrawOrderTest, AnOverlayComesOverTheTreeAndOverGlobalZ) {
    Node& layer = root.addChild(std::make_unique<Node>());
    Node& popup = layer.addChild(std::make_unique<Node>(), 10);
    add(popup, "a.png");
    add(popup, "b.png", -1);  // the popup's own order stands within it
    add(layer, "c.png", 5000);
    add(layer, "d.png").setGlobalZOrder(3);
    add(root, "e.png", 1);
    popup.setOverlay(true);
    // The plain tree comes first, c before e because the layer's 0 is below e's 1 under the root.
    // Then comes d with its global z, and the overlay last.
    EXPECT_EQ(draw(), (Names{"c.png", "e.png", "d.png", "b.png", "a.png"}));
    popup.setOverlay(false);
    EXPECT_EQ(draw(), (Names{"b.png", "a.png", "c.png", "e.png", "d.png"}));
}

TEST_F(DrawOrderTest, HiddenSubtreesAndParkedNodesAreNotDrawn) {
    Sprite& hidden = add(root, "a.png");
    add(hidden, "b.png");
    hidden.setVisible(false);
    add(root, "c.png", 0, {2000, 2000});  // parked
    Sprite& clear = add(root, "d.png");
    clear.setOpacity(0);
    Sprite& child = add(clear, "e.png");  // opacity is not passed on
    child.setOpacity(128);
    EXPECT_EQ(draw(), (Names{"e.png"}));
    EXPECT_EQ(renderer.calls()[0].vertices[0].color.a, 128);
    // Just the parked c counts as culled; the hidden and the fully transparent sprites are left
    // out without being counted.
    EXPECT_EQ(context.nodesCulled(), 1);

    // Partly inside the frame is drawn.
    add(root, "c.png", 0, {1030, 760});
    EXPECT_EQ(draw(), (Names{"e.png", "c.png"}));
}

// Scenes never remove nodes, so a parked one must cost next to nothing: each
// is skipped once a frame and nothing of it reaches the renderer. (What such a
// frame takes in time, tavrelo_bench --engine measures.)
TEST_F(DrawOrderTest, ThousandsOfParkedNodesAreSkippedAndSendNothing) {
    for (int i = 0; i < 2000; ++i) add(root, "a.png", 0, {2000, 2000});
    add(root, "b.png");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(draw(), (Names{"b.png"}));
        EXPECT_EQ(renderer.calls().size(), 1u);
        // The counters cover one frame: if they added up, the second frame would give 4000.
        EXPECT_EQ(context.nodesCulled(), 2000);
        EXPECT_EQ(context.nodesDrawn(), 1);
    }
}

TEST_F(DrawOrderTest, SpriteQuadFollowsPlacementFlipColourAndOpacity) {
    Sprite& s = add(root, "a.png", 0, {300, 200});
    s.setScale(2, 0.5f);
    s.setColor({255, 0, 0});
    s.setOpacity(51);
    draw();
    ASSERT_EQ(renderer.calls().size(), 1u);
    const auto& call = renderer.calls()[0];
    // 20 x 20 scaled by 2 and 0.5 is 40 x 10, centred on (300, 200).
    EXPECT_EQ(call.bounds(), (Rect{{280, 195}, {40, 10}}));
    EXPECT_EQ(call.vertices[0].color, (Color4B{51, 0, 0, 51})) << "premultiplied";
    EXPECT_EQ(call.vertices[0].uv, (Vec2{0, 1})) << "bottom-left corner shows the picture's bottom row";

    s.setFlippedX(true);
    draw();
    EXPECT_EQ(renderer.calls()[0].vertices[0].uv, (Vec2{1, 1}));
}

// Width of the drawn quad along its top and bottom edges.
std::pair<float, float> edgeWidths(const RecordingRenderer::Call& call) {
    float topMin = INFINITY, topMax = -INFINITY, bottomMin = INFINITY, bottomMax = -INFINITY;
    const Rect box = call.bounds();
    for (const Vertex& v : call.vertices) {
        // Edges are found by height, so both corners of an edge must lie level. That holds for a
        // tilt about x; after a swing about y a lone corner would give width 0.
        if (std::abs(v.position.y - box.maxY()) < 0.01f) {
            topMin = std::min(topMin, v.position.x);
            topMax = std::max(topMax, v.position.x);
        }
        if (std::abs(v.position.y - box.minY()) < 0.01f) {
            bottomMin = std::min(bottomMin, v.position.x);
            bottomMax = std::max(bottomMax, v.position.x);
        }
    }
    return {topMax - topMin, bottomMax - bottomMin};
}

TEST_F(DrawOrderTest, TiltIsAPerspectiveProjectionAboutTheAnchor) {
    pictures.solid("title.png", 400, 100, {});
    Sprite& title = root.addChild(Sprite::create("title.png"));
    title.setPosition(512, 384);

    title.setRotation3D(0, 60);  // swinging about its vertical axis
    draw();
    Rect box = renderer.calls()[0].bounds();
    // A flat projection would give 400 * cos 60 = 200; the bounds of 160 and 240 leave room for
    // perspective.
    EXPECT_LT(box.size.width, 400 * 0.6f) << "foreshortened";
    EXPECT_GT(box.size.width, 400 * 0.4f);
    // The near half looks longer than the far half, and the pivot stays put.
    EXPECT_GT(512 - box.minX(), box.maxX() - 512);

    title.setRotation3D(0, 90);  // edge on: nothing left to see
    draw();
    if (!renderer.calls().empty()) {
        EXPECT_LT(renderer.calls()[0].bounds().size.width, 1.0f);
    }

    title.setRotation3D(20, 0);  // a hammer tilting about x
    draw();
    box = renderer.calls()[0].bounds();
    EXPECT_LT(box.size.height, 100.0f);
    EXPECT_NEAR(box.midX(), 512, 0.01f);
    auto [top, bottom] = edgeWidths(renderer.calls()[0]);
    EXPECT_NE(top, bottom) << "one edge comes nearer than the other";
    EXPECT_NEAR(std::max(top, bottom), 400, 40);

    // Children tilt with their parent.
    Sprite& badge = add(title, "a.png", 0, {390, 50});
    title.setRotation3D(0, 60);
    draw();
    // The badge ends at the title's right edge, 400 in the title's space. Left untilted it would
    // stick out far beyond the foreshortened title.
    EXPECT_LT(renderer.calls()[1].bounds().maxX(), renderer.calls()[0].bounds().maxX() + 0.01f);
    (void)badge;
}

}  // namespace
}  // namespace engine
