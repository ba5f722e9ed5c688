#pragma once

// The science lab as a child plays it: for each step, the gesture that moves
// it on.

#include <set>
#include <string>
#include <vector>

#include "levels/science_lab/science_lab.h"
#include "support/level_script.h"
#include "support/script_helpers.h"

namespace testplay {

class ScienceLabScript : public OneSceneScript<ScienceLab_View> {
public:
    explicit ScienceLabScript(const ScriptOptions& options) : tool_(options.letGoEarly) {}

    void act(TouchPlayer& player) override;
    std::string chore() const override;
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;

private:
    using Step = ScienceLab_View::Step;

    // Puts the finger on `target` where it paints (or where `paintedBy` does).
    void pick(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr);
    void tap(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr);
    // One move of a drag step towards `goal`, a little to and fro once there,
    // so that rubbing goes on; lets go early once a step when asked to.
    void work(TouchPlayer& player, Vec2 goal, float stride = 30);
    // Notes a pick at which the hand never came near the thing picked.
    void checkHintPointsAt();

    HeldTool tool_;
    // Frames: one showing of the hand watched whole (a rubbing tool's drag and
    // rub, 2.2 s), and the longest a hint takes to come (3 s) and show whole.
    HintPatience patience_{132, 330};
    int wobble_ = 0;
    int nearestStep_ = -1;
    float nearestHint_ = 1e9f;  // how near the hint's fingertip came to the thing to pick at this step
    std::set<int> hintChecked_;
};

}  // namespace testplay
