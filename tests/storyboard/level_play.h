#pragma once

// How a storyboard plays a level with the test player. Most levels are played
// twice in the same way: once unseen, keeping a log of when each chore starts,
// first shows its hint, is worked on and ends, then again to take the pictures
// at the frames chosen from that log.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "storyboard.h"
#include "support/level_script.h"

namespace storyboard {

// Called after every act of the player: the script, the frames since the
// level opened, and whether the finger is down.
using Watch = std::function<void(const testplay::LevelScript& script, std::uint64_t frame, bool touching)>;
using ScriptMaker = std::function<std::unique_ptr<testplay::LevelScript>()>;

// Opens level `number` as the level select does, on a random source seeded
// the same each time, and plays it with the script `makeScript` makes and a
// finger that picks only where things paint, until the script has finished or
// `limitSeconds` of game time have passed. False when the level did not open
// or was not played to its end.
bool playLevel(int number, double limitSeconds, const ScriptMaker& makeScript, const Watch& watch);

// A chore's moments, in frames since the level opened; 0 where it has none.
struct ChoreSpan {
    std::string name;
    std::uint64_t first = 0;
    std::uint64_t firstHint = 0;  // the hint hand first moving
    std::uint64_t firstTouched = 0;
    std::uint64_t lastTouched = 0;
    std::uint64_t last = 0;
};

class ChoreLog {
public:
    // Notes a frame of play in the chore named `chore`; `hintHand` is the
    // running scene's hint hand, or null where it has none.
    void note(const std::string& chore, std::uint64_t frame, bool touching, const engine::Sprite* hintHand);
    const std::vector<ChoreSpan>& spans() const { return spans_; }

private:
    std::vector<ChoreSpan> spans_;
};

// Pictures by the frame to take them at, counted since the level opened.
using Shots = std::map<std::uint64_t, std::string>;

// A watch for the second play: takes each of `shots` once its frame has come,
// while the level is still running.
Watch shootWhenDue(Storyboard& board, const Shots& shots);

// When the pictures of a chore are taken, in frames.
struct ChoreTiming {
    std::uint64_t afterHint = 0;     // the start: after the chore's hint first moves
    std::uint64_t withoutHint = 60;  // the start of a chore without a hint, after it begins
    std::uint64_t afterEnd = 24;     // the end: after the chore's last frame, so its reward shows
};

// The hint hand of the level's running scene, or null.
using HintHandOf = std::function<const engine::Sprite*()>;

// A level's whole storyboard, played twice: once unseen to learn each
// chore's moments, then again to take a picture at the start of every chore
// (its hint showing), in the middle of the child's work on it (a tool at
// work) and at its end (its reward; for the last, the Next button in place),
// each named after the chore. Gives the program's exit code.
int shootChores(Storyboard& board, int number, double limitSeconds, const ScriptMaker& makeScript,
                const HintHandOf& hintHand, const ChoreTiming& timing);

// A picture taken at a moment of the play: the first time `at` holds (and,
// for a moment the child is `ready` to act at, the level takes a touch), then
// `settle` frames later. While a picture of a ready moment is due, the child
// waits, so that the hint shows.
template <class Level>
struct Moment {
    const char* name;
    std::function<bool(const Level&)> at;
    bool ready;
    int settle;
};

// Plays level `number` once with the script `makeScript` makes, taking the
// pictures of `moments`; `level` is the level running now (or null) and
// `takesTouch` whether it takes a touch now. Gives the program's exit code.
template <class Level>
int shootMoments(Storyboard& board, int number, double limitSeconds, const ScriptMaker& makeScript,
                 Level* (*level)(), bool (*takesTouch)(const Level&),
                 const std::vector<Moment<Level>>& moments) {
    std::vector<int> countdown(moments.size(), -1);  // frames to each picture: -1 not yet due, 0 taken
    return playMoments(
        board, number, limitSeconds, makeScript,
        [&]() {
            const Level* running = level();
            bool holding = false;
            for (std::size_t i = 0; running && i < moments.size(); ++i) {
                const Moment<Level>& m = moments[i];
                if (countdown[i] == -1 && m.at(*running) && (!m.ready || takesTouch(*running)))
                    countdown[i] = std::max(1, m.settle);  // 0 stands for taken
                holding = holding || (countdown[i] > 0 && m.ready);
            }
            return holding;
        },
        [&](int passed) {
            for (std::size_t i = 0; i < moments.size(); ++i) {
                if (countdown[i] <= 0) continue;
                countdown[i] = std::max(0, countdown[i] - passed);
                if (countdown[i] == 0 && level()) board.shoot(moments[i].name);
            }
        });
}

// The loop under shootMoments: before each act, `hold` says whether the
// child waits a frame instead; after it, `passed` is told the frames gone.
int playMoments(Storyboard& board, int number, double limitSeconds, const ScriptMaker& makeScript,
                const std::function<bool()>& hold, const std::function<void(int passed)>& passed);

}  // namespace storyboard
