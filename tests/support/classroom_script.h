#pragma once

// The classroom as a child plays it: for each step, the gesture that moves it on.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levels/classroom/classroom.h"
#include "support/level_script.h"
#include "support/script_helpers.h"

namespace testplay {

class ClassroomScript : public OneSceneScript<Classroom_Cleaning> {
public:
    explicit ClassroomScript(const ScriptOptions& options) : tool_(options.letGoEarly) {}

    void act(TouchPlayer& player) override;
    std::string chore() const override;
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;

private:
    using Step = Classroom_Cleaning::Step;

    // Whether a child would act now: the thing is at rest and the hint hand
    // has been seen (or has been waited for long enough).
    bool readyToPick(const engine::Node& target, bool mustRest = true);
    // Puts the finger on `target` where it paints (or where `paintedBy` does).
    void pick(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr,
              bool mustRest = true);
    void tap(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr);
    // One move of a drag step's work towards `goal`; lets go early once per
    // step when asked to.
    void work(TouchPlayer& player, Vec2 goal, float stride = 25);
    // Rubs to and fro around `centre`.
    void rub(TouchPlayer& player, Vec2 centre, Vec2 swing = {24, 0});
    void checkHintPointsAt(const engine::Rect& box);
    // Of the things still in place, the one the hint hand points at (the
    // first one when it has not been seen).
    template <std::size_t N>
    const engine::Sprite* nearestToHint(const std::array<engine::Sprite*, N>& things,
                                        const std::array<Classroom_Cleaning::Carried, N>& flags) const;

    HeldTool tool_;
    HintPatience patience_{6, 90};  // frames: one glance at the hand, and not long for one that does not come
    int rubTurn_ = 0;
    int hintTipStep_ = -1;
    std::optional<Vec2> hintTip_;  // where the hand first pointed at this step
    std::set<int> hintChecked_;
};

}  // namespace testplay
