/*
 * Keeps the id of the loop started last; resume, pause and stop act on that one, so start comes
 * first.
 */
#include "common/work_loop.h"

#include "engine/audio_engine.h"

namespace common {

void WorkLoop::start(const std::string& file, Start how) {
    id_ = engine::audio().play(file, true, 1.0f);
    if (how == Start::Paused) engine::audio().pause(id_);
}

void WorkLoop::resume() { engine::audio().resume(id_); }
void WorkLoop::pause() { engine::audio().pause(id_); }
void WorkLoop::stop() { engine::audio().stop(id_); }

}  // namespace common
