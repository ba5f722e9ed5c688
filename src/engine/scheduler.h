#pragma once

// The clockwork under the nodes: running actions, timers and per-frame node
// updates, advanced one fixed step at a time by the scene manager.
//
// - Actions are stepped in the order they were started, then timers in the
//   order they were requested, then the nodes that asked for update().
// - Anything started or requested during a frame first counts time in the
//   next frame.
// - Only nodes in the running scene advance; the others keep their state.
// - Stopping marks an entry; entries are freed after the step, so a callback
//   may stop the very action or timer that is calling it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "action.h"
#include "node.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances everything by dt seconds; frame is the new frame's number.
    void step(double dt, std::uint64_t frame);

    void runAction(Node& node, const Action& action);
    void stopActions(Node& node);
    void stopActionsByTag(Node& node, int tag);

    void addTimer(Node& node, const TimerKey& key, std::function<void(float)> fn, double interval,
                  unsigned repeat, double delay);
    void removeTimer(Node& node, const TimerKey& key);
    void removeTimers(Node& node);
    bool hasTimer(const Node& node, const TimerKey& key) const;

    void setNeedsUpdate(Node& node, bool needed);

    // Forgets everything about a node that is going away.
    void forget(Node& node);
    // Drops every action, timer and update (the scene manager's end()).
    void reset();
    // With nothing left (after reset()), the frame count starts again at zero.
    void restartClock() { frame_ = 0; }

    std::size_t actionCount() const;

    // A start serial that grows with every action started; a later move-to
    // has a larger one.
    std::uint64_t nextSerial() { return ++serial_; }

private:
    struct ActionEntry {
        Node* node;
        ActionPtr action;
        int tag;
        std::uint64_t born;
        bool dead = false;
    };
    struct TimerEntry {
        Node* node;
        TimerKey key;
        std::function<void(float)> fn;
        double interval;
        double firstDue;
        unsigned callsLeft;  // kRepeatForever for ever
        double elapsed = 0;
        bool fired = false;
        std::uint64_t born;
        bool dead = false;
    };

    void killAction(ActionEntry& entry, bool callStop);
    void killTimer(TimerEntry& entry);
    void compact();

    std::vector<std::unique_ptr<ActionEntry>> actions_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    std::vector<Node*> updates_;
    std::uint64_t frame_ = 0;
    std::uint64_t serial_ = 0;
    bool stepping_ = false;
    bool actionsDirty_ = false;
    bool timersDirty_ = false;
    bool updatesDirty_ = false;
};

}  // namespace engine
