#pragma once

// A tool's work loop: its looping sound, started at the pick-up (paused at
// once for tools that only sound while they do something), resumed by the
// moves that do work, and stopped on release or when the work is done.

#include <string>

#include "engine/audio_device.h"

namespace common {

class WorkLoop {
public:
    enum class Start { Playing, Paused };

    // Starts the loop at full volume and keeps its id; an earlier loop of
    // this member is not touched (a stop of all sounds ends it).
    void start(const std::string& file, Start how);
    void resume();
    void pause();
    void stop();

    engine::AudioId id() const { return id_; }

private:
    engine::AudioId id_ = 0;
};

}  // namespace common
