#pragma once

// A child who does exactly what the hint hand shows. It watches one whole
// showing of the hand and copies it with a finger:
// - a hand that travels and hides (a drag hint): the finger goes down where
//   the fingertip starts, follows it frame by frame and comes up where it
//   hid; with a tool already in hand, the finger first goes to the start;
// - a hand that stays in place (a tap hint: a bob, a blink): a tap where the
//   fingertip points furthest; with a tool in hand, the place to take it,
//   where the finger then copies the bob for as long as that gets work done;
// - a hand that swings to and fro over a wide way (a rubbing hint): with the
//   tool in hand, the finger rubs along the swing while that gets work done.
// Each hint is followed once in each state of the level it shows in; what the
// hints leave to do is the level's script's.
//
// A hint is astray when it shows a place no finger can touch, when its first
// touch takes nothing, or when following it gets nothing done.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "support/level_script.h"

namespace testplay {

// What the follower reads of a level.
struct HintedLevel {
    // The level's hint hand; null when the level is not running.
    std::function<const engine::Sprite*()> hand;
    // Where the hand's fingertip is, as the hand stands now.
    std::function<Vec2(const engine::Sprite& hand)> fingertip;
    // What the child has got done so far: a gesture that leaves it as it
    // was did nothing.
    std::function<std::vector<float>()> progress;
    std::function<int()> step;
    // Whether a tool is in hand at this step (the finger down moves it).
    std::function<bool()> holding;
    // Whether the thing to take or tap at this step paints at a point; when
    // given, a hint whose first touch is beside the picture is astray.
    std::function<bool(Vec2)> picturedAt;
};

class HintFollower : public LevelScript {
public:
    HintFollower(LevelScript& script, HintedLevel level) : script_(script), level_(std::move(level)) {}

    void act(TouchPlayer& player) override;
    bool finished() const override { return script_.finished(); }
    std::string where() const override { return script_.where(); }
    std::string chore() const override { return script_.chore(); }
    int stepNumber() const override { return script_.stepNumber(); }
    engine::Node* layer() const override { return script_.layer(); }
    const std::vector<std::string>& hintsAstray() const override { return astray_; }

    // The steps at which a hint was followed.
    const std::set<int>& stepsFollowed() const { return steps_; }

private:
    enum class Kind { Drag, Tap, Rub };
    struct Hint {
        Kind kind = Kind::Tap;
        std::vector<Vec2> way;  // the fingertip, frame by frame, while shown
        Vec2 point;             // a tap's point: where the fingertip points furthest
    };

    bool showing() const;
    Hint watch(TouchPlayer& player) const;
    void follow(TouchPlayer& player);
    // Copies the way over and over while that gets work done.
    void copyWhileWorking(TouchPlayer& player, const std::vector<Vec2>& way, int step);

    LevelScript& script_;
    HintedLevel level_;
    std::set<std::vector<float>> followed_;
    std::set<int> steps_;
    std::vector<std::string> astray_;
};

}  // namespace testplay
