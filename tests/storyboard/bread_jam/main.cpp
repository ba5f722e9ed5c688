// The bread and jam level's storyboard: a picture at the start, in the middle
// and at the end of every chore of both scenes, drawn by the real renderer
// while the test player plays the level through.
//
// The level is played twice in the same way: once unseen to learn when each
// chore starts and ends, then again to take the pictures at those moments.

#include <cstdio>
#include <memory>
#include <string>

#include "level_play.h"
#include "storyboard.h"
#include "support/bread_jam_script.h"

namespace {

using testplay::BreadJamScript;

constexpr int kLevel = 5;
constexpr double kTimeLimit = 600;
constexpr int kJam = 2;
constexpr std::uint64_t kAfterEnd = 24;  // frames after a chore's last, so its reward shows
constexpr std::uint64_t kNoHintSettle = 60;

// The hint hand of whichever scene runs, or null.
const engine::Sprite* hintHand() {
    if (const Bread_Jam_View* table = BreadJamScript::table()) return table->frame().hintHand;
    if (const bread_jam_view2* sandwich = BreadJamScript::sandwich()) return sandwich->frame().hintHand;
    return nullptr;
}

bool playLevel(const storyboard::Watch& watch) {
    return storyboard::playLevel(
        kLevel, kTimeLimit, [] { return std::make_unique<BreadJamScript>(testplay::ScriptOptions{}, kJam); },
        watch);
}

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;

    storyboard::ChoreLog chores;
    const bool finished =
        playLevel([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            if (script.layer()) chores.note(script.chore(), frame, touching, hintHand());
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the bread and jam level was not played to its end\n");
        return 1;
    }

    storyboard::Shots shots;
    for (const storyboard::ChoreSpan& span : chores.spans()) {
        const std::uint64_t start = span.firstHint ? span.firstHint : span.first + kNoHintSettle;
        const bool last = &span == &chores.spans().back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name);
        const std::uint64_t workEnd = span.lastTouched > start ? span.lastTouched : end;
        shots.emplace((start + workEnd) / 2, span.name);
        shots.emplace(end, span.name);
    }
    playLevel(storyboard::shootWhenDue(board, shots));
    return board.finish();
}
