// The garden's storyboard: a picture at the start, in the middle and at the
// end of every chore, drawn by the real renderer while the test player plays
// the level through.
//
// The level is played twice in the same way: once unseen to learn when each
// chore starts and ends, then again to take the pictures at those moments.

#include <cstdio>
#include <memory>

#include "level_play.h"
#include "levels/garden/garden.h"
#include "storyboard.h"
#include "support/garden_script.h"

namespace {

constexpr int kLevel = 1;
constexpr double kTimeLimit = 600;
constexpr std::uint64_t kAfterEnd = 24;      // frames after a chore's last, so its reward shows
constexpr std::uint64_t kNoHintSettle = 90;  // frames into a chore the child takes no part in

bool playGarden(const storyboard::Watch& watch) {
    return storyboard::playLevel(
        kLevel, kTimeLimit,
        [] { return std::make_unique<testplay::GardenScript>(testplay::ScriptOptions{}); }, watch);
}

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;

    storyboard::ChoreLog chores;
    const bool finished =
        playGarden([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            if (const Garden_Cleaning* garden = testplay::GardenScript::level())
                chores.note(script.chore(), frame, touching, garden->frame().hintHand);
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the garden was not played to its end\n");
        return 1;
    }

    // Start (the hint showing), middle (a tool at work) and end of each chore.
    storyboard::Shots shots;
    for (const storyboard::ChoreSpan& span : chores.spans()) {
        // A chore the child does not take part in (the night) starts when it starts.
        const std::uint64_t start = span.firstHint ? span.firstHint : span.first + kNoHintSettle;
        // The last chore ends with the Next button in place, just before it is tapped.
        const bool last = &span == &chores.spans().back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name);
        const std::uint64_t workEnd = span.lastTouched > start ? span.lastTouched : end;
        shots.emplace((start + workEnd) / 2, span.name);
        shots.emplace(end, span.name);
    }
    playGarden(storyboard::shootWhenDue(board, shots));
    return board.finish();
}
