// The bread and jam level's storyboard: a picture at the start, in the middle
// and at the end of every chore of both scenes, drawn by the real renderer
// while the test player plays the level through.
//
// The level is played twice in the same way: once unseen to learn when each
// chore starts and ends, then again to take the pictures at those moments.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/bread_jam_script.h"
#include "support/touch_player.h"

namespace {

using testplay::BreadJamScript;

constexpr double kTimeLimit = 600;
constexpr std::uint64_t kAfterEnd = 24;  // frames after a chore's last, so its reward shows
constexpr std::uint64_t kNoHintSettle = 60;

struct ChoreSpan {
    std::string name;
    std::uint64_t first = 0;
    std::uint64_t firstHint = 0;
    std::uint64_t lastTouched = 0;
    std::uint64_t last = 0;
};

engine::SceneManager& director() { return engine::SceneManager::instance(); }

// The hint hand of whichever scene runs, or null.
const engine::Sprite* hintHand() {
    if (const Bread_Jam_View* table = BreadJamScript::table()) return table->frame().hintHand;
    if (const bread_jam_view2* sandwich = BreadJamScript::sandwich()) return sandwich->frame().hintHand;
    return nullptr;
}

template <class Watch>
bool playLevel(Watch watch) {
    engine::seedRandom(1);
    LEVELNO = 5;
    if (!testplay::openLevel(5)) return false;
    BreadJamScript script({}, 2);
    if (!script.layer()) return false;
    testplay::TouchPlayer player(*script.layer(), {.bannerPixels = 0, .checkPaint = true});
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
        playLevel([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            if (!script.layer()) return;
            const std::string chore = script.chore();
            if (chores.empty() || chores.back().name != chore) chores.push_back({chore, frame, 0, 0, 0});
            ChoreSpan& span = chores.back();
            span.last = frame;
            if (touching) span.lastTouched = frame;
            const engine::Sprite* hand = hintHand();
            if (span.firstHint == 0 && hand && hand->isVisible() && hand->numberOfRunningActions() > 0)
                span.firstHint = frame;
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the bread and jam level was not played to its end\n");
        return 1;
    }

    std::map<std::uint64_t, std::string> shots;
    for (const ChoreSpan& span : chores) {
        const std::uint64_t start = span.firstHint ? span.firstHint : span.first + kNoHintSettle;
        const bool last = &span == &chores.back();
        const std::uint64_t end = last ? span.last - 2 : span.last + kAfterEnd;
        shots.emplace(start, span.name);
        const std::uint64_t workEnd = span.lastTouched > start ? span.lastTouched : end;
        shots.emplace((start + workEnd) / 2, span.name);
        shots.emplace(end, span.name);
    }
    auto next = shots.begin();
    playLevel([&](const testplay::LevelScript& script, std::uint64_t frame, bool) {
        while (next != shots.end() && frame >= next->first) {
            if (script.layer()) board.shoot(next->second);
            ++next;
        }
    });
    board.close();
    return board.failures() == 0 ? 0 : 1;
}
