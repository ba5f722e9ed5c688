/*
 * Steps a node's actions by hand and checks the node at counted frames. A fixture test starts
 * actions on one shared node, advances the global scene manager by a sixtieth of a second a frame,
 * then reads the node back, so 0.5 s is 30 frames. The manager is a singleton that outlives a
 * test, which is why the scene is ended in teardown. The easing curves are plain functions and are
 * checked without a scene.
 */
#include "engine/action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

// A running scene with one node in it, stepped by hand.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = Scene::create();
        node = &scene->addChild(std::make_unique<Node>());
        manager().runFirstScene(std::move(scene));
        // runFirstScene leaves the scene waiting for the next step; this one is used up here so
        // that the tests count from a scene already running.
        manager().stepFrame();  // the scene enters
    }
    void TearDown() override { manager().end(); }

    static SceneManager& manager() { return SceneManager::instance(); }
    // The frame (counted from now) in which fn first returns true, or -1.
    template <class Fn>
    int framesUntil(Fn fn, int limit = 1000) {
        // Steps before it asks, so the smallest answer is 1, even if fn was true already. The
        // frames stay spent: the node is left as it was in the frame returned.
        for (int i = 1; i <= limit; ++i) {
            manager().stepFrame();
            if (fn()) return i;
        }
        return -1;
    }

    Node* node = nullptr;
};

TEST_F(ActionTest, TenLegSequenceEndsOnTimeNotALegLate) {
    // Ten legs of 0.296 s end at 2.96 s: in frame 178 at 60 frames a second.
    Sequence legs;
    // A leg is 17.76 frames. If each one waited for a new frame to start, the ten would take 180;
    // with the leftover carried on they take 177.6, so frame 178.
    for (int i = 0; i < 10; ++i) legs.add(moveBy(0.296f, {10, 0}));
    bool done = false;
    legs.add(call([&] { done = true; }));
    node->run(legs);
    EXPECT_EQ(framesUntil([&] { return done; }), 178);
    EXPECT_FLOAT_EQ(node->position().x, 100);
}

TEST_F(ActionTest, RepeatCarriesLeftoverTimeAndRereadsStartValues) {
    // Each round reads the node's position anew; moveTo from wherever the
    // node is when the round starts.
    int rounds = 0;
    node->run(repeat(sequence(moveBy(0.25f, {1, 0}), call([&] { ++rounds; })), 8));
    // A round is 15 frames, so eight are 120, and the finished repeat must be gone in that same
    // frame.
    EXPECT_EQ(framesUntil([&] { return rounds == 8; }), 120);
    EXPECT_FLOAT_EQ(node->position().x, 8);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, CallbacksInOneFrameRunInStartOrder) {
    std::vector<std::string> order;
    // The later-started one is due earlier in the frame, but runs second.
    node->run(sequence(delay(0.5f), call([&] { order.push_back("first"); })));
    // 0.49 s is 29.4 frames, so both calls fall in frame 30 and only the start order separates
    // them.
    node->run(sequence(delay(0.49f), call([&] { order.push_back("second"); })));
    manager().stepFrames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ActionTest, InstantActionInParallelFiresAtTheStart) {
    int calls = 0;
    // The group starts in frame 30. Its instant members must not wait for the 1 s move, which has
    // hardly begun: it covers about 1.7 a frame.
    node->run(sequence(delay(0.5f), parallel(moveBy(1, {100, 0}), call([&] { ++calls; }), hide())));
    manager().stepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_LT(node->position().x, 5);
}

