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
// A level whose hints show only at a thing to take says where it waits for
// one, and which tools rub where the hint's way ends.
// Each hint is followed once in each state of the level it shows in; what the
// hints leave to do is the level's script's.
//
// A hint is astray when it shows a place no finger can touch, when its first
// touch takes nothing, or when following it gets nothing done.

#include <functional>
#include <map>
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
    std::function<bool(Vec2)> picturedAt = nullptr;

    // For a level whose hints show only where a thing is to be taken or
    // tapped: whether, with the finger up, the level waits for one now (the
    // thing is there and the level takes a touch). Where given, a hint is
    // followed only there, or with a tool in hand, and the child first waits
    // up to `patience` frames for one that has not shown yet.
    std::function<bool()> waitsForHint = nullptr;
    int patience = 0;
    // Whether the tool a drag hint takes at this step works where the way
    // ends, by rubbing round there for as long as its step lasts.
    std::function<bool()> rubsAtWayEnd = nullptr;
    // How far from the way's end that finger rubs.
    engine::Vec2 rubReach{40, 30};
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
    FrameFacts frameFacts(std::optional<Vec2> finger) const override { return script_.frameFacts(finger); }

    enum class Kind { Drag, Tap, Rub };
    struct Followed {
        int step;
        Kind kind;
        bool withTool;  // shown with a tool already in hand
    };
    // Every hint followed, in order, and the steps they were shown at.
    const std::vector<Followed>& followed() const { return followed_; }
    const std::set<int>& stepsFollowed() const { return steps_; }
    int count(Kind kind, bool withTool) const;

private:
    struct Hint {
        Kind kind = Kind::Tap;
        std::vector<Vec2> way;  // the fingertip, frame by frame, while shown
        Vec2 point;             // a tap's point: where the fingertip points furthest
    };

    bool showing() const;
    bool toFollow(const TouchPlayer& player) const;
    // Rubs round `at` while the step is `step`.
    void rubAround(TouchPlayer& player, Vec2 at, int step);
    Hint watch(TouchPlayer& player) const;
    void follow(TouchPlayer& player);
    // Copies the way over and over while that gets work done.
    void copyWhileWorking(TouchPlayer& player, const std::vector<Vec2>& way, int step);

    LevelScript& script_;
    HintedLevel level_;
    // The states of the level a hint was watched in, and the frames waited
    // in each for one to show.
    std::set<std::vector<float>> watched_;
    std::map<std::vector<float>, int> waited_;
    std::vector<Followed> followed_;
    std::set<int> steps_;
    std::vector<std::string> astray_;
};

}  // namespace testplay
