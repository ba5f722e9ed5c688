// The piano room's storyboard: a picture at the start, in the middle and at
// the end of every chore, drawn by the real renderer while the test player
// plays the level through.
//
// The level is played twice in the same way: once unseen to learn when each
// chore starts and ends, then again to take the pictures at those moments.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "levels/piano/piano.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/level_script.h"
#include "support/piano_script.h"
#include "support/touch_player.h"

namespace {

constexpr double kTimeLimit = 600;
constexpr std::uint64_t kAfterEnd = 40;  // frames after a chore's last, so its reward shows

struct ChoreSpan {
    std::string name;
    std::uint64_t first = 0;
    std::uint64_t firstHint = 0;
    std::uint64_t firstTouched = 0;
    std::uint64_t lastTouched = 0;
    std::uint64_t last = 0;
};

engine::SceneManager& director() { return engine::SceneManager::instance(); }

template <class Watch>
bool playPiano(Watch watch) {
    engine::seedRandom(1);
    LEVELNO = 6;
    if (!testplay::openLevel(6)) return false;
    testplay::PianoScript script({});
    Piano_View* piano = testplay::PianoScript::level();
    if (!piano) return false;
    testplay::TouchPlayer player(*piano, {.bannerPixels = 0, .checkPaint = true});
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

    std::vector<ChoreSpan> chores;
    const bool finished =
        playPiano([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            const Piano_View* piano = testplay::PianoScript::level();
            if (!piano) return;
            const std::string chore = script.chore();
            if (chores.empty() || chores.back().name != chore) chores.push_back({chore, frame});
            ChoreSpan& span = chores.back();
            span.last = frame;
            if (touching) {
                if (span.firstTouched == 0) span.firstTouched = frame;
                span.lastTouched = frame;
            }
            const engine::Sprite& hand = *piano->room().hintHand;
            if (span.firstHint == 0 && hand.isVisible() && hand.numberOfRunningActions() > 0)
                span.firstHint = frame;
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the piano room was not played to its end\n");
        return 1;
    }

    // Start (the hint showing), middle (a tool at work) and end of each chore.
    std::map<std::uint64_t, std::string> shots;
    for (const ChoreSpan& span : chores) {
        const std::uint64_t start = span.firstHint ? span.firstHint + 3 : span.first + 60;
        const bool last = &span == &chores.back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name);
        const std::uint64_t workFrom = span.firstTouched > start ? span.firstTouched : start;
        const std::uint64_t workEnd = span.lastTouched > workFrom ? span.lastTouched : end;
        shots.emplace((workFrom + workEnd) / 2, span.name);
        shots.emplace(end, span.name);
    }
    auto next = shots.begin();
    playPiano([&](const testplay::LevelScript&, std::uint64_t frame, bool) {
        while (next != shots.end() && frame >= next->first) {
            if (testplay::PianoScript::level()) board.shoot(next->second);
            ++next;
        }
    });
    board.close();
    return board.failures() == 0 ? 0 : 1;
}
