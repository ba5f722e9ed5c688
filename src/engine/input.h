#pragma once

// Touch and key input: what a listener hears, and the one door through which
// a host (the desktop program, or a test that plays the game) hands input to
// the running scene.
//
// Rules:
// - One finger at a time. While a touch is down, other fingers are ignored
//   until it lifts.
// - A touch begins at the listener of the node drawn on top and goes down
//   the drawing order. Every listener whose began() returns true follows the
//   touch to its end; one that swallows keeps the touch from the listeners
//   below it.
// - Moves are merged: whatever arrives between two frames reaches the
//   listeners as one move, at the start of the next frame, at the latest
//   point. A lift delivers a move still waiting first.
// - A cancelled touch, or the window losing focus, ends the touch: the
//   listeners hear cancelled(), or ended() when they have no cancelled().
// - Once a scene replacement is asked for, the running scene hears no more
//   input; a touch that is down then is finished for nobody.
// - Touches and keys still arrive while the scene manager is paused.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry.h"

namespace engine {

class Node;
class Scene;

// A touch as listeners see it; points are in design units.
struct Touch {
    int id = 0;
    Vec2 location;          // where the finger is now
    Vec2 previousLocation;  // where it was at the last event
    Vec2 startLocation;     // where it went down
    Vec2 viewLocation;      // the point in window pixels, origin top left

    Vec2 delta() const { return location - previousLocation; }
};

struct TouchListener {
    std::function<bool(const Touch&)> began;  // true claims the touch
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;  // ended() is called when empty
    bool swallow = false;
};

using KeyHandler = std::function<void(int keyCode)>;

struct KeyListener {
    KeyHandler pressed;
    KeyHandler released;
};

// Owned by the scene manager (SceneManager::input()).
class InputDispatcher {
public:
    InputDispatcher();
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // --- what a host feeds in; points in window pixels, origin top left ----
    void touchDown(int id, Vec2 viewPoint);
    void touchMove(int id, Vec2 viewPoint);
    void touchUp(int id, Vec2 viewPoint);
    void touchCancel(int id);
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void focusLost();

    // Whether a finger is down, and which.
    bool touchActive() const { return active_; }
    // The touch down now as the listeners last heard it, or null.
    const Touch* activeTouch() const { return active_ ? &touch_ : nullptr; }

    // --- for the engine ----------------------------------------------------
    // Delivers the merged move of this frame; the scene manager calls it at
    // the start of every frame.
    void deliverPendingMove();
    // Forgets the touch for the running scene's listeners (a replacement was
    // asked for); the finger stays down for nobody until it lifts.
    void abandonTouch();
    void addTouchListener(Node& node, TouchListener listener);
    void addKeyListener(Node& node, KeyListener listener);
    void removeListenersOf(Node& node);
    // Drops every listener and any touch (the scene manager's end()).
    void reset();

private:
    struct Entry {
        Node* node = nullptr;
        TouchListener touch;
        KeyListener key;
        bool isTouch = false;
        bool dead = false;
        std::uint64_t serial = 0;
    };

    bool acceptsInput() const;
    Vec2 toDesign(Vec2 viewPoint) const;
    // Listeners of the running scene in priority order (top of the drawing first).
    void collectListeners(bool touch);
    void endTouch(bool cancelled);
    // Hands a key to every live listener's `handler` (pressed or released),
    // top of the drawing first.
    void dispatchKey(KeyHandler KeyListener::*handler, int keyCode);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> ordered_;  // scratch for one dispatch
    std::vector<Entry*> claimed_;  // listeners following the active touch
    std::vector<Entry*> moveScratch_;
    std::vector<Node*> orderScratch_;
    Touch touch_;
    bool active_ = false;
    bool movePending_ = false;
    Vec2 pendingView_;
    int dispatchDepth_ = 0;
    bool needsCompact_ = false;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
