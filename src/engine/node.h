#pragma once

// The scene graph's element. A node has a placement (position, anchor, scale,
// rotation, an optional 3-D tilt), a look (visibility, opacity) and an order
// among its siblings (local z, global z). It owns its children, runs actions
// and keeps timers; both die with it.
//
// Rules the game leans on:
// - A child's position counts from its parent's bottom-left corner.
// - Children draw by z order, then in the order they were added.
//   setLocalZOrder re-sorts at once, as if the child were added now;
//   setZOrderValue only stores the value, and the drawing order follows at
//   the parent's next sort (when a child is added or re-sorted).
// - A node with a higher global z order is drawn after every node with a
//   lower one, wherever it is in the tree; 0 means "in tree order".
// - boundingBox() is in the parent's space, ignores visibility and opacity,
//   and follows rotation and scale.
// - Opacity is exact (0..255, read back as set) and is not passed on to
//   children.
// - Hidden nodes and their children are not drawn, and a hidden subtree is
//   not visited at all while drawing.
// - Children with a negative z order are drawn before their parent, the
//   others after it. Touch listeners follow the drawing order: the listener
//   of a node drawn on top hears a touch first.
// - Positive angles turn clockwise.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry.h"
#include "input.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Scheduler;
class InputDispatcher;
struct DrawContext;
namespace detail {
struct NodeAccess;
}

// Identifies one timer of one node: the member function it calls, as bytes.
struct TimerKey {
    unsigned char bytes[2 * sizeof(void*)] = {};
    bool operator==(const TimerKey&) const = default;

    template <class Fn>
    static TimerKey of(Fn fn) {
        static_assert(sizeof(Fn) <= sizeof(bytes));
        TimerKey key;
        std::memcpy(key.bytes, &fn, sizeof(Fn));
        return key;
    }
};

inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- placement ---------------------------------------------------------
    void setPosition(Vec2 p) {
        position_ = p;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition({x, y}); }
    NodePosition position() const { return NodePosition{position_}; }

    // Anchor in fractions of the content size. Changing it does not move the
    // node's position, only what part of the node sits there.
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        transformDirty_ = true;
    }
    Vec2 anchorPoint() const { return anchor_; }

    void setContentSize(Size s) {
        contentSize_ = s;
        transformDirty_ = true;
    }
    Size contentSize() const { return contentSize_; }

    // When set, the position places the node's bottom-left corner and the
    // anchor is only the pivot of scaling and rotation (layers work so).
    void setIgnoreAnchorPointForPosition(bool ignore) {
        ignoreAnchor_ = ignore;
        transformDirty_ = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        transformDirty_ = true;
    }
    void setScaleX(float s) {
        scaleX_ = s;
        transformDirty_ = true;
    }
    void setScaleY(float s) {
        scaleY_ = s;
        transformDirty_ = true;
    }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        transformDirty_ = true;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree.
    float scale() const { return scaleX_; }

    // Degrees; positive turns clockwise. Sets both axis angles below.
    void setRotation(float degrees) {
        rotation_ = rotationYAxis_ = degrees;
        transformDirty_ = true;
    }
    float rotation() const { return rotation_; }

    // Turns the node's own x axis and y axis by separate angles (degrees,
    // clockwise). Equal angles are a plain rotation; unequal ones shear the
    // picture, which is how a screw or a screwdriver wobbles.
    void setAxisRotation(float xAxisDegrees, float yAxisDegrees) {
        rotation_ = xAxisDegrees;
        rotationYAxis_ = yAxisDegrees;
        transformDirty_ = true;
    }
    float axisRotationX() const { return rotation_; }
    float axisRotationY() const { return rotationYAxis_; }

    // Tilt about the x and y axes in degrees (the z angle is the rotation
    // above). Drawn as a perspective projection about the anchor.
    void setRotation3D(float xDegrees, float yDegrees) {
        tiltX_ = xDegrees;
        tiltY_ = yDegrees;
        transformDirty_ = true;
    }
    float rotationX() const { return tiltX_; }
    float rotationY() const { return tiltY_; }

    // --- look --------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }

    // --- order and identity --------------------------------------------------
    void setLocalZOrder(int z);
    void setZOrderValue(int z) {
        localZ_ = z;
        if (parent_) parent_->orderStale_ = true;
    }
    int localZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float globalZOrder() const { return globalZ_; }
    // An overlay, such as a popup, and everything in it are drawn over all
    // else, whatever the z order or global z order of the rest; within the
    // overlay the usual order stands.
    void setOverlay(bool overlay) { overlay_ = overlay; }
    bool isOverlay() const { return overlay_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // --- tree --------------------------------------------------------------
    // The parent owns the child. The returned reference stays valid as long as
    // the parent lives, since scenes never remove nodes during play.
    template <class T>
    T& addChild(std::unique_ptr<T> child, int z = 0) {
        T& ref = *child;
        adoptChild(std::move(child), z);
        return ref;
    }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // The scene this node is in, or null while it is not in one.
    Scene* scene() const;
    // The top of this node's tree (the node itself when it has no parent).
    Node* root() const;

    // --- geometry ----------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 toLocal(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 toWorld(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    Rect boundingBox() const;

    // --- actions -----------------------------------------------------------
    // Starts a copy of the action on this node. Actions started earlier run
    // earlier in a frame, so their callbacks come first.
    void run(const Action& action);
    void stopAllActions();
    // Stops the running actions started from an action with this tag.
    void stopActionsByTag(int tag);
    // Actions started on this node that have not finished or been stopped.
    int numberOfRunningActions() const { return actionCount_; }

    // --- timers ------------------------------------------------------------
    // One timer per member function: asking again restarts it. A delay of 0
    // fires on the next frame. Timers run only while the node's scene runs and
    // the scene manager is not paused. The callback gets the elapsed time.
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        addTimer(TimerKey::of(fn), bindTimer(fn), 0, 0, delay);
    }
    template <class T>
    void schedule(void (T::*fn)(float), float interval, unsigned repeat = kRepeatForever, float delay = 0) {
        addTimer(TimerKey::of(fn), bindTimer(fn), interval, repeat, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        removeTimer(TimerKey::of(fn));
    }
    void unscheduleAll();
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(TimerKey::of(fn));
    }
    bool isScheduled(const TimerKey& key) const;

    // --- input -------------------------------------------------------------
    // Listeners with this node's place in the drawing order as priority. They
    // hear input only while the node is in the running scene; they go with
    // the node.
    void addTouchListener(TouchListener listener);
    void addKeyListener(KeyListener listener);

    // --- drawing -----------------------------------------------------------
    // Draws this node's own picture; children are drawn by visit().
    virtual void draw(DrawContext& context, const Affine& world);
    // Whether what draw() paints, placed by world, hides the whole frame: an
    // opaque picture over all of it. What is drawn before it is then skipped.
    virtual bool hidesFrame(const Affine& /*world*/, Size /*frame*/) const { return false; }
    // A box of the design frame that what draw() paints, placed by world,
    // covers with fully opaque pixels (what lies under it is overwritten);
    // false when there is none.
    virtual bool opaqueArea(const Affine& /*world*/, Rect& /*area*/) const { return false; }
    // Per-frame update for nodes that animate themselves (particles,
    // skeletons). Runs while the node's scene runs and is not paused,
    // visible or not.
    virtual void update(float /*dt*/) {}
    // Ask for update() each frame.
    void setNeedsUpdate(bool needed);

    // Lifecycle hooks, called when the node enters or leaves a running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }

protected:
    void adoptChild(std::unique_ptr<Node> child, int z);
    void addTimer(const TimerKey& key, std::function<void(float)> fn, float interval, unsigned repeat,
                  float delay);
    void removeTimer(const TimerKey& key);

private:
    template <class T>
    std::function<void(float)> bindTimer(void (T::*fn)(float)) {
        T* self = static_cast<T*>(this);
        return [self, fn](float dt) { (self->*fn)(dt); };
    }
    void sortChildren();
    friend struct DrawContext;
    friend class SceneManager;
    friend class Scheduler;
    friend class InputDispatcher;
    friend struct detail::NodeAccess;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;  // also the x-axis angle
    float rotationYAxis_ = 0;
    float tiltX_ = 0, tiltY_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    bool overlay_ = false;
    int tag_ = -1;
    std::string name_;
    unsigned long long arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool childrenDirty_ = false;
    // A child's z order value changed without a re-sort: the next add sorts
    // the whole list (drawing keeps the old order until then).
    bool orderStale_ = false;
    bool running_ = false;
    bool needsUpdate_ = false;
    bool ignoreAnchor_ = false;
    // Bookkeeping of the scheduler and the input dispatch, so that a node
    // that has none of these leaves quickly.
    int actionCount_ = 0;
    int timerCount_ = 0;
    int listenerCount_ = 0;
    std::uint64_t moveOwner_ = 0;  // the move-to that places this node now
    int inputOrder_ = 0;           // scratch of the input dispatch
    mutable bool transformDirty_ = true;
    mutable Affine cachedTransform_;
};

}  // namespace engine
