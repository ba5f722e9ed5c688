#pragma once

// The piano room as a child plays it: for each step, the gesture that moves
// it on.

#include <set>
#include <string>
#include <vector>

#include "levels/piano/piano.h"
#include "support/level_script.h"
#include "support/script_helpers.h"

namespace testplay {

class PianoScript : public LevelScript {
public:
    explicit PianoScript(const ScriptOptions& options) : tool_(options.letGoEarly) {}

    void act(TouchPlayer& player) override;
    bool finished() const override;
    std::string where() const override;
    std::string chore() const override;
    int stepNumber() const override { return level() ? int(level()->step()) : -1; }
    engine::Node* layer() const override { return level(); }
    const std::vector<std::string>& hintsAstray() const override { return hintsAstray_; }

    // The piano room running now, or null.
    static Piano_View* level();
    // The chore of a step, as the storyboard names its pictures.
    static std::string choreOf(Piano_View::Step step);

private:
    using Step = Piano_View::Step;

    // Puts the finger on `target` where it paints (or where `paintedBy`
    // does), once the hint hand has shown the way.
    void pick(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr);
    void tap(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr);
    // One move of a drag towards `goal`; lets go early once a step when asked.
    void drag(TouchPlayer& player, Vec2 goal);
    // Rubs a tool whose working tip is `tip` from the finger over `spot`.
    void rub(TouchPlayer& player, const engine::Sprite& spot, Vec2 tip);
    void watchHint(const engine::Sprite& target);

    HeldTool tool_;
    int rubTurn_ = 0;
    int waitingStep_ = -1;
    int waitedFrames_ = 0;
    bool hintReached_ = false;
    bool nextTapped_ = false;
    std::vector<std::string> hintsAstray_;
};

}  // namespace testplay
