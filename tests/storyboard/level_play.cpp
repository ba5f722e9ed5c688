#include "level_play.h"

#include "engine/random.h"
#include "shell/game_state.h"
#include "support/touch_player.h"

namespace storyboard {

bool playLevel(int number, double limitSeconds, const ScriptMaker& makeScript, const Watch& watch) {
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
    return [&board, &shots, next = shots.begin()](const testplay::LevelScript& script, std::uint64_t frame,
                                                  bool) mutable {
        while (next != shots.end() && frame >= next->first) {
            if (script.layer()) board.shoot(next->second);
            ++next;
        }
    };
}

}  // namespace storyboard
