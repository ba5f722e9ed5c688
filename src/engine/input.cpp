/*
 * Sends each touch or key to listeners kept as heap entries, each tied to a node. A touch down
 * sorts the running scene's touch listeners and records those that claim it; moves and the end go
 * to that record without sorting again. Handlers may remove listeners or start a scene replacement
 * in mid-dispatch, so removal only marks an entry dead, a depth counter holds back the freeing,
 * and the loops walk copies and ask again whether input is still accepted.
 */
#include "input.h"

#include <algorithm>

#include "node.h"
#include "scene.h"
#include "scene_manager.h"

namespace engine {

InputDispatcher::InputDispatcher() = default;
InputDispatcher::~InputDispatcher() = default;

bool InputDispatcher::acceptsInput() const {
    const SceneManager& manager = SceneManager::instance();
    return manager.runningScene() != nullptr && !manager.isReplacing();
}

Vec2 InputDispatcher::toDesign(Vec2 viewPoint) const {
    return SceneManager::instance().convertToGL(viewPoint);
}

// Leaves its result in ordered_ as bare pointers into entries_, good only until compact() frees
// dead ones. Positions are numbered afresh for each dispatch, so changes to the tree count from
// the next event on.
void InputDispatcher::collectListeners(bool touch) {
    ordered_.clear();
    Scene* scene = SceneManager::instance().runningScene();
    if (!scene) return;

    // Number the nodes in drawing order: children below zero, the node, the
    // other children.
    orderScratch_.clear();
    struct Walker {
        std::vector<Node*>& out;
        void walk(Node& node) {
            const auto& kids = node.children();
            std::size_t i = 0;
            // Relies on children() being sorted by local z, since the first loop stops at the
            // first child at zero or above. Children at -1, 0 and 2 give the order child, node,
            // child, child, numbered 0 to 3.
            for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) walk(*kids[i]);
            out.push_back(&node);
            for (; i < kids.size(); ++i) walk(*kids[i]);
        }
    } walker{orderScratch_};
    walker.walk(*scene);
    for (std::size_t i = 0; i < orderScratch_.size(); ++i) orderScratch_[i]->inputOrder_ = int(i);

    for (const auto& entry : entries_) {
        if (entry->dead || entry->isTouch != touch) continue;
        Node* node = entry->node;
        // A node outside the running tree got no number in this pass, so its inputOrder_ may be
        // left from an earlier one; it must not reach the sort.
        if (!node->isRunning() || node->scene() != scene) continue;
        ordered_.push_back(entry.get());
    }
    // Drawn last hears first: higher global z, then later in the tree, then
    // the listener added later.
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const Entry* a, const Entry* b) {
        if (a->node->globalZOrder() != b->node->globalZOrder())
            return a->node->globalZOrder() > b->node->globalZOrder();
        if (a->node->inputOrder_ != b->node->inputOrder_) return a->node->inputOrder_ > b->node->inputOrder_;
        return a->serial > b->serial;
    });
}

void InputDispatcher::touchDown(int id, Vec2 viewPoint) {
    if (active_) return;  // one finger at a time
    active_ = true;
    movePending_ = false;
    claimed_.clear();
    const Vec2 p = toDesign(viewPoint);
    touch_ = Touch{id, p, p, p, viewPoint};
    // The touch is already active here, so a finger that lands during a replacement still holds
    // the single slot until it lifts, with no listener claiming it.
    if (!acceptsInput()) return;

    ++dispatchDepth_;
    collectListeners(true);
    // A handler may start a replacement; from then on nobody hears more.
    const std::vector<Entry*> order = ordered_;
    for (Entry* entry : order) {
        if (entry->dead || !acceptsInput()) break;
        if (!entry->touch.began || !entry->touch.began(touch_)) continue;
        claimed_.push_back(entry);
        if (entry->touch.swallow) break;
    }
    --dispatchDepth_;
    compact();
}

void InputDispatcher::touchMove(int id, Vec2 viewPoint) {
    if (!active_ || id != touch_.id) return;
    movePending_ = true;
    pendingView_ = viewPoint;
}

void InputDispatcher::deliverPendingMove() {
    if (!movePending_) return;
    movePending_ = false;
    // The previous point is the last one delivered, not the last one received, so delta() spans
    // the whole merged stretch: from 10, with moves to 14 and then 21 waiting, it is 11.
    touch_.previousLocation = touch_.location;
    touch_.location = toDesign(pendingView_);
    touch_.viewLocation = pendingView_;
    if (!acceptsInput()) return;
    ++dispatchDepth_;
    // A handler that removes listeners erases from claimed_, which would upset a loop running over
    // it directly.
    moveScratch_.assign(claimed_.begin(), claimed_.end());
    for (Entry* entry : moveScratch_) {
        if (!acceptsInput()) break;
        if (!entry->dead && entry->touch.moved) entry->touch.moved(touch_);
    }
    --dispatchDepth_;
    compact();
}

