// The toy repair level's storyboard, drawn by the real renderer while the
// test player plays the level through: a picture at the start, in the middle
// and at the end of each toy's repair, and one in the middle of every drag
// or rub, so that each tool can be seen at work on its target.
//
// The level is played twice in the same way: once unseen to learn when each
// toy and each drag starts and ends, then again to take the pictures then.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "levels/toy_repair/toy_repair.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/level_script.h"
#include "support/touch_player.h"
#include "support/toy_repair_script.h"

namespace {

constexpr double kTimeLimit = 900;
constexpr std::uint64_t kAfterEnd = 24;  // frames after a toy's last, so its reward shows

struct Span {
    std::string name;
    std::uint64_t first = 0;
    std::uint64_t firstHint = 0;
    std::uint64_t lastTouched = 0;
    std::uint64_t last = 0;
};

engine::SceneManager& director() { return engine::SceneManager::instance(); }

template <class Watch>
bool playToys(Watch watch) {
    engine::seedRandom(1);
    LEVELNO = 4;
    if (!testplay::openLevel(4)) return false;
    testplay::ToyRepairScript script({});
    toy_repearing* toys = testplay::ToyRepairScript::level();
    if (!toys) return false;
    testplay::TouchPlayer player(*toys, {.bannerPixels = 0, .checkPaint = true});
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

    std::vector<Span> toys;
    std::vector<Span> drags;  // a finger held down over one stage
    const bool finished =
        playToys([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            const toy_repearing* level = testplay::ToyRepairScript::level();
            if (!level) return;
            const std::string toy = script.chore();
            if (toys.empty() || toys.back().name != toy) toys.push_back({toy, frame, 0, 0, 0});
            Span& span = toys.back();
            span.last = frame;
            if (touching) span.lastTouched = frame;
            const engine::Sprite& hand = *level->frame().hintHand;
            if (span.firstHint == 0 && hand.isVisible() && hand.numberOfRunningActions() > 0)
                span.firstHint = frame;

            const std::string stage = toy + "-" + std::to_string(script.stepNumber() % 100);
            if (touching) {
                if (drags.empty() || drags.back().name != stage || drags.back().last + 1 < frame)
                    drags.push_back({stage, frame, 0, frame, frame});
                drags.back().last = frame;
            }
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the toy repair level was not played to its end\n");
        return 1;
    }

    std::map<std::uint64_t, std::string> shots;
    for (const Span& span : toys) {
        const std::uint64_t start = span.firstHint ? span.firstHint : span.first + 90;
        const bool last = &span == &toys.back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name + "-start");
        shots.emplace((start + end) / 2, span.name + "-middle");
        shots.emplace(end, span.name + "-end");
    }
    // A drag long enough to be one (not a tap), caught half way.
    for (const Span& drag : drags)
        if (drag.last > drag.first + 8) shots.emplace((drag.first + drag.last) / 2, drag.name);

    auto next = shots.begin();
    playToys([&](const testplay::LevelScript&, std::uint64_t frame, bool) {
        while (next != shots.end() && frame >= next->first) {
            if (testplay::ToyRepairScript::level()) board.shoot(next->second);
            ++next;
        }
    });
    board.close();
    return board.failures() == 0 ? 0 : 1;
}