TEST_F(ActionTest, MoveByAddsToOtherMoves) {
    node->run(moveBy(1, {100, 0}));
    node->run(moveBy(1, {0, 50}));
    // Each move adds only its own share: 100 - 20 across and 50 up. A move that wrote its start
    // plus its progress would wipe out the others.
    node->run(moveBy(0.5f, {-20, 0}));
    manager().stepFrames(60);
    EXPECT_NEAR(node->position().x, 80, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
}

TEST_F(ActionTest, LaterMoveToDecidesWhereTheNodeEnds) {
    node->run(moveTo(2, {200, 0}));
    manager().stepFrames(30);
    node->run(moveTo(0.5f, {0, 100}));
    // The second move ends 30 frames in, while the first has 60 still to go; the node must not be
    // drawn on to 200.
    manager().stepFrames(120);
    EXPECT_EQ(node->position(), (Vec2{0, 100}));
}

TEST_F(ActionTest, JumpWithNoJumpsIsAStraightMoveAndInPlaceBounces) {
    node->run(jumpTo(1, {60, 0}, 40, 0));
    manager().stepFrames(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    manager().stepFrames(30);

    float highest = 0;
    // Starts at x = 60, where the first jump ended. Two jumps in 1 s peak near frames 15 and 45.
    node->run(jumpBy(1, {0, 0}, 40, 2));
    for (int i = 0; i < 60; ++i) {
        manager().stepFrame();
        highest = std::max(highest, node->position().y);
        EXPECT_NEAR(node->position().x, 60, 1e-3);
    }
    EXPECT_NEAR(highest, 40, 0.5);
    EXPECT_NEAR(node->position().y, 0, 1e-3);
}

TEST_F(ActionTest, RotateToReducesTheAngleFirstSoRepeatingSpinsForEver) {
    node->run(repeatForever(rotateTo(1, 720)));
    manager().stepFrames(59);
    // 59/60 of 720. Without the reduction the second round would go from 720 to 720 and the node
    // would stand still.
    EXPECT_NEAR(node->rotation(), 708, 1e-3);
    manager().stepFrames(31);
    // From 0 (720 reduced) half way to 720 again.
    EXPECT_NEAR(node->rotation(), 360, 1e-3);
}

TEST_F(ActionTest, FadeTruncatesAndEndsExactly) {
    node->setOpacity(255);
    node->run(fadeTo(1, 10));
    manager().stepFrame();
    // 255 - 245/60 = 250.916..., truncated.
    EXPECT_EQ(node->opacity(), 250);
    manager().stepFrames(59);
    // The end has to be exact, because a value just under 10 would be truncated to 9.
    EXPECT_EQ(node->opacity(), 10);
}

TEST_F(ActionTest, CallbackMayStopItsOwnActionAndStartAnother) {
    int after = 0;
    node->run(sequence(call([&] {
                           // The callback still reads node through its capture after this call, so
                           // its closure has to survive the stop until it returns.
                           node->stopAllActions();
                           node->run(moveBy(0.5f, {10, 0}));
                       }),
                       call([&] { ++after; })));
    manager().stepFrame();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    manager().stepFrames(30);
    EXPECT_NEAR(node->position().x, 10, 1e-3);
}

TEST_F(ActionTest, StopByTagLeavesOthersRunning) {
    node->run(tagged(7, repeatForever(rotateBy(1, 90))));
    node->run(moveBy(1, {10, 0}));
    node->stopActionsByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(ActionTest, BlinkTogglesAndEndsAsItBegan) {
    int changes = 0;
    bool last = node->isVisible();
    node->run(blink(1, 3));
    for (int i = 0; i < 60; ++i) {
        manager().stepFrame();
        if (node->isVisible() != last) ++changes;
        last = node->isVisible();
    }
    // Three blinks are six changes, about 10 frames apart. The even number brings the node back to
    // its first state.
    EXPECT_EQ(changes, 6);
    EXPECT_TRUE(node->isVisible());
}

TEST(Easing, CurvesStartAndEndInPlace) {
    for (EaseKind kind : {EaseKind::BackIn, EaseKind::BackOut, EaseKind::BackInOut, EaseKind::ElasticInOut,
                          EaseKind::BounceOut}) {
        EXPECT_NEAR(ease(kind, 0), 0, 1e-6);
        EXPECT_NEAR(ease(kind, 1), 1, 1e-6);
    }
    EXPECT_LT(ease(EaseKind::BackIn, 0.2), 0);   // pulls back first
    EXPECT_GT(ease(EaseKind::BackOut, 0.8), 1);  // overshoots
}

}  // namespace

namespace {

TEST_F(ActionTest, EachRoundOfARepeatReadsItsStartValuesAgain) {
    // A scale-by doubles from wherever the last round left the node.
    node->run(repeat(scaleBy(0.1f, 2), 3));
    manager().stepFrames(18);
    // 1 to 2 to 4 to 8, six frames a round; with the start read only once it would stay at 2.
    EXPECT_NEAR(node->scaleX(), 8, 1e-3);

    // Axis angles and the 3-D tilt are read at the start, too.
    node->setAxisRotation(10, 20);
    node->run(axisRotateBy(0.5f, 5, -5));
    manager().stepFrames(30);
    EXPECT_NEAR(node->axisRotationX(), 15, 1e-3);
    EXPECT_NEAR(node->axisRotationY(), 15, 1e-3);
    node->run(sequence(rotate3DTo(0.2f, 20, 0, 0), rotate3DTo(0.2f, 0, 10, 0)));
    manager().stepFrames(12);
    EXPECT_NEAR(node->rotationX(), 20, 1e-3);
    manager().stepFrames(6);
    // Half way through the second leg: x from 20 to 0, y from 0 to 10.
    EXPECT_NEAR(node->rotationX(), 10, 1e-3);
    EXPECT_NEAR(node->rotationY(), 5, 1e-3);
}

TEST_F(ActionTest, RepeatForeverOfATimelessRoundRunsOnceAFrame) {
    int calls = 0;
    // A round that takes no time never uses up the frame, so without a limit of one a frame the
    // step would not return.
    node->run(repeatForever(call([&] { ++calls; })));
    manager().stepFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, ParallelEndsWithItsLongestMemberAndPassesOnItsLeftover) {
    // The group lasts 0.5 s; the call after it is due at 0.5 s, not later.
    int frameOfCall = 0;
    node->run(sequence(parallel(delay(0.2f), moveBy(0.5f, {30, 0})),
                       call([&] { frameOfCall = int(manager().frame()); })));
    const int start = int(manager().frame());
    manager().stepFrames(40);
    // Ending with the shorter member would give 12.
    EXPECT_EQ(frameOfCall - start, 30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
}

TEST_F(ActionTest, EasedMoveLandsExactlyOnItsEnd) {
    // The braced list needs one common type, so the easing helpers must all return the same one.
    for (auto eased : {backIn(moveTo(0.5f, {100, 50})), backOut(moveTo(0.5f, {100, 50})),
                       backInOut(moveTo(0.5f, {100, 50})), elasticInOut(moveTo(0.5f, {100, 50}), 0.3f),
                       bounceOut(moveTo(0.5f, {100, 50}))}) {
        node->setPosition(0, 0);
        node->run(eased);
        manager().stepFrames(30);
        EXPECT_EQ(node->position(), (Vec2{100, 50}));
    }
}

}  // namespace
