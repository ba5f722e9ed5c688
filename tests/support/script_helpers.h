#pragma once

// Small pieces that the level scripts share.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "support/exit_popup.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace testplay {

// The running scene's layer of the given level class, or null (before the
// level opens and once it has handed over).
template <class Level>
Level* runningLevel() {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children()) {
        if (auto* level = dynamic_cast<Level*>(child.get())) return level;
    }
    return nullptr;
}

// How a script's act starts: with no level running (before it opens, or
// once it has handed over) a finger still down comes up and a frame passes;
// an exit popup that is up (a corner button or a key opened it) is answered
// No, and the level goes on where it stopped. Null when the turn went to
// either; otherwise `level`, with the player's points in its layer.
template <class Level>
Level* levelToActOn(TouchPlayer& player, Level* level) {
    if (!level) {
        if (player.isDown()) player.up();
        player.wait();
        return nullptr;
    }
    player.setLayer(*level);
    return answerNo(player, *level) ? nullptr : level;
}

// What the script of a level of one scene shares: it finds the level
// running now, counts its steps by the level's own, and is finished once it
// has tapped Next and the level has handed over.
template <class Level>
class OneSceneScript : public LevelScript {
public:
    bool finished() const override { return nextTapped_ && level() == nullptr; }
    std::string where() const override {
        const Level* running = level();
        if (!running) return nextTapped_ ? "handed over" : "the level is not running";
        return "step " + std::to_string(int(running->step()));
    }
    int stepNumber() const override { return level() ? int(level()->step()) : -1; }
    engine::Node* layer() const override { return level(); }
    const std::vector<std::string>& hintsAstray() const override { return hintsAstray_; }

    // The level running now, or null.
    static Level* level() { return runningLevel<Level>(); }

protected:
    // The chore a step belongs to: the first of `lastSteps` (a chore's last
    // step and its name) at or past it, else `after`.
    template <class Step>
    static std::string choreAt(Step step, std::initializer_list<std::pair<Step, const char*>> lastSteps,
                               const char* after) {
        for (const auto& [last, name] : lastSteps) {
            if (int(step) <= int(last)) return name;
        }
        return after;
    }

    bool nextTapped_ = false;
    std::vector<std::string> hintsAstray_;
};

// How far a point lies outside a box: 0 inside it or on its edge.
inline float distanceToBox(engine::Vec2 p, const engine::Rect& box) {
    const float dx = std::max({box.minX() - p.x, 0.0f, p.x - box.maxX()});
    const float dy = std::max({box.minY() - p.y, 0.0f, p.y - box.maxY()});
    return std::hypot(dx, dy);
}

// How long a child waits at each step for the hint hand to show what to do:
// until it has watched the hand at work for `look` frames, and no longer than
// `patience` frames for a hint that does not come.
class HintPatience {
public:
    HintPatience(int look, int patience) : look_(look), patience_(patience) {}
    // Counts a frame of waiting at `step` with `hand` in view; true once the
    // child has waited enough. A new step starts the count afresh.
    bool waited(int step, const engine::Sprite& hand) {
        if (step != step_) {
            step_ = step;
            waited_ = 0;
            seen_ = 0;
        }
        if (hand.isVisible() && hand.numberOfRunningActions() > 0) ++seen_;
        return seen_ >= look_ || waited_++ >= patience_;
    }
    // Frames the hand has been seen at work at this step.
    int seen() const { return seen_; }

private:
    int look_;
    int patience_;
    int step_ = -1;
    int waited_ = 0;
    int seen_ = 0;
};

// A tool in hand, worked one move a frame. When the script lets go early, the
// finger comes up once at each step, a few moves after the tool was taken.
class HeldTool {
public:
    explicit HeldTool(bool letGoEarly, int earlyMoves = 3)
        : letGoEarly_(letGoEarly), earlyMoves_(earlyMoves) {}
    // Takes `target` (a thing, or an invisible tap area for the picture
    // `paintedBy`) where it paints: `beforeDown` is told, the tool's moves are
    // counted afresh and the finger goes down. While it cannot be touched
    // there (still on its way in, or out of reach), a frame passes instead.
    void take(TouchPlayer& player, const engine::Node& target, const engine::Sprite* paintedBy,
              const std::function<void()>& beforeDown = {}) {
        const std::optional<engine::Vec2> point = player.pickPoint(target, paintedBy);
        if (!point) {
            player.wait();
            return;
        }
        if (beforeDown) beforeDown();
        moves_ = 0;
        player.down(*point);
    }
    // One move of the work at `step` towards `goal`, at most `stride` far;
    // with the finger up, a frame passes.
    void work(TouchPlayer& player, int step, engine::Vec2 goal, float stride) {
        if (!player.isDown()) {
            player.wait();
            return;
        }
        if (letGoEarly_ && !letGo_.count(step) && ++moves_ > earlyMoves_) {
            letGo_.insert(step);
            player.up();
            return;
        }
        player.moveToward(goal, stride);
    }

private:
    bool letGoEarly_;
    int earlyMoves_;
    int moves_ = 0;
    std::set<int> letGo_;
};

}  // namespace testplay
