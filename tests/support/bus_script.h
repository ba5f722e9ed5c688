#pragma once
// The bus as a child plays it: for each step, the gesture that moves it on.

#include <set>
#include <string>
#include <vector>

#include "levels/bus/bus.h"
#include "support/level_script.h"

namespace testplay {

// What a child does at the bus level's current step: tap a part, or take a
// thing and carry it along the waypoints (rubbing round the last one).
struct BusGesture {
    const engine::Sprite* tap = nullptr;
    const engine::Sprite* pick = nullptr;
    std::vector<engine::Vec2> path;
    bool rub = false;
};
BusGesture busGesture(const busView& level);

class BusScript : public LevelScript {
public:
    explicit BusScript(const ScriptOptions& options) : options_(options) {}
    void act(TouchPlayer& player) override;
    bool finished() const override;
    std::string where() const override;
    std::string chore() const override;
    int stepNumber() const override { return level() ? level()->step() : -1; }
    engine::Node* layer() const override { return level(); }
    const std::vector<std::string>& hintsAstray() const override { return hintsAstray_; }
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;
    std::vector<const engine::Node*> hitMarkers() const override {
        if (const auto* bus = level()) return {&bus->hitMarker()};
        return {};
    }
    static busView* level();

private:
    void checkTapHint(const busView& level, const engine::Sprite& target);
    ScriptOptions options_;
    std::set<int> letGo_;
    BusGesture gesture_;
    int working_ = -1;
    size_t waypoint_ = 0;
    int moves_ = 0;
    bool early_ = false;
    std::vector<std::string> hintsAstray_;
};

}  // namespace testplay
