/*
 * Turns the calls an audio device has recorded into lines of text that a test can compare. Playing
 * a script alternates its turns with reads of the newly recorded calls, and each read opens a
 * step's line before adding the sounds tagged with that step. A read position, the current step
 * and its start time carry over from one read to the next. Two free functions work without that
 * state: one filters a whole recording, the other shows where two lists part.
 */
#include "support/cue_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene_manager.h"

namespace testplay {

CueLog::CueLog(engine::RecordingAudioDevice& audio, CueLogOptions options)
    : audio_(audio), options_(std::move(options)) {
    // Calls recorded before the log was made are skipped.
    read_ = audio_.calls().size();
}

bool CueLog::playThrough(LevelScript& script, TouchPlayer& player, double limitSeconds,
                         const std::function<bool()>& holdBack) {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    const double end = scenes.time() + limitSeconds;
    // Each sound is marked with the step the level was at when it was asked
    // for, so that what a touch or a timer does after moving the step on is
    // heard in the new step.
    audio_.tagCalls([&script] { return script.stepNumber(); });
    take(script.stepNumber());
    while (!script.finished() && scenes.time() < end) {
        if (holdBack && holdBack()) {
            player.wait();
        } else {
            script.act(player);
        }
        take(script.stepNumber());
    }
    // The tag function holds a reference to the script, so it is removed before the script can go
    // away.
    audio_.tagCalls({});
    return script.finished();
}

void CueLog::enter(int step, double at) {
    const int left = step_;
    const double lasted = at - stepStart_;
    step_ = step;
    stepStart_ = at;
    // A negative step moves the clock but writes no line, and the step after it shows no duration.
    if (step < 0) return;
    std::string line = "step " + std::to_string(step);
    if (left >= 0 && !options_.childPaced(left) && !options_.waitsForTouch(left)) {
        char seconds[32];
        // The tiny addition keeps a time just under a rounding edge from printing low: 3.9499999
        // gives +4.0, not +3.9.
        std::snprintf(seconds, sizeof seconds, " +%.1f", std::max(0.0, lasted) + 1e-6);
        line += seconds;
    }
    lines_.push_back(line);
}

void CueLog::take(int stepNow) {
    using Kind = engine::RecordingAudioDevice::Kind;
    const std::vector<engine::RecordingAudioDevice::Call> calls = audio_.calls();
    for (; read_ < calls.size(); ++read_) {
        const auto& call = calls[read_];
        if (call.kind == Kind::Start) voiceNames_[call.id] = call.name;
        std::string name;
        if (call.kind == Kind::Start) {
            name = call.name;
        } else if (call.kind == Kind::Stop && call.sounding && voiceNames_.count(call.id)) {
            name = voiceNames_[call.id];
        } else {
            continue;
        }
        // A step first met through a sound starts at that sound's time, so the sound reads +0.0.
        // This comes before the music is skipped, so music can open a step too.
        if (call.tag != step_) enter(call.tag, call.at);
        if (name == options_.music) continue;
        if (options_.praise.count(name)) {
            // Which voice was picked decides how long it lasts, so whether a
            // stop finds it still speaking is left out.
            if (call.kind == Kind::Stop) continue;
            name = "praise";
        }
        if (call.kind == Kind::Stop) name = "stop " + name;
        if (options_.childPaced(step_)) {
            lines_.push_back("~ " + name);
        } else {
            char offset[32];
            std::snprintf(offset, sizeof offset, "+%.1f ", std::max(0.0, call.at - stepStart_) + 1e-6);
            lines_.push_back(offset + name);
        }
    }
    const double now = engine::SceneManager::instance().time();
    // A step that has made no sound yet gets its line here, timed from now.
    if (stepNow != step_) enter(stepNow, now);
    if (!options_.hintHand) return;
    const engine::Sprite* hand = options_.hintHand();
    const bool showing = hand && hand->isVisible();
    if (showing && !hintShowing_ && step_ >= 0) {
        if (options_.childPaced(step_)) {
            lines_.push_back("~ hint");
        } else {
            char offset[32];
            std::snprintf(offset, sizeof offset, "+%.1f hint", std::max(0.0, now - stepStart_) + 1e-6);
            lines_.push_back(offset);
        }
    }
    // Kept up to date even when no line is written, so that only a change from hidden to visible
    // counts as a hint.
    hintShowing_ = showing;
}

std::vector<std::string> steadyCues(engine::RecordingAudioDevice& audio,
                                    const std::vector<std::string>& leftOut,
                                    const std::vector<std::string>& countOnce, const std::string& music) {
    using Kind = engine::RecordingAudioDevice::Kind;
    const auto among = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::map<engine::AudioId, std::string> loops;
    std::vector<std::string> out;
    for (const auto& call : audio.calls()) {
        if (call.kind == Kind::Start && call.settings.loop) loops[call.id] = call.name;
        // Compares with the last line kept, so a left-out sound between two starts does not
        // separate them, but a "stop" line does.
        const bool again = among(countOnce, call.name) && !out.empty() && out.back() == call.name;
        if (call.kind == Kind::Start && !among(leftOut, call.name) && !again) out.push_back(call.name);
        if (call.kind == Kind::Stop && loops.count(call.id) && loops[call.id] != music)
            out.push_back("stop " + loops[call.id]);
    }
    return out;
}

std::string cueDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    if (at == expected.size() && at == actual.size()) return {};
    std::string out = "the cues part at line " + std::to_string(at + 1) + "\n  expected:";
    // With the lists parting at index 5, indices 2 to 8 are shown; below 3 the subtraction would
    // wrap, so it starts at 0.
    const std::size_t from = at >= 3 ? at - 3 : 0;
    for (std::size_t i = from; i < std::min(expected.size(), at + 4); ++i) out += "\n    " + expected[i];
    out += "\n  heard:";
    for (std::size_t i = from; i < std::min(actual.size(), at + 4); ++i) out += "\n    " + actual[i];
    return out;
}

}  // namespace testplay
