/*
 * Checks the scene tree: the order of children, the geometry of nodes and layers, and the change
 * from one scene to the next. Positions count y upwards and rotations turn clockwise, while window
 * pixels count y downwards, and several tests pin down the conversion. Tests on plain nodes need
 * no setup. The layer tests go through the shared SceneManager, whose window size a layer takes as
 * its own, so their fixture clears that state afterwards.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& child : parent.children()) out.push_back(child->name());
    return out;
}

// The parent owns the child. The returned reference survives sorting, because the list moves
// pointers and not the nodes themselves.
Node& add(Node& parent, const std::string& name, int z = 0) {
    Node& child = parent.addChild(std::make_unique<Node>(), z);
    child.setName(name);
    return child;
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST(NodeOrder, ChildrenByZThenArrivalAndTheTwoSetters) {
    Node parent;
    add(parent, "a");
    add(parent, "b", 2);
    Node& c = add(parent, "c");
    add(parent, "d", -1);
    // Nodes a and c share order 0 and stay in the order they were added.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "a", "c", "b"}));

    // Re-sorts at once, as if c were added now: c goes after b.
    c.setLocalZOrder(2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "a", "b", "c"}));

    // Only stores the value; the order follows at the next sort.
    Node& a = *parent.children()[1];
    // Nothing moves yet. Adding e below sorts the list, and only then does a, now at 5, go behind
    // b and c at 2.
    a.setZOrderValue(5);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "a", "b", "c"}));
    add(parent, "e");
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "e", "b", "c", "a"}));
}

TEST(NodeGeometry, BoundingBoxFollowsScaleRotationAndAnchor) {
    Node node;
    node.setContentSize({100, 50});
    node.setAnchorPoint({0.5f, 0.5f});
    node.setPosition(200, 100);
    // The anchor is the point (50, 25) of the box and lies on (200, 100), so the lower left corner
    // is at (150, 75).
    expectRect(node.boundingBox(), 150, 75, 100, 50);

    node.setScale(2, 0.5f);
    // The box is now 200 x 25 about the same point: 200 - 100 = 100 and 100 - 12.5 = 87.5.
    expectRect(node.boundingBox(), 100, 87.5f, 200, 25);

    node.setScale(1);
    node.setRotation(90);  // clockwise: the box stands up
    // Width and height change places, so the corner is at 200 - 25 = 175 and 100 - 50 = 50.
    expectRect(node.boundingBox(), 175, 50, 50, 100);

    // Hidden or transparent nodes keep their box.
    node.setVisible(false);
    node.setOpacity(0);
    expectRect(node.boundingBox(), 175, 50, 50, 100);
}

TEST(NodeGeometry, ClockwiseRotationAndChildSpace) {
    Node parent;
    parent.setContentSize({100, 100});
    parent.setPosition(300, 300);
    Node& child = parent.addChild(std::make_unique<Node>());
    child.setPosition(10, 0);  // from the parent's bottom-left corner
    EXPECT_NEAR(child.toWorld({0, 0}).x, 310, 1e-3);

    parent.setRotation(90);
    // The parent turns about its own lower left corner, so a point 10 to the right of it ends up
    // 10 below, at (300, 290). Taking that back through toLocal checks the inverse as well.
    const Vec2 p = parent.toWorld({10, 0});
    EXPECT_NEAR(p.x, 300, 1e-3);  // +x turned clockwise points down
    EXPECT_NEAR(p.y, 290, 1e-3);
    const Vec2 back = parent.toLocal(p);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(NodeGeometry, BoxEdgesCount) {
    Node a, b;
    a.setContentSize({10, 10});
    b.setContentSize({10, 10});
    b.setPosition(10, 10);  // touches a at one corner
    EXPECT_TRUE(a.boundingBox().intersectsRect(b.boundingBox()));
    EXPECT_TRUE(a.boundingBox().containsPoint({10, 5}));
    // A gap of 0.01 is enough to separate the boxes; there is no tolerance beyond the shared edge.
    b.setPosition(10.01f, 0);
    EXPECT_FALSE(a.boundingBox().intersectsRect(b.boundingBox()));
}

TEST(NodeGeometry, OpacityIsExactAndNotPassedOn) {
    Node parent;
    Node& child = parent.addChild(std::make_unique<Node>());
    // One step below full opacity would show a loss in rounding, and the child must keep its own
    // 255.
    parent.setOpacity(254);
    EXPECT_EQ(parent.opacity(), 254);
    EXPECT_EQ(child.opacity(), 255);
}

// The scene and the render view live in a shared manager. Both are dropped after each test, so
// that the next one finds the default 1024 x 768 window again.
class LayerTest : public ::testing::Test {
protected:
    void TearDown() override {
        SceneManager::instance().end();
        SceneManager::instance().setRenderView(nullptr);
    }
};

TEST_F(LayerTest, ScalesAboutItsAnchorAndTheAnchorDoesNotMoveIt) {
    Layer layer;
    EXPECT_EQ(layer.contentSize(), (Size{1024, 768}));
    expectRect(layer.boundingBox(), 0, 0, 1024, 768);
    // On a plain node this would shift the box by half its width; a layer stays in place and uses
    // the anchor only as the centre of scaling.
    layer.setAnchorPoint({0.5f, 0});
    expectRect(layer.boundingBox(), 0, 0, 1024, 768);

    // The banner fit: shrink towards the bottom edge.
    layer.setScaleY(1 - 90.0f / 1080);
    const Vec2 top = layer.toWorld({512, 768});
    EXPECT_NEAR(top.y, 768 * (1 - 90.0f / 1080), 1e-3);
    EXPECT_NEAR(layer.toWorld({0, 0}).y, 0, 1e-3);

    Layer zoom;
    zoom.setScale(0.5f);  // about the centre
    // Without a set anchor the layer shrinks about (512, 384), leaving a quarter of the frame free
    // on each side.
    expectRect(zoom.boundingBox(), 256, 192, 512, 384);
}

TEST_F(LayerTest, WindowSizeAndViewPoints) {
    SceneManager& manager = SceneManager::instance();
    manager.setRenderView(std::make_unique<RenderView>("test", Size{1920, 1080}));
    // Before the design resolution: the frame in pixels.
    EXPECT_EQ(manager.windowSize(), (Size{1920, 1080}));
    manager.renderView()->setDesignResolution(1024, 768, FitPolicy::ExactFit);
    EXPECT_EQ(manager.windowSize(), (Size{1024, 768}));

    // 960 of 1920 pixels is half the width, so 512 of 1024. The top row of pixels, y = 0, becomes
    // the highest design point, 768.
    const Vec2 p = manager.convertToGL({960, 0});  // top middle of the window
    EXPECT_NEAR(p.x, 512, 1e-3);
    EXPECT_NEAR(p.y, 768, 1e-3);
    const Vec2 q = manager.convertToGL({1920, 1080});
    EXPECT_NEAR(q.x, 1024, 1e-3);
    EXPECT_NEAR(q.y, 0, 1e-3);

    // A 100 x 100 box at the design frame's top left, in pixels from the top left.
    const Rect box = manager.renderView()->screenBoxOf({{0, 668}, {100, 100}});
    // Each axis has its own scale under the exact fit: 100 x 1920 / 1024 = 187.5 and 100 x 1080 /
    // 768 = 140.625. The box's top edge at 668 + 100 = 768 becomes pixel row 0.
    expectRect(box, 0, 0, 187.5f, 140.625f);
}

TEST_F(LayerTest, ReplacedSceneEndsWholeAtTheNextStep) {
    SceneManager& manager = SceneManager::instance();
    // Counts the exits and then calls the base, so that the node still does its ordinary leaving
    // work.
    struct Watch : Node {
        int* exits;
        explicit Watch(int* e) : exits(e) {}
        void onExit() override {
            ++*exits;
            Node::onExit();
        }
    };
    int exits = 0;
    auto first = Scene::create();
    Node& watch = first->addChild(std::make_unique<Watch>(&exits));
    // An endless action cannot finish by itself, so the count of 0 at the end shows that leaving
    // the scene removed it.
    watch.run(repeatForever(rotateBy(1, 90)));
    manager.runFirstScene(std::move(first));
    manager.stepFrame();
    EXPECT_TRUE(watch.isRunning());

    auto second = Scene::create();
    // The address is noted before the pointer is moved away, to recognise the scene later.
    Scene* next = second.get();
    manager.replaceScene(std::move(second));
    EXPECT_EQ(exits, 0);  // not yet
    EXPECT_NE(manager.runningScene(), next);
    // The exchange happens here and not inside replaceScene, so code still running in the old
    // scene is not cut off. The old scene's nodes must not be used after this step.
    manager.stepFrame();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(manager.runningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(manager.scheduler().actionCount(), 0u);
}

}  // namespace
