#pragma once

// The scene manager: which scene runs, the game clock and the frame loop.
//
// Time moves in fixed steps of 1/60 s. A host calls advance() with the real
// time that passed and draws after it; a slow frame is caught up with extra
// steps, at most kMaxCatchUpSteps of them, and the rest is dropped. Tests and
// the test player call stepFrame() instead, with no clock and no window.
//
// One step, in this order:
//   1. a scene replacement asked for earlier takes effect: the old scene
//      leaves and is destroyed whole; the pictures and decoded sounds that no
//      scene wants any more go, and the heap hands its free pages back to
//      the system (heap.h); then the new one enters;
//   2. the merged touch move of the frame is delivered;
//   3. unless paused: actions, then timers, then node updates.
//
// While the frame loop is stopped (the application is in the background)
// steps do nothing, and the clock does not build up a debt to catch up.

#include <cstdint>
#include <functional>
#include <memory>

#include "geometry.h"
#include "input.h"
#include "scheduler.h"

namespace engine {

class RenderView;
class Scene;

class SceneManager {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxCatchUpSteps = 6;

    static SceneManager& instance();

    // --- scenes --------------------------------------------------------------
    // Runs the first scene; it enters at the next step.
    void runFirstScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene at the next step, with no transition. From
    // now on the running scene hears no input. A second request before that
    // step wins over the first.
    void replaceScene(std::unique_ptr<Scene> scene);
    Scene* runningScene() const { return running_.get(); }
    bool isReplacing() const { return pending_ != nullptr; }
    // How many scenes have entered so far: a renderer tells by it that the
    // scene it draws is new.
    std::uint64_t scenesEntered() const { return scenesEntered_; }
    // Ends the running scene and any waiting one and forgets every action,
    // timer and listener: the program is quitting, or a test is done.
    void end();
    // Ends everything as end() does and sets the game clock back to zero, as
    // a program starts: for a test that plays a game afresh in the process
    // of one before it.
    void restart();

    // --- the clock -----------------------------------------------------------
    // Timers, actions and node updates freeze; input still arrives.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // The frame loop: stopped in the background, started in the foreground.
    void stopFrameLoop();
    void startFrameLoop();
    bool isFrameLoopRunning() const { return frameLoopRunning_; }

    // How often the host draws a frame, in seconds.
    void setFrameInterval(double seconds) { interval_ = seconds > 0 ? seconds : kStep; }
    double frameInterval() const { return interval_; }

    // The frame-statistics switch. The game turns it off; the desktop host
    // shows no statistics either way.
    void setStatisticsShown(bool on) { statisticsShown_ = on; }
    bool statisticsShown() const { return statisticsShown_; }

    // One fixed step (does nothing while the frame loop is stopped).
    void stepFrame();
    void stepFrames(int count) {
        for (int i = 0; i < count; ++i) stepFrame();
    }
    // Steps for `seconds` of game time: as many whole steps as it takes to
    // cover them (none for zero).
    void stepSeconds(double seconds);
    // Called at the end of every step that ran, for a tool that watches the
    // game frame by frame (the test player's checks); empty to stop.
    void setStepObserver(std::function<void()> observer) { stepObserver_ = std::move(observer); }
    // Real time passed since the last call; runs the steps that are due.
    // Returns how many steps ran.
    int advance(double realSeconds);

    // Game time in seconds and steps since the start (paused steps count).
    double time() const { return double(frame_) * kStep; }
    std::uint64_t frame() const { return frame_; }

    // --- the window ------------------------------------------------------------
    void setRenderView(std::unique_ptr<RenderView> view);
    RenderView* renderView() const { return view_.get(); }
    // The design size once the design resolution is set; before that the
    // frame size in pixels (1024 x 768 with no render view).
    Size windowSize() const;
    // A point in window pixels (origin top left) as a design point (origin
    // bottom left).
    Vec2 convertToGL(Vec2 viewPoint) const;
    // The other way round.
    Vec2 convertToView(Vec2 designPoint) const;

    Scheduler& scheduler() { return scheduler_; }
    InputDispatcher& input() { return input_; }

private:
    SceneManager() = default;
    void swapScenes();

    Scheduler scheduler_;
    InputDispatcher input_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;
    std::unique_ptr<RenderView> view_;
    std::uint64_t frame_ = 0;
    std::uint64_t scenesEntered_ = 0;
    double interval_ = kStep;
    double debt_ = 0;
    bool paused_ = false;
    bool frameLoopRunning_ = true;
    bool statisticsShown_ = true;
    std::function<void()> stepObserver_;
};

}  // namespace engine
