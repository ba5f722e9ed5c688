#include "scheduler.h"

#include <algorithm>

#include "action.h"

namespace engine {

namespace {

constexpr double kSlack = 1e-6;

// The action being stepped, so that a composite can tell whether one of its
// callbacks stopped it.
const bool* currentDead = nullptr;

}  // namespace

bool Action::currentStopped() { return currentDead && *currentDead; }

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::step(double dt, std::uint64_t frame) {
    frame_ = frame;
    stepping_ = true;

    // Actions, in the order they were started. Anything started from here on
    // carries this frame's number and waits for the next.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        ActionEntry& entry = *actions_[i];
        if (entry.dead || entry.born >= frame || !entry.node->running_) continue;
        const bool* outer = currentDead;
        currentDead = &entry.dead;
        const double left = entry.action->step(dt);
        currentDead = outer;
        // actions_ may have grown; entry is stable behind its pointer.
        if (!entry.dead && left >= 0) killAction(entry, false);
    }

    // Timers, in the order they were requested.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry* entry = timers_[i].get();
        if (entry->dead || entry->born >= frame || !entry->node->running_) continue;
        entry->elapsed += dt;
        while (!entry->dead) {
            const double due = entry->fired ? entry->interval : entry->firstDue;
            if (entry->elapsed + kSlack < due) break;
            entry->elapsed = std::max(0.0, entry->elapsed - due);
            entry->fired = true;
            const bool last = entry->callsLeft != kRepeatForever && --entry->callsLeft == 0;
            if (last) killTimer(*entry);
            // The callback may restart or cancel this very timer; its
            // function lives on in the entry until the step is over.
            entry->fn(float(due));
            // A timer with no interval fires once a frame at most.
            if (entry->interval <= 0) break;
        }
    }

    // Nodes that animate themselves.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Node* node = updates_[i];
        if (node && node->running_) node->update(float(dt));
    }

    stepping_ = false;
    compact();
}

void Scheduler::runAction(Node& node, const Action& action) {
    auto entry = std::make_unique<ActionEntry>(ActionEntry{&node, action.clone(), action.tag(), frame_});
    ++node.actionCount_;
    ActionEntry& ref = *entry;
    actions_.push_back(std::move(entry));
    ref.action->start(node);
}

void Scheduler::killAction(ActionEntry& entry, bool callStop) {
    if (entry.dead) return;
    entry.dead = true;
    actionsDirty_ = true;
    --entry.node->actionCount_;
    if (callStop) entry.action->stop();
}

void Scheduler::stopActions(Node& node) {
    for (auto& entry : actions_) {
        if (entry->node == &node) killAction(*entry, true);
    }
    compact();
}

void Scheduler::stopActionsByTag(Node& node, int tag) {
    for (auto& entry : actions_) {
        if (entry->node == &node && entry->tag == tag) killAction(*entry, true);
    }
    compact();
}

void Scheduler::addTimer(Node& node, const TimerKey& key, std::function<void(float)> fn, double interval,
                         unsigned repeat, double delay) {
    // One timer per function: a new request replaces the old one and takes
    // its place at the end of the order.
    removeTimer(node, key);
    interval = std::max(0.0, interval);
    delay = std::max(0.0, delay);
    auto entry = std::make_unique<TimerEntry>();
    entry->node = &node;
    entry->key = key;
    entry->fn = std::move(fn);
    entry->interval = interval;
    entry->firstDue = delay > 0 ? delay : interval;
    // A one-shot has no repeats; a counted timer fires its repeats after the first call.
    entry->callsLeft = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    entry->born = frame_;
    ++node.timerCount_;
    timers_.push_back(std::move(entry));
}

void Scheduler::killTimer(TimerEntry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    timersDirty_ = true;
    --entry.node->timerCount_;
}

void Scheduler::removeTimer(Node& node, const TimerKey& key) {
    if (node.timerCount_ == 0) return;
    for (auto& entry : timers_) {
        if (!entry->dead && entry->node == &node && entry->key == key) killTimer(*entry);
    }
    compact();
}

void Scheduler::removeTimers(Node& node) {
    for (auto& entry : timers_) {
        if (entry->node == &node) killTimer(*entry);
    }
    compact();
}

bool Scheduler::hasTimer(const Node& node, const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& e) { return !e->dead && e->node == &node && e->key == key; });
}

void Scheduler::setNeedsUpdate(Node& node, bool needed) {
    node.needsUpdate_ = needed;
    if (needed) {
        updates_.push_back(&node);
    } else {
        std::replace(updates_.begin(), updates_.end(), &node, static_cast<Node*>(nullptr));
        updatesDirty_ = true;
        compact();
    }
}

void Scheduler::forget(Node& node) {
    for (auto& entry : actions_) {
        if (entry->node == &node) killAction(*entry, false);
    }
    for (auto& entry : timers_) {
        if (entry->node == &node) killTimer(*entry);
    }
    if (node.needsUpdate_) {
        std::replace(updates_.begin(), updates_.end(), &node, static_cast<Node*>(nullptr));
        node.needsUpdate_ = false;
        updatesDirty_ = true;
    }
    compact();
}

void Scheduler::reset() {
    for (auto& entry : actions_) killAction(*entry, false);
    for (auto& entry : timers_) killTimer(*entry);
    for (Node* node : updates_) {
        if (node) node->needsUpdate_ = false;
    }
    updates_.clear();
    compact();
}

void Scheduler::compact() {
    // Entries are freed only between steps: a callback may be running inside
    // one of them.
    if (stepping_) return;
    if (actionsDirty_) {
        std::erase_if(actions_, [](const auto& e) { return e->dead; });
        actionsDirty_ = false;
    }
    if (timersDirty_) {
        std::erase_if(timers_, [](const auto& e) { return e->dead; });
        timersDirty_ = false;
    }
    if (updatesDirty_) {
        std::erase(updates_, nullptr);
        updatesDirty_ = false;
    }
}

std::size_t Scheduler::actionCount() const {
    return std::count_if(actions_.begin(), actions_.end(), [](const auto& e) { return !e->dead; });
}

}  // namespace engine
