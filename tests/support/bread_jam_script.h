#pragma once

// The bread and jam level as a child plays it, through both of its scenes:
// for each step, the gesture that moves it on.

#include <set>
#include <string>
#include <vector>

#include "levels/bread_jam/bread_jam_view.h"
#include "levels/bread_jam/bread_jam_view2.h"
#include "support/level_script.h"
#include "support/script_helpers.h"

namespace testplay {

class BreadJamScript : public LevelScript {
public:
    // `jam` is the jam the child picks in the popup, 1 to 3.
    explicit BreadJamScript(const ScriptOptions& options, int jam = 1)
        : tool_(options.letGoEarly), jam_(jam) {}

    void act(TouchPlayer& player) override;
    bool finished() const override;
    std::string where() const override;
    std::string chore() const override;
    // The table's steps, then the sandwich's after them, so that the count
    // only falls when the level goes back a step.
    int stepNumber() const override;
    engine::Node* layer() const override;
    const std::vector<std::string>& hintsAstray() const override { return hintsAstray_; }
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;
    // The table's drop zone is the spray's, the sponge's and the towel's
    // working tip while one is in hand; the sandwich's hit marker the knives'
    // and the sauce's.
    std::vector<const engine::Node*> hitMarkers() const override {
        if (const auto* view = sandwich()) return {view->frame().hitMarker};
        if (const auto* view = table()) return {view->frame().dropZone};
        return {};
    }

    static constexpr int kSandwichStepsFrom = 31;

    // The scene of the level running now, or null.
    static Bread_Jam_View* table();
    static bread_jam_view2* sandwich();

private:
    void actTable(TouchPlayer& player, Bread_Jam_View& level);
    void actSandwich(TouchPlayer& player, bread_jam_view2& level);

    void pick(TouchPlayer& player, const engine::Sprite& hand, const engine::Sprite& target,
              const engine::Sprite* paintedBy = nullptr);
    void tap(TouchPlayer& player, const engine::Sprite& hand, const engine::Sprite& target,
             const engine::Sprite* paintedBy = nullptr);
    // One move of the work of a drag step towards `goal`; lets go early once
    // per step when asked to.
    void work(TouchPlayer& player, Vec2 goal, float stride = 25);
    // Back and forth between a and b, one move a frame.
    void rub(TouchPlayer& player, Vec2 a, Vec2 b);
    void idle(TouchPlayer& player);
    void checkHintPointsAt(const engine::Sprite& hand, const engine::Sprite& target);

    HeldTool tool_;
    HintPatience patience_{6, 90};  // frames: one glance at the hand, and not long for one that does not come
    int jam_;
    int rubTurn_ = 0;
    bool nextTapped_ = false;
    std::vector<std::string> hintsAstray_;
    std::set<int> hintChecked_;
};

}  // namespace testplay
