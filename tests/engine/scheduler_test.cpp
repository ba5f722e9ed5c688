/*
 * Steps the scene manager by hand and checks in which frame timers and actions fire. SetUp runs a
 * scene holding one TimedLayer, whose callbacks log their name with the number of frames since
 * start. A second is 60 frames, so a delay of 0.5 s shows up as @30. The manager is one shared
 * instance, so TearDown ends it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

SceneManager& manager() { return SceneManager::instance(); }

// A layer with timers that note which frame they fired in.
class TimedLayer : public Layer {
public:
    std::vector<std::string> log;
    void first(float) { log.push_back("first@" + std::to_string(manager().frame() - start)); }
    void second(float) { log.push_back("second@" + std::to_string(manager().frame() - start)); }
    void third(float) { log.push_back("third@" + std::to_string(manager().frame() - start)); }
    void cancelOthers(float) {
        // Logged without a frame number, unlike the other callbacks.
        log.push_back("cancel");
        unschedule(&TimedLayer::second);
    }
    // Must be set before a timer fires, as the logged frames are counted from it.
    std::uint64_t start = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = Scene::create();
        // The scene owns the layer; the plain pointer is taken before the scene is handed to the
        // manager.
        layer = &scene->addChild(std::make_unique<TimedLayer>());
        manager().runFirstScene(std::move(scene));
        manager().stepFrame();
        // Read after the first step, so the next frame a test steps is frame 1.
        layer->start = manager().frame();
    }
    void TearDown() override { manager().end(); }
    TimedLayer* layer = nullptr;
};

TEST_F(SchedulerTest, SameDelayFiresInOneFrameInRequestOrder) {
    // Requested in an order that differs from that of the declarations, so only request order can
    // explain the log.
    layer->scheduleOnce(&TimedLayer::third, 0.5f);
    layer->scheduleOnce(&TimedLayer::first, 0.5f);
    layer->scheduleOnce(&TimedLayer::second, 0.5f);
    manager().stepFrames(40);
    EXPECT_EQ(layer->log, (std::vector<std::string>{"third@30", "first@30", "second@30"}));
}

TEST_F(SchedulerTest, ZeroDelayIsNextFrameAndRequestAgainRestarts) {
    layer->scheduleOnce(&TimedLayer::first, 0);
    manager().stepFrame();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"first@1"}));

    layer->log.clear();
    layer->scheduleOnce(&TimedLayer::second, 0.5f);
    manager().stepFrames(20);
    layer->scheduleOnce(&TimedLayer::second, 0.5f);  // restarts: 0.5 s from frame 21
    // Runs on to frame 81, past frame 31 as well, where the first request would have logged had it
    // survived the second.
    manager().stepFrames(60);
    EXPECT_EQ(layer->log, (std::vector<std::string>{"second@51"}));
}

TEST_F(SchedulerTest, CountedTimerFiresFirstAfterDelayThenEachInterval) {
    // 2 repeats after the first call: three calls, at 0.2, 0.7 and 1.2 s.
    layer->schedule(&TimedLayer::first, 0.5f, 2, 0.2f);
    // 0.2 s is frame 12, and each 0.5 s adds 30. A fourth call would come at frame 102, well
    // within these 200.
    manager().stepFrames(200);
    EXPECT_EQ(layer->log, (std::vector<std::string>{"first@12", "first@42", "first@72"}));
    EXPECT_FALSE(layer->isScheduled(&TimedLayer::first));
}

TEST_F(SchedulerTest, RepeatingTimerKeepsItsCadence) {
    // Every 0.05 s for 1 s: 20 calls with no drift.
    layer->schedule(&TimedLayer::first, 0.05f);
    // 0.05 s is 3 frames, and 60 / 3 = 20. A timer that came one frame late each time would manage
    // only 15 calls.
    manager().stepFrames(60);
    EXPECT_EQ(layer->log.size(), 20u);
    layer->unscheduleAll();
    manager().stepFrames(60);
    EXPECT_EQ(layer->log.size(), 20u);
}

TEST_F(SchedulerTest, TimerMayCancelAnotherDueInTheSameFrame) {
    // Requested first, so it also runs first in frame 30, when the other timer is already due.
    layer->scheduleOnce(&TimedLayer::cancelOthers, 0.5f);
    layer->scheduleOnce(&TimedLayer::second, 0.5f);
    manager().stepFrames(40);
    EXPECT_EQ(layer->log, (std::vector<std::string>{"cancel"}));
}

TEST_F(SchedulerTest, PauseFreezesTimersAndActionsButNotTheirProgress) {
    layer->scheduleOnce(&TimedLayer::first, 0.5f);
    layer->run(moveBy(1, {60, 0}));
    // A quarter of a second: half of the timer's delay and a quarter of the 60 unit move.
    manager().stepFrames(15);
    manager().pause();
    manager().stepFrames(100);
    EXPECT_TRUE(layer->log.empty());
    EXPECT_NEAR(layer->position().x, 15, 1e-3);
    manager().resume();
    manager().stepFrames(15);
    // Paused frames still count in frame(): 15 + 100 + 15 = 130, though only 30 of them moved the
    // timer on.
    EXPECT_EQ(layer->log, (std::vector<std::string>{"first@130"}));
    EXPECT_NEAR(layer->position().x, 30, 1e-3);
}

TEST_F(SchedulerTest, StoppedFrameLoopFreezesEverythingWithNoCatchUp) {
    layer->scheduleOnce(&TimedLayer::first, 0.5f);
    manager().stopFrameLoop();
    EXPECT_EQ(manager().advance(5.0), 0);
    manager().stepFrames(100);
    EXPECT_TRUE(layer->log.empty());
    manager().startFrameLoop();
    // A slow frame is caught up within the bound, no further.
    EXPECT_EQ(manager().advance(1.0), SceneManager::kMaxCatchUpSteps);
    // Just one step, so what the bound cut off the slow second was dropped and not kept for later
    // calls.
    EXPECT_EQ(manager().advance(1.0 / 60), 1);
}

TEST_F(SchedulerTest, TimersOfANodeOutsideTheRunningSceneWait) {
    auto loose = std::make_unique<TimedLayer>();
    loose->start = manager().frame();
    loose->scheduleOnce(&TimedLayer::first, 0);
    manager().stepFrames(10);
    EXPECT_TRUE(loose->log.empty());
    TimedLayer& added = layer->addChild(std::move(loose));
    manager().stepFrame();
    // The delay was over from the start, so the timer fires in the first frame after the node
    // joins the scene: 10 + 1.
    EXPECT_EQ(added.log, (std::vector<std::string>{"first@11"}));
}

TEST_F(SchedulerTest, ActionStartedInACallbackCountsFromTheNextFrame) {
    int frameOfEnd = 0;
    layer->run(sequence(delay(0.5f), call([&] {
                            layer->run(sequence(delay(0.5f), call([&] {
                                                    frameOfEnd = int(manager().frame() - layer->start);
                                                })));
                        })));
    manager().stepFrames(80);
    // The outer delay ends in frame 30 and the inner one takes 30 more. Had the inner action
    // already been stepped in frame 30, it would end at 59.
    EXPECT_EQ(frameOfEnd, 60);
}

TEST_F(SchedulerTest, DyingNodeTakesItsActionsAndTimersAlong) {
    auto child = std::make_unique<TimedLayer>();
    TimedLayer* raw = child.get();
    raw->scheduleOnce(&TimedLayer::first, 0.1f);
    raw->run(repeatForever(rotateBy(1, 90)));
    const std::size_t actions = manager().scheduler().actionCount();
    // raw dangles from here on.
    child.reset();
    EXPECT_EQ(manager().scheduler().actionCount(), actions - 1);
    manager().stepFrames(20);  // nothing left to touch the dead node
}

}  // namespace
