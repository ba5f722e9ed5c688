/*
 * Plays a level with a scripted player while a Storyboard takes pictures of it. shootChores goes
 * through playLevel twice: a ChoreLog notes the first play, picture frames are worked out from its
 * spans, and shootWhenDue takes them in the second. That rests on both plays starting from the
 * same seed and counting frames from the level's opening. playMoments plays once instead and
 * leaves the choice of moments to its callbacks.
 */
#include "level_play.h"

#include <cstdio>

#include "engine/random.h"
#include "shell/game_state.h"
#include "support/touch_player.h"

namespace storyboard {

bool playLevel(int number, double limitSeconds, const ScriptMaker& makeScript, const Watch& watch) {
    // Seed and LEVELNO are set before the level opens, so that its opening already runs on them.
    engine::seedRandom(1);
    LEVELNO = number;
    if (!testplay::openLevel(number)) return false;
    const std::unique_ptr<testplay::LevelScript> script = makeScript();
    if (!script->layer()) return false;
    testplay::TouchPlayer player(*script->layer(), {.bannerPixels = 0, .checkPaint = true});
    engine::SceneManager& scenes = engine::SceneManager::instance();
    const double start = scenes.time();
    const std::uint64_t opening = scenes.frame();
    while (!script->finished() && scenes.time() - start < limitSeconds) {
        script->act(player);
        watch(*script, scenes.frame() - opening, player.isDown());
    }
    return script->finished();
}

void ChoreLog::note(const std::string& chore, std::uint64_t frame, bool touching,
                    const engine::Sprite* hintHand) {
    // Only the newest span is compared, so a chore that comes back after another gets a second
    // span. Noting A at 10 and 11, then B at 12, leaves A with 10 to 11 and B with 12 to 12.
    if (spans_.empty() || spans_.back().name != chore) spans_.push_back({chore, frame});
    ChoreSpan& span = spans_.back();
    span.last = frame;
    if (touching) {
        if (span.firstTouched == 0) span.firstTouched = frame;
        span.lastTouched = frame;
    }
    if (span.firstHint == 0 && hintHand && hintHand->isVisible() && hintHand->numberOfRunningActions() > 0)
        span.firstHint = frame;
}

Watch shootWhenDue(Storyboard& board, const Shots& shots) {
    // Holds board and shots by reference, so both must outlive the watch.
    return [&board, &shots, next = shots.begin()](const testplay::LevelScript& script, std::uint64_t frame,
                                                  bool) mutable {
        // One act may pass several frames, so the loop catches up on every shot whose frame has
        // gone by. A shot due while there is no layer is dropped, not put off.
        while (next != shots.end() && frame >= next->first) {
            if (script.layer()) board.shoot(next->second);
            ++next;
        }
    };
}

int shootChores(Storyboard& board, int number, double limitSeconds, const ScriptMaker& makeScript,
                const HintHandOf& hintHand, const ChoreTiming& timing) {
    ChoreLog chores;
    const bool finished =
        playLevel(number, limitSeconds, makeScript,
                  [&](const testplay::LevelScript& script, std::uint64_t frame, bool touching) {
                      if (script.layer()) chores.note(script.chore(), frame, touching, hintHand());
                  });
    if (!finished) {
        std::fprintf(stderr, "storyboard: level %d was not played to its end\n", number);
        return 1;
    }
    Shots shots;
    const std::vector<ChoreSpan>& spans = chores.spans();
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const ChoreSpan& span = spans[k];
        const std::uint64_t start =
            span.firstHint ? span.firstHint + timing.afterHint : span.first + timing.withoutHint;
        const bool last = k + 1 == spans.size();
        std::uint64_t end = last ? span.last - 2 : span.last + timing.afterEnd;
        // Before the child is shown the next chore.
        if (!last && spans[k + 1].firstHint && spans[k + 1].firstHint + 1 < end)
            end = spans[k + 1].firstHint + 1;
        // A chore not touched after its start counts as worked on from start to end. With
        // afterHint 3 and afterEnd 40, a chore hinted at 130, touched from 160 to 400 and last
        // seen at 420, with the next hint at 430, gives start 133, end 431 instead of 460, and
        // middle 280.
        const std::uint64_t workFrom = span.firstTouched > start ? span.firstTouched : start;
        const std::uint64_t workTo = span.lastTouched > workFrom ? span.lastTouched : end;
        // A frame holds one shot: emplace keeps the first and ignores a later one for the same
        // frame.
        shots.emplace(start, span.name);
        shots.emplace((workFrom + workTo) / 2, span.name);
        shots.emplace(end, span.name);
    }
    playLevel(number, limitSeconds, makeScript, shootWhenDue(board, shots));
    return board.finish();
}

int playMoments(Storyboard& board, int number, double limitSeconds, const ScriptMaker& makeScript,
                const std::function<bool()>& hold, const std::function<void(int passed)>& passed) {
    engine::seedRandom(1);
    LEVELNO = number;
    if (!testplay::openLevel(number)) return 1;
    const std::unique_ptr<testplay::LevelScript> script = makeScript();
    if (!script->layer()) return 1;
    testplay::TouchPlayer player(*script->layer(), {.bannerPixels = 0, .checkPaint = true});
    engine::SceneManager& scenes = board.scenes();
    const double start = scenes.time();
    while (!script->finished() && scenes.time() - start < limitSeconds) {
        const std::uint64_t before = scenes.frame();
        // A held frame passes without the script acting, yet it still counts towards limitSeconds
        // and is reported to passed.
        if (hold())
            scenes.stepFrame();
        else
            script->act(player);
        passed(int(scenes.frame() - before));
    }
    if (!script->finished()) {
        std::fprintf(stderr, "storyboard: level %d was not played to its end (%s)\n", number,
                     script->where().c_str());
        return 1;
    }
    return board.finish();
}

}  // namespace storyboard
