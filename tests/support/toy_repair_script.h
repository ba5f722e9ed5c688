#pragma once

// The toy repair level as a child plays it: for the toy on the table and its
// stage, the gesture that moves it on.

#include <set>
#include <span>
#include <string>
#include <vector>

#include "levels/toy_repair/toy_repair.h"
#include "support/level_script.h"
#include "support/script_helpers.h"

namespace testplay {

class ToyRepairScript : public LevelScript {
public:
    // With `followDragHints`, every drag goes where the hint hand's finger
    // ends, as a child who copies the hint would drag it.
    explicit ToyRepairScript(const ScriptOptions& options, bool followDragHints = false)
        : tool_(options.letGoEarly), followDragHints_(followDragHints) {}

    void act(TouchPlayer& player) override;
    bool finished() const override;
    std::string where() const override;
    std::string chore() const override;
    int stepNumber() const override;
    engine::Node* layer() const override { return level(); }
    const std::vector<std::string>& hintsAstray() const override { return hintsAstray_; }
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;
    std::vector<const engine::Node*> hitMarkers() const override {
        if (const auto* toys = level()) return {toys->frame().hitMarker};
        return {};
    }

    // The toy repair level running now, or null.
    static toy_repearing* level();

private:
    using Ball = toy_repearing::BallStage;
    using Phone = toy_repearing::PhoneStage;
    using Teddy = toy_repearing::TeddyStage;

    void actBall(TouchPlayer& player, toy_repearing& level);
    void actPhone(TouchPlayer& player, toy_repearing& level);
    void actTeddy(TouchPlayer& player, toy_repearing& level);

    // Puts the finger on `target` where it paints (or, for a box that draws
    // nothing itself, where `paintedBy` does).
    void pick(TouchPlayer& player, const engine::Node& target, const engine::Sprite* paintedBy = nullptr);
    void tap(TouchPlayer& player, const engine::Node& target, const engine::Sprite* paintedBy = nullptr);
    // One move of a drag step towards `goal`; lets go early once per step when asked to.
    void work(TouchPlayer& player, Vec2 goal, float stride = 25);
    // A drag that the hint shows: to `goal`, or to the hint's end.
    void drag(TouchPlayer& player, const toy_repearing& level, Vec2 goal);
    // Rubbing: to and fro about `centre`.
    void rub(TouchPlayer& player, Vec2 centre);
    // Rubs the first spot of dust still showing, or waits once none is.
    void rubDustLeft(TouchPlayer& player, std::span<engine::Sprite* const> spots);
    void idle(TouchPlayer& player);
    void checkHintPointsAt(const engine::Node& target);
    // Notes where the hand's fingertip is, a sample a frame while it shows.
    void watchHint(const toy_repearing& level);
    // Whether every showing of the hand at this step rested its fingertip on
    // the picture of `target` (or of `paintedBy`), within the box the level
    // accepts: a bob all along its way, a drag where it starts.
    void checkHintRestsOn(const engine::Node& target, const engine::Sprite* paintedBy);

    HeldTool tool_;
    HintPatience patience_{6, 90};  // frames: one glance at the hand, and not long for one that does not come
    bool followDragHints_ = false;
    int rubTurn_ = 0;
    int nextSeenFrames_ = 0;
    bool nextTapped_ = false;
    std::vector<std::string> hintsAstray_;
    std::set<int> hintChecked_;
    // The fingertip's places at the current step, one list a showing.
    int hintStep_ = -1;
    bool handWasShown_ = false;
    std::vector<std::vector<Vec2>> showings_;
};

}  // namespace testplay
