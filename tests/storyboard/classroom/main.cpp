// The classroom's storyboard: a picture at the start, in the middle and at
// the end of every chore, drawn by the real renderer while the test player
// plays the level through.
//
// The level is played twice the same way: once unseen to learn when each
// chore starts, is worked at and ends, then again to take the pictures.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "levels/classroom/classroom.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/classroom_script.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

constexpr double kTimeLimit = 600;
constexpr std::uint64_t kRewardShows = 30;  // frames after a chore's end, so its reward is seen

struct ChoreSpan {
    std::string name;
    std::uint64_t first = 0;
    std::uint64_t firstHint = 0;
    std::vector<std::uint64_t> touched;  // frames with the finger down
    std::uint64_t last = 0;
};

engine::SceneManager& director() { return engine::SceneManager::instance(); }

template <class Watch>
bool playClassroom(Watch watch) {
    engine::seedRandom(2);
    LEVELNO = 2;
    if (!testplay::openLevel(2)) return false;
    testplay::ClassroomScript script({});
    Classroom_Cleaning* classroom = testplay::ClassroomScript::level();
    if (!classroom) return false;
    testplay::TouchPlayer player(*classroom, {.bannerPixels = 0, .checkPaint = true});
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
        playClassroom([&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
            const Classroom_Cleaning* classroom = testplay::ClassroomScript::level();
            if (!classroom) return;
            const std::string chore = script.chore();
            if (chores.empty() || chores.back().name != chore) chores.push_back({chore, frame, 0, {}, 0});
            ChoreSpan& span = chores.back();
            span.last = frame;
            if (touching) span.touched.push_back(frame);
            const engine::Sprite& hand = *classroom->frame().hintHand;
            if (!span.firstHint && hand.isVisible() && hand.numberOfRunningActions() > 0)
                span.firstHint = frame;
        });
    if (!finished) {
        std::fprintf(stderr, "storyboard: the classroom was not played to its end\n");
        return 1;
    }

    // Start: the hint has just shown what to do. Middle: half way through the
    // child's work, with a tool in hand. End: the reward, or the Next button
    // in place.
    std::map<std::uint64_t, std::string> shots;
    for (const ChoreSpan& span : chores) {
        const std::uint64_t start = span.firstHint ? span.firstHint + 20 : span.first + 20;
        const bool last = &span == &chores.back();
        // The end: a moment after the chore's last step, so that its reward
        // shows, but before the child starts on the next one.
        std::uint64_t end = last ? span.last - 2 : span.last + kRewardShows;
        if (!last) {
            const ChoreSpan& following = *(&span + 1);
            // The next chore's hint shows when the child is about to act on it.
            if (following.firstHint && following.firstHint + 1 < end) end = following.firstHint + 1;
        }
        shots.emplace(start, span.name);
        const std::uint64_t middle =
            span.touched.empty() ? (start + end) / 2 : span.touched[span.touched.size() / 2];
        shots.emplace(middle, span.name);
        shots.emplace(end, span.name);
    }
    auto next = shots.begin();
    playClassroom([&](const testplay::LevelScript&, std::uint64_t frame, bool) {
        while (next != shots.end() && frame >= next->first) {
            if (testplay::ClassroomScript::level()) board.shoot(next->second);
            ++next;
        }
    });
    board.close();
    return board.failures() == 0 ? 0 : 1;
}
