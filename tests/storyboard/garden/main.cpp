// The garden's storyboard: a picture at the start, in the middle and at the
// end of every chore, drawn by the real renderer while the test player plays
// the level through.
//
// The level is played twice in the same way: once unseen to learn when each
// chore starts and ends, then again to take the pictures at those moments.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "levels/garden/garden.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/garden_script.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

constexpr double kTimeLimit = 600;
constexpr std::uint64_t kSettle = 0;         // frames after the first hint
constexpr std::uint64_t kOwnHintAfter = 30;  // frames into a chore before its hint counts
constexpr std::uint64_t kAfterEnd = 24;      // frames after a chore's last, so its reward shows
constexpr std::uint64_t kNoHintSettle = 90;

struct ChoreSpan {
    std::string name;
    std::uint64_t first = 0;
    std::uint64_t firstHint = 0;
    std::uint64_t lastTouched = 0;  // the last frame the finger was down
    std::uint64_t last = 0;
};

engine::SceneManager& director() { return engine::SceneManager::instance(); }

// Plays the garden from its opening; calls `watch` with the script and the
// frames since the opening after every act.
template <class Watch>
bool playGarden(Watch watch) {
    engine::seedRandom(1);
    LEVELNO = 1;
    if (!testplay::openLevel(1)) return false;
    testplay::GardenScript script({});
    Garden_Cleaning* garden = testplay::GardenScript::level();
    if (!garden) return false;
    testplay::TouchPlayer player(*garden, {.bannerPixels = 0, .checkPaint = true});
    const double start = director().time();
    const std::uint64_t opening = director().frame();
    while (!script.finished() && director().time() - start < kTimeLimit) {
        script.act(player);
        watch(script, director().frame() - opening, player.isDown());
    }
    return script.finished();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    storyboard::Storyboard board;
    if (!board.open(argv[1]) || !board.launch()) return 1;

    // First the spans of the chores.
    std::vector<ChoreSpan> chores;
    const bool finished =
        playGarden([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            const Garden_Cleaning* garden = testplay::GardenScript::level();
            if (!garden) return;
            const std::string chore = script.chore();
            if (chores.empty() || chores.back().name != chore) chores.push_back({chore, frame, 0, 0, 0});
            ChoreSpan& span = chores.back();
            span.last = frame;
            if (touching) span.lastTouched = frame;
            const engine::Sprite& hand = *garden->frame().hintHand;
            if (span.firstHint == 0 && hand.isVisible() && hand.numberOfRunningActions() > 0)
                span.firstHint = frame;
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the garden was not played to its end\n");
        return 1;
    }

    // Then the same play again, with the pictures: start, middle and end of each chore.
    std::map<std::uint64_t, std::string> shots;
    for (const ChoreSpan& span : chores) {
        // A chore the child does not take part in (the night) starts when it starts.
        const std::uint64_t start = span.firstHint ? span.firstHint + kSettle : span.first + kNoHintSettle;
        // The last chore ends with the Next button in place, just before it is tapped.
        const bool last = &span == &chores.back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name);
        // The middle of the child's work, while a tool is at it.
        const std::uint64_t workEnd = span.lastTouched > start ? span.lastTouched : end;
        shots.emplace((start + workEnd) / 2, span.name);
        shots.emplace(end, span.name);
    }
    auto next = shots.begin();
    playGarden([&](const testplay::LevelScript&, std::uint64_t frame, bool) {
        while (next != shots.end() && frame >= next->first) {
            if (testplay::GardenScript::level()) board.shoot(next->second);
            ++next;
        }
    });
    board.close();
    return board.failures() == 0 ? 0 : 1;
}
