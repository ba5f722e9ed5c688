#pragma once

// The score of a level played through: each step it passed through, in
// order, how long it stayed there and the sounds that started while it was
// there. Played by a patient child (the level's own script, who waits a
// while at every new step before going on), so that every delayed cue of a
// step has sounded before the child's next touch and the score comes out the
// same every time. A level's test sets the score it expects, worked out from
// the level's rules, beside the one it heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/scene_manager.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace testplay {

struct ScoreVisit {
    int step = 0;
    double seconds = 0;             // how long the step lasted
    int slack = 0;                  // frames by which that may be off (a look after a tap sees two)
    std::vector<std::string> cues;  // started while it lasted, in order
    std::vector<double> cuesAt;     // when each started, in seconds from the step's start
    std::string shows;              // what the level showed as the step began
};

// A step of the score that a test expects: `seconds` below 0 for a step
// that lasts as long as the child takes.
struct ExpectedVisit {
    int step;
    double seconds;
    // A cue may name when it starts, from the step's start: "knife.mp3@1.2".
    std::vector<std::string> cues;
    std::string shows = {};  // not looked at when empty
};

class ScoreRecorder {
public:
    // `sameAs` names a sound by another name in the score (each praise voice
    // as "praise", say), or by none to leave it out; `shows`
    // tells what the level shows (counters, a bar) as a step begins.
    ScoreRecorder(
        engine::RecordingAudioDevice& audio, std::function<int()> step,
        std::function<std::string(const std::string&)> sameAs,
        std::function<std::string()> shows = [] { return std::string(); })
        : audio_(audio), step_(std::move(step)), sameAs_(std::move(sameAs)), shows_(std::move(shows)) {
        heard_ = audio_.calls().size();
        lastLook_ = engine::SceneManager::instance().time();
    }

    // Reads what happened since the last look: the sounds started, and the
    // step the level is at now. A new step starts a new visit, which the
    // sounds of the same look belong to.
    void look() {
        const double now = engine::SceneManager::instance().time();
        // The step may have changed in any frame since the last look.
        const int unseen = std::max(0, int(std::lround((now - lastLook_) * 60)) - 1);
        lastLook_ = now;
        const int step = step_();
        if (visits_.empty() || visits_.back().step != step) {
            if (!visits_.empty()) {
                visits_.back().seconds = now - started_;
                visits_.back().slack += unseen;
            }
            visits_.push_back({step, 0, unseen, {}, {}, step < 0 ? std::string() : shows_()});
            started_ = now;
        }
        const std::vector<engine::RecordingAudioDevice::Call> calls = audio_.calls();
        for (std::size_t k = heard_; k < calls.size(); ++k) {
            if (calls[k].kind != engine::RecordingAudioDevice::Kind::Start) continue;
            std::string name = sameAs_(calls[k].name);
            if (name.empty()) continue;
            visits_.back().cues.push_back(std::move(name));
            visits_.back().cuesAt.push_back(now - started_);
        }
        heard_ = calls.size();
    }

    bool stepChanged() const { return visits_.size() != seenVisits_; }
    void markSeen() { seenVisits_ = visits_.size(); }
    const std::vector<ScoreVisit>& visits() const { return visits_; }

private:
    engine::RecordingAudioDevice& audio_;
    std::function<int()> step_;
    std::function<std::string(const std::string&)> sameAs_;
    std::function<std::string()> shows_;
    std::size_t heard_ = 0;
    std::vector<ScoreVisit> visits_;
    double started_ = 0;
    double lastLook_ = 0;
    std::size_t seenVisits_ = 0;
};

// Plays the level with its script until it is finished or `limit` seconds
// have passed, waiting `pauseSeconds` at every new step before the script
// goes on; the recorder looks after every frame.
inline void playPatiently(LevelScript& script, TouchPlayer& player, ScoreRecorder& score, double pauseSeconds,
                          double limit) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double end = manager.time() + limit;
    score.look();
    while (!script.finished() && manager.time() < end) {
        if (score.stepChanged()) {
            score.markSeen();
            for (int frame = 0; frame < int(pauseSeconds * 60); ++frame) {
                player.wait();
                score.look();
            }
            continue;
        }
        script.act(player);
        score.look();
    }
}

inline std::ostream& operator<<(std::ostream& out, const ScoreVisit& visit) {
    out << "{" << visit.step << ", " << visit.seconds << " (" << visit.slack << "), {";
    for (std::size_t k = 0; k < visit.cues.size(); ++k)
        out << (k ? ", \"" : "\"") << visit.cues[k] << "@" << std::lround(visit.cuesAt[k] * 100) / 100.0
            << "\"";
    out << "}";
    if (!visit.shows.empty()) out << ", \"" << visit.shows << "\"";
    return out << "}";
}

// Compares the score heard with the one expected, step by step: the step,
// its length to within a frame and a half (and the frames no look saw), its
// sounds in order and what it showed. On a difference the whole score heard
// is printed, one visit a line.
inline void expectScore(const std::vector<ScoreVisit>& heard, const std::vector<ExpectedVisit>& expected) {
    std::ostringstream all;
    for (const ScoreVisit& visit : heard) all << "    " << visit << ",\n";
    const std::size_t n = std::min(heard.size(), expected.size());
    for (std::size_t k = 0; k < n; ++k) {
        const ScoreVisit& h = heard[k];
        const ExpectedVisit& e = expected[k];
        const double frames = (1.5 + h.slack) / 60;
        bool cuesSame = h.cues.size() == e.cues.size();
        for (std::size_t c = 0; cuesSame && c < e.cues.size(); ++c) {
            const std::size_t at = e.cues[c].find('@');
            cuesSame = h.cues[c] == e.cues[c].substr(0, at) &&
                       (at == std::string::npos ||
                        std::abs(h.cuesAt[c] - std::stod(e.cues[c].substr(at + 1))) <= frames);
        }
        const bool same = h.step == e.step && (e.seconds < 0 || std::abs(h.seconds - e.seconds) <= frames) &&
                          cuesSame && (e.shows.empty() || h.shows == e.shows);
        if (!same) {
            ADD_FAILURE() << "visit " << k << ": heard " << h << ", expected step " << e.step << " for "
                          << e.seconds << " s\nthe score heard:\n"
                          << all.str();
            return;
        }
    }
    EXPECT_EQ(heard.size(), expected.size()) << "the score heard:\n" << all.str();
}

}  // namespace testplay
