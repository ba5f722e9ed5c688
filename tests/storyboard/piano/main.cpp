// The piano room's storyboard: a picture at the start, in the middle and at
// the end of every chore, drawn by the real renderer while the test player
// plays the level through.
//
// The level is played twice in the same way: once unseen to learn when each
// chore starts and ends, then again to take the pictures at those moments.

#include <cstdio>
#include <memory>
#include <string>

#include "level_play.h"
#include "levels/piano/piano.h"
#include "storyboard.h"
#include "support/piano_script.h"

namespace {

constexpr int kLevel = 6;
constexpr double kTimeLimit = 600;
constexpr std::uint64_t kAfterEnd = 40;  // frames after a chore's last, so its reward shows

bool playPiano(const storyboard::Watch& watch) {
    return storyboard::playLevel(
        kLevel, kTimeLimit, [] { return std::make_unique<testplay::PianoScript>(testplay::ScriptOptions{}); },
        watch);
}

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;

    storyboard::ChoreLog chores;
    const bool finished =
        playPiano([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            if (const Piano_View* piano = testplay::PianoScript::level())
                chores.note(script.chore(), frame, touching, piano->room().hintHand);
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the piano room was not played to its end\n");
        return 1;
    }

    // Start (the hint showing), middle (a tool at work) and end of each chore.
    storyboard::Shots shots;
    for (const storyboard::ChoreSpan& span : chores.spans()) {
        const std::uint64_t start = span.firstHint ? span.firstHint + 3 : span.first + 60;
        const bool last = &span == &chores.spans().back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name);
        const std::uint64_t workFrom = span.firstTouched > start ? span.firstTouched : start;
        const std::uint64_t workEnd = span.lastTouched > workFrom ? span.lastTouched : end;
        shots.emplace((workFrom + workEnd) / 2, span.name);
        shots.emplace(end, span.name);
    }
    playPiano(storyboard::shootWhenDue(board, shots));
    return board.finish();
}