void InputDispatcher::touchUp(int id, Vec2 viewPoint) {
    if (!active_ || id != touch_.id) return;
    // The last stretch of the path is still a move.
    if (movePending_) {
        // The lift point replaces the waiting one, so the final move reaches it and ended() then
        // sees a zero delta. With no move waiting, ended() itself carries the remaining distance.
        pendingView_ = viewPoint;
        deliverPendingMove();
    }
    touch_.previousLocation = touch_.location;
    touch_.location = toDesign(viewPoint);
    touch_.viewLocation = viewPoint;
    endTouch(false);
}

void InputDispatcher::touchCancel(int id) {
    if (!active_ || id != touch_.id) return;
    // The waiting move is dropped, so the listeners are told of the cancel at the last delivered
    // location.
    movePending_ = false;
    endTouch(true);
}

void InputDispatcher::focusLost() {
    if (!active_) return;
    movePending_ = false;
    endTouch(true);
}

void InputDispatcher::endTouch(bool cancelled) {
    // Cleared before the handlers run, so inside ended() or cancelled() touchActive() is already
    // false and activeTouch() null.
    active_ = false;
    const std::vector<Entry*> order = std::move(claimed_);
    claimed_.clear();
    if (!acceptsInput()) return;
    ++dispatchDepth_;
    for (Entry* entry : order) {
        if (!acceptsInput()) break;
        if (entry->dead) continue;
        const auto& handler =
            cancelled && entry->touch.cancelled ? entry->touch.cancelled : entry->touch.ended;
        if (handler) handler(touch_);
    }
    --dispatchDepth_;
    compact();
}

void InputDispatcher::abandonTouch() {
    claimed_.clear();
    movePending_ = false;
}

void InputDispatcher::keyDown(int keyCode) { dispatchKey(&KeyListener::pressed, keyCode); }

void InputDispatcher::keyUp(int keyCode) { dispatchKey(&KeyListener::released, keyCode); }

void InputDispatcher::dispatchKey(KeyHandler KeyListener::*handler, int keyCode) {
    if (!acceptsInput()) return;
    ++dispatchDepth_;
    collectListeners(false);
    // Listeners added by a handler are not in this copy and hear from the next key on.
    const std::vector<Entry*> order = ordered_;
    for (Entry* entry : order) {
        if (!acceptsInput()) break;
        const KeyHandler& heard = entry->key.*handler;
        if (!entry->dead && heard) heard(keyCode);
    }
    --dispatchDepth_;
    compact();
}

void InputDispatcher::addTouchListener(Node& node, TouchListener listener) {
    auto entry = std::make_unique<Entry>();
    entry->node = &node;
    entry->touch = std::move(listener);
    entry->isTouch = true;
    entry->serial = nextSerial_++;
    ++node.listenerCount_;
    // Entries are held by pointer, so growing the list does not move those that ordered_ and
    // claimed_ point to.
    entries_.push_back(std::move(entry));
}

void InputDispatcher::addKeyListener(Node& node, KeyListener listener) {
    auto entry = std::make_unique<Entry>();
    entry->node = &node;
    entry->key = std::move(listener);
    entry->serial = nextSerial_++;
    ++node.listenerCount_;
    entries_.push_back(std::move(entry));
}

// Must run before the node is destroyed, because live entries are followed to their node in every
// dispatch. The listener count drops here, when an entry is marked, not when it is freed.
void InputDispatcher::removeListenersOf(Node& node) {
    for (auto& entry : entries_) {
        if (!entry->dead && entry->node == &node) {
            entry->dead = true;
            --node.listenerCount_;
            needsCompact_ = true;
        }
    }
    std::erase_if(claimed_, [&](Entry* e) { return e->node == &node; });
    compact();
}

void InputDispatcher::reset() {
    // Reaches into the node of each live entry, so those nodes must still exist.
    for (auto& entry : entries_) {
        if (!entry->dead) {
            entry->dead = true;
            --entry->node->listenerCount_;
        }
    }
    needsCompact_ = true;
    claimed_.clear();
    active_ = false;
    movePending_ = false;
    compact();
}

// In nested dispatches the inner call returns with the depth still above zero, and the outermost
// one does the freeing.
void InputDispatcher::compact() {
    // A handler may be running inside an entry; free entries only after the
    // dispatch.
    if (dispatchDepth_ > 0 || !needsCompact_) return;
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
    needsCompact_ = false;
}

}  // namespace engine
