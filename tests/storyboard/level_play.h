#pragma once

// How a storyboard plays a level with the test player. Most levels are played
// twice in the same way: once unseen, keeping a log of when each chore starts,
// first shows its hint, is worked on and ends, then again to take the pictures
// at the frames chosen from that log.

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

}  // namespace storyboard
