/*
 * Keeps a tree of nodes in drawing order, turns each node's placement into an affine matrix, and
 * forwards actions, timers and listeners to the scheduler and input dispatcher of the shared
 * SceneManager. The order rests on local z and then on an arrival rank, which adding a child and
 * setLocalZOrder renew. The placement setters mark the matrix stale, and it is rebuilt when next
 * asked for. Entering and leaving a running scene spread from parent to children through running_.
 */
#include "node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "action.h"
#include "scene.h"
#include "scene_manager.h"

namespace engine {

namespace {

// Every child gets a rank when it is added or re-sorted; at equal z order the
// lower rank draws first.
unsigned long long nextArrival() {
    static unsigned long long counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children first, so that each leaves its scheduler entries behind it.
    children_.clear();
    SceneManager& manager = SceneManager::instance();
    if (actionCount_ > 0 || timerCount_ > 0 || needsUpdate_) manager.scheduler().forget(*this);
    if (listenerCount_ > 0) manager.input().removeListenersOf(*this);
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // A new rank is taken even when z stays the same: with siblings A, B, C at z 0, calling this
    // on A with 0 gives the order B, C, A.
    arrival_ = nextArrival();
    if (parent_) parent_->sortChildren();
}

void Node::adoptChild(std::unique_ptr<Node> child, int z) {
    if (!child) return;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = z;
    raw->arrival_ = nextArrival();
    raw->transformDirty_ = true;
    // The binary search below needs a sorted list, which setZOrderValue may have spoilt; in that
    // case the whole list is sorted instead.
    if (orderStale_) {
        children_.push_back(std::move(child));
        sortChildren();
    } else {
        // The newest child goes after every sibling of its z order.
        auto at = std::upper_bound(children_.begin(), children_.end(), z,
                                   [](int value, const auto& c) { return value < c->localZ_; });
        children_.insert(at, std::move(child));
    }
    if (running_) raw->onEnter();
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        // A child whose z was only stored by setZOrderValue still has its old rank, so it may land
        // before siblings that already had that z.
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
    orderStale_ = false;
}

Node* Node::root() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return const_cast<Node*>(node);
}

Scene* Node::scene() const { return dynamic_cast<Scene*>(root()); }

Affine Node::nodeToParentTransform() const {
    if (!transformDirty_) return cachedTransform_;
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    const float ax = rotation_ * kRadians;
    const float ay = rotationYAxis_ * kRadians;
    // Clockwise angles with y up: the x axis turns towards -y, the y axis
    // towards +x.
    Affine m;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) goes
    // to (0, -1).
    m.a = std::cos(ax) * scaleX_;
    m.b = -std::sin(ax) * scaleX_;
    m.c = std::sin(ay) * scaleY_;
    m.d = std::cos(ay) * scaleY_;
    const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // position + (ignoreAnchor ? pivot : 0) - M * pivot
    const Vec2 turnedPivot{m.a * pivot.x + m.c * pivot.y, m.b * pivot.x + m.d * pivot.y};
    // For size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the pivot is (50, 25)
    // and the translation (100, 50), which puts the anchor at (200, 100). With ignoreAnchor_ the
    // translation is (150, 75).
    const Vec2 base = ignoreAnchor_ ? position_ + pivot : position_;
    m.tx = base.x - turnedPivot.x;
    m.ty = base.y - turnedPivot.y;
    cachedTransform_ = m;
    transformDirty_ = false;
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine world = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. The product is not cached, so moving a parent need not mark its descendants
    // stale.
    for (const Node* p = parent_; p; p = p->parent_) world = p->nodeToParentTransform() * world;
    return world;
}

Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect({{0, 0}, contentSize_}); }

void Node::run(const Action& action) { SceneManager::instance().scheduler().runAction(*this, action); }

void Node::stopAllActions() {
    // The count spares a node without actions the call to the scheduler.
    if (actionCount_ > 0) SceneManager::instance().scheduler().stopActions(*this);
}

void Node::stopActionsByTag(int tag) {
    if (actionCount_ > 0) SceneManager::instance().scheduler().stopActionsByTag(*this, tag);
}

void Node::addTimer(const TimerKey& key, std::function<void(float)> fn, float interval, unsigned repeat,
                    float delay) {
    SceneManager::instance().scheduler().addTimer(*this, key, std::move(fn), interval, repeat, delay);
}

void Node::removeTimer(const TimerKey& key) {
    if (timerCount_ > 0) SceneManager::instance().scheduler().removeTimer(*this, key);
}

void Node::unscheduleAll() {
    if (timerCount_ > 0) SceneManager::instance().scheduler().removeTimers(*this);
}

bool Node::isScheduled(const TimerKey& key) const {
    return timerCount_ > 0 && SceneManager::instance().scheduler().hasTimer(*this, key);
}

void Node::setNeedsUpdate(bool needed) {
    if (needed == needsUpdate_) return;
    SceneManager::instance().scheduler().setNeedsUpdate(*this, needed);
}

void Node::addTouchListener(TouchListener listener) {
    SceneManager::instance().input().addTouchListener(*this, std::move(listener));
}

void Node::addKeyListener(KeyListener listener) {
    SceneManager::instance().input().addKeyListener(*this, std::move(listener));
}

void Node::onEnter() {
    // Set before the loop, so a child added during it is entered at once by adoptChild; the
    // running_ check below then keeps it from being entered twice. An override must call this
    // version, or the subtree is never entered.
    running_ = true;
    // A child's onEnter may add children; index so the loop sees them once.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->running_) children_[i]->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added while the subtree is leaving is not entered.
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->running_) children_[i]->onExit();
    }
}

}  // namespace engine
