// Playing the piano room on with its script until it reaches a step, with a
// bound that ends the wait of a room that got stuck: no step of the room
// lasts a minute of its own time when the script plays it (the longest, the
// bolts' and the rubbing stages, take under ten seconds), so a room that
// stays at one step for that long is stuck, and the wait says where it
// stuck and what it waited for.

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene_manager.h"
#include "support/piano_script.h"

namespace testplay {

inline constexpr double kPianoStepStall = 60;

inline ::testing::AssertionResult playPianoUntil(PianoScript& script, TouchPlayer& player,
                                                 const Piano_View& piano, Piano_View::Step step) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    Piano_View::Step at = piano.step();
    double since = manager.time();
    while (piano.step() != step) {
        if (manager.time() - since > kPianoStepStall) {
            return ::testing::AssertionFailure()
                   << "the room stayed at step " << int(at) << " for " << kPianoStepStall
                   << " s while the test waited for step " << int(step);
        }
        script.act(player);
        if (PianoScript::level() != &piano) {
            return ::testing::AssertionFailure() << "the room handed over at step " << int(at)
                                                 << " while the test waited for step " << int(step);
        }
        if (piano.step() != at) {
            at = piano.step();
            since = manager.time();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testplay
