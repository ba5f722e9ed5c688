#pragma once

// What a level is heard to play, step by step, as a script plays it through:
// the lines a test compares with the cues that the level's script lays down.
//
//   "step 3"                   the level reached step 3
//   "step 4 +4.0"              ... 4.0 s after it reached step 3, which it left by itself
//   "+2.0 dunsel_tree_fall_final.mp3"   a sound started 2.0 s after the step began
//   "+0.0 stop dunsel_hand-saw-2.mp3"   a voice that was still sounding was stopped
//   "+3.0 hint"                the hint hand came into view (when the log is given it)
//   "~ general_button3.mp3"    a sound in a step where the child works a tool,
//                              whose moment is the child's and not the level's
//
// Praise voices are all written "praise", since one is picked at random (and
// their stops are left out, since how long one speaks depends on which); the
// background music is left out, since the banner fit brings it back on its
// own once a second after every stop-all.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/sprite.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace testplay {

struct CueLogOptions {
    std::set<std::string> praise;
    // Steps at which the child works a tool: moments there are the child's.
    std::function<bool(int step)> childPaced = [](int) { return false; };
    // Steps that wait for a touch (a pick or a tap) besides those: how long
    // the level stays there is the child's too. Every other step is the
    // level's own, and its line gives how long it lasted: "step 4 +4.0".
    std::function<bool(int step)> waitsForTouch = [](int) { return false; };
    std::string music = "bg_new_one.mp3";
    // The level's hint hand, when the log is to say when a hint comes into
    // view: "+2.0 hint".
    std::function<const engine::Sprite*()> hintHand = {};
};

class CueLog {
public:
    CueLog(engine::RecordingAudioDevice& audio, CueLogOptions options);

    // Plays `script` to its end (or for `limitSeconds`), noting the steps and
    // the sounds; while `holdBack` says so, a frame passes instead of the
    // script's turn. Returns whether the level handed over.
    bool playThrough(LevelScript& script, TouchPlayer& player, double limitSeconds,
                     const std::function<bool()>& holdBack = {});

    const std::vector<std::string>& lines() const { return lines_; }

private:
    void take(int stepNow);
    void enter(int step, double at);

    engine::RecordingAudioDevice& audio_;
    CueLogOptions options_;
    std::vector<std::string> lines_;
    std::map<engine::AudioId, std::string> voiceNames_;  // as started
    std::size_t read_ = 0;
    int step_ = -1;
    bool hintShowing_ = false;
    double stepStart_ = 0;
};

// The cues of a whole play that come out the same every time, in order:
// every sound started but those `leftOut` (the sounds a level draws at
// random, the music), and "stop " and the name of every loop stopped but the
// music (a one-shot's stop, often long after it ended, says nothing). A clip
// of `countOnce` started again right after itself (a tool's work sound, once
// a hold) counts once.
std::vector<std::string> steadyCues(engine::RecordingAudioDevice& audio,
                                    const std::vector<std::string>& leftOut,
                                    const std::vector<std::string>& countOnce = {},
                                    const std::string& music = "bg_new_one.mp3");

// The differences between two cue lists, for a failing test to show: the
// first line where they part and a few lines around it.
std::string cueDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}  // namespace testplay
