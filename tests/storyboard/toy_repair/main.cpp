// The toy repair level's storyboard, drawn by the real renderer while the
// test player plays the level through: a picture at the start, in the middle
// and at the end of each toy's repair, and one in the middle of every drag
// or rub, so that each tool can be seen at work on its target.
//
// The level is played twice in the same way: once unseen to learn when each
// toy and each drag starts and ends, then again to take the pictures then.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "level_play.h"
#include "levels/toy_repair/toy_repair.h"
#include "storyboard.h"
#include "support/toy_repair_script.h"

namespace {

constexpr int kLevel = 4;
constexpr double kTimeLimit = 900;
constexpr std::uint64_t kAfterEnd = 24;  // frames after a toy's last, so its reward shows

bool playToys(const storyboard::Watch& watch) {
    return storyboard::playLevel(
        kLevel, kTimeLimit,
        [] { return std::make_unique<testplay::ToyRepairScript>(testplay::ScriptOptions{}); }, watch);
}

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;

    storyboard::ChoreLog toys;
    std::vector<storyboard::ChoreSpan> drags;  // a finger held down over one stage
    const bool finished =
        playToys([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            const toy_repearing* level = testplay::ToyRepairScript::level();
            if (!level) return;
            const std::string toy = script.chore();
            toys.note(toy, frame, touching, level->frame().hintHand);

            const std::string stage = toy + "-" + std::to_string(script.stepNumber() % 100);
            if (touching) {
                if (drags.empty() || drags.back().name != stage || drags.back().last + 1 < frame)
                    drags.push_back({.name = stage, .first = frame, .last = frame});
                drags.back().last = frame;
            }
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the toy repair level was not played to its end\n");
        return 1;
    }

    storyboard::Shots shots;
    for (const storyboard::ChoreSpan& span : toys.spans()) {
        const std::uint64_t start = span.firstHint ? span.firstHint : span.first + 90;
        const bool last = &span == &toys.spans().back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name + "-start");
        shots.emplace((start + end) / 2, span.name + "-middle");
        shots.emplace(end, span.name + "-end");
    }
    // A drag long enough to be one (not a tap), caught half way.
    for (const storyboard::ChoreSpan& drag : drags)
        if (drag.last > drag.first + 8) shots.emplace((drag.first + drag.last) / 2, drag.name);

    playToys(storyboard::shootWhenDue(board, shots));
    return board.finish();
}
