/*
 * Drives the input dispatcher with made-up touches and keys and checks which listeners hear them,
 * and in what order. The fixture runs a scene with one layer through the shared SceneManager, and
 * each test hangs listeners on that layer or on nodes under it. An Ear turns the callbacks into
 * strings in the fixture's log, which is then compared whole, so an extra, missing or misplaced
 * event fails the test. Moves wait for stepFrame or for the touch's end, so where a test steps the
 * frame matters.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

SceneManager& manager() { return SceneManager::instance(); }
InputDispatcher& input() { return manager().input(); }

// With no render view the window is the 1024 x 768 frame, y downwards.
Vec2 view(float x, float y) { return {x, 768 - y}; }

// Records what one listener hears, as "name:event".
struct Ear {
    // The log is held by reference and the callbacks capture this Ear by pointer, so it must stay
    // in place for as long as its listener can be called.
    std::vector<std::string>& log;
    std::string name;
    bool claims = true;
    bool swallow = false;
    // The swallow flag is copied when this is called, so set it beforehand. The claims flag is
    // read at each touch and can be changed later.
    TouchListener listener() {
        TouchListener l;
        l.began = [this](const Touch& t) {
            log.push_back(name + ":began@" + std::to_string(int(t.location.x)));
            return claims;
        };
        l.moved = [this](const Touch& t) {
            log.push_back(name + ":moved@" + std::to_string(int(t.location.x)));
        };
        l.ended = [this](const Touch&) { log.push_back(name + ":ended"); };
        l.swallow = swallow;
        return l;
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = Scene::create();
        // The scene owns the layer. The plain pointer is taken before the scene is moved into the
        // manager and stays good until that scene is destroyed.
        layer = &scene->addChild(std::make_unique<Layer>());
        manager().runFirstScene(std::move(scene));
        manager().stepFrame();
    }
    // The manager outlives the tests, so the scene and its listeners must be taken down here.
    void TearDown() override { manager().end(); }

    std::vector<std::string> log;
    Layer* layer = nullptr;
};

TEST_F(InputTest, OneFingerAtATime) {
    Ear ear{log, "layer"};
    layer->addTouchListener(ear.listener());
    input().touchDown(1, view(10, 10));
    input().touchDown(2, view(20, 20));  // ignored while the first is down
    input().touchMove(2, view(30, 30));
    input().touchUp(2, view(30, 30));
    manager().stepFrame();
    // No move of finger 1 is waiting, so lifting it at another point reports only the end, without
    // a move to 40.
    input().touchUp(1, view(40, 40));
    input().touchDown(2, view(50, 50));  // the first has lifted
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began@10", "layer:ended", "layer:began@50"}));
}

TEST_F(InputTest, MovesMergeToOneAFrameAtTheLatestPoint) {
    Ear ear{log, "layer"};
    layer->addTouchListener(ear.listener());
    input().touchDown(1, view(0, 0));
    for (int x = 1; x <= 9; ++x) input().touchMove(1, view(float(x), 0));
    EXPECT_EQ(log.size(), 1u);  // nothing until the frame
    manager().stepFrame();
    input().touchMove(1, view(20, 0));
    // The lift sends the waiting move with its own point, 25 instead of 20, so the listener knows
    // the final position before the end.
    input().touchUp(1, view(25, 0));  // the waiting move comes first
    EXPECT_EQ(log,
              (std::vector<std::string>{"layer:began@0", "layer:moved@9", "layer:moved@25", "layer:ended"}));
}

TEST_F(InputTest, TopOfTheDrawingHearsFirstAndSwallowingStopsTheRest) {
    // The popup is drawn over the layer; its button over the popup.
    Node& popup = layer->addChild(std::make_unique<Node>(), 100);
    Node& button = popup.addChild(std::make_unique<Node>());
    Node& below = layer->addChild(std::make_unique<Node>(), -1);
    Ear l{log, "layer"}, p{log, "popup"}, b{log, "button"}, u{log, "below"};
    // The button hears the start but does not claim it, so it gets no end, and the touch passes on
    // to the nodes beneath.
    b.claims = false;
    // Listeners are added in an order unlike the one expected, which shows that drawing order
    // decides. A child below zero is drawn before its parent and therefore hears after it.
    layer->addTouchListener(l.listener());
    below.addTouchListener(u.listener());
    button.addTouchListener(b.listener());
    popup.addTouchListener(p.listener());
    input().touchDown(1, view(5, 5));
    input().touchUp(1, view(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"button:began@5", "popup:began@5", "layer:began@5",
                                             "below:began@5", "popup:ended", "layer:ended", "below:ended"}));

    log.clear();
    Ear s{log, "swallower"};
    s.swallow = true;
    // With local order 0 this node sits under the popup at 100; only the global order lifts it to
    // the front.
    Node& top = layer->addChild(std::make_unique<Node>());
    top.setGlobalZOrder(1);  // above everything, wherever it sits in the tree
    top.addTouchListener(s.listener());
    input().touchDown(1, view(5, 5));
    input().touchUp(1, view(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"swallower:began@5", "swallower:ended"}));
}

// Both losing focus and a cancel reach the listener as an ordinary end, so a listener needs no
// separate handling. Finger 2 can start afterwards although finger 1 never lifted.
TEST_F(InputTest, CancelOrLostFocusEndsTheTouch) {
    Ear ear{log, "layer"};
    layer->addTouchListener(ear.listener());
    input().touchDown(1, view(1, 1));
    input().focusLost();
    EXPECT_FALSE(input().touchActive());
    input().touchDown(2, view(2, 2));
    input().touchCancel(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"layer:began@1", "layer:ended", "layer:began@2", "layer:ended"}));
}

TEST_F(InputTest, AfterAReplacementIsAskedTheOldSceneHearsNothing) {
    int nextTaps = 0;
    TouchListener next;
    // The callback asks for the new scene in the middle of a touch. The old scene stays the
    // running one until the next step, yet neither the end of this touch, the second tap nor the
    // key may reach it.
    next.began = [&](const Touch&) {
        ++nextTaps;
        manager().replaceScene(Scene::create());
        return true;
    };
    next.ended = [&](const Touch&) { log.push_back("old:ended"); };
    layer->addTouchListener(next);
    KeyListener keys;
    keys.released = [&](int) { log.push_back("old:key"); };
    layer->addKeyListener(keys);

    Scene* old = manager().runningScene();
    input().touchDown(1, view(1, 1));
    input().touchUp(1, view(1, 1));
    input().touchDown(1, view(1, 1));  // the double tap
    input().touchUp(1, view(1, 1));
    input().keyUp(4);
    EXPECT_EQ(nextTaps, 1);
    EXPECT_TRUE(log.empty());
    manager().stepFrame();
    // Comparing addresses is sound here: the new scene was created while the old one still
    // existed, so the two cannot share one.
    EXPECT_NE(manager().runningScene(), old);
}

TEST_F(InputTest, InputStillArrivesWhilePaused) {
    Ear ear{log, "layer"};
    layer->addTouchListener(ear.listener());
    int keys = 0;
    layer->addKeyListener({nullptr, [&](int) { ++keys; }});
    manager().pause();
    input().touchDown(1, view(3, 3));
    input().touchMove(1, view(4, 3));
    // A paused frame must still deliver the waiting move.
    manager().stepFrame();
    input().touchUp(1, view(4, 3));
    input().keyUp(27);
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began@3", "layer:moved@4", "layer:ended"}));
    EXPECT_EQ(keys, 1);
}

TEST_F(InputTest, ListenerGoesWithItsNode) {
    auto child = std::make_unique<Node>();
    Ear ear{log, "child"};
    // The listener is attached before the node belongs to any scene, and has to work once the node
    // is added.
    child->addTouchListener(ear.listener());
    Node& added = layer->addChild(std::move(child));
    (void)added;
    input().touchDown(1, view(1, 1));
    input().touchUp(1, view(1, 1));
    EXPECT_EQ(log.size(), 2u);
    // TearDown calls end() again, so a second call with no scene must do no harm. The touches
    // below likewise arrive with no scene running.
    manager().end();  // destroys the scene and the node
    log.clear();
    input().touchDown(1, view(1, 1));
    input().touchUp(1, view(1, 1));
    EXPECT_TRUE(log.empty());
}

}  // namespace
