#pragma once

// The garden as a child plays it: for each step, the gesture that moves it on.

#include <set>
#include <string>
#include <vector>

#include "levels/garden/garden.h"
#include "support/level_script.h"
#include "support/script_helpers.h"

namespace testplay {

class GardenScript : public OneSceneScript<Garden_Cleaning> {
public:
    explicit GardenScript(const ScriptOptions& options) : tool_(options.letGoEarly) {}

    void act(TouchPlayer& player) override;
    std::string where() const override;
    std::string chore() const override;
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;
    std::vector<const engine::Node*> hitMarkers() const override {
        if (const auto* garden = level()) return {garden->frame().probe};
        return {};
    }

private:
    using Step = Garden_Cleaning::Step;

    // Puts the finger on `target` where it paints (or where `paintedBy` does).
    void pick(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr);
    void tap(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy = nullptr);
    // One move of the work of a drag step towards `goal`; lets go early once
    // per step when asked to.
    void work(TouchPlayer& player, Vec2 goal, float stride = 25);
    void rub(TouchPlayer& player, Vec2 a, Vec2 b);
    void checkHintPointsAt(const engine::Sprite& target);

    HeldTool tool_;
    HintPatience patience_{6, 90};  // frames: one glance at the hand, and not long for one that does not come
    int rubTurn_ = 0;
    std::set<int> hintChecked_;
};

}  // namespace testplay
