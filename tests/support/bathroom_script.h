#pragma once
// The bathroom as a child plays it: for each stage, the gesture that moves it on.

#include <set>
#include <string>
#include <vector>

#include "levels/bathroom/bathroom.h"
#include "support/level_script.h"

namespace testplay {

// What a child does at the bathroom's current stage: tap a thing, or take a
// thing and carry it to a point (rubbing round it, for a tool that scrubs).
struct BathroomGesture {
    const engine::Sprite* tap = nullptr;
    const engine::Sprite* pick = nullptr;
    engine::Vec2 to;
    bool rub = false;
    bool waitsForArrival = true;  // a tool on the tray is taken once it has come
};
// While a tool scrubs (`working`), the point is that of the next dirt to rub.
BathroomGesture bathroomGesture(const bath_room_cleaning& level, bool working = false);

// The five stage counters in one number, so that any change shows.
int bathroomStep(const bath_room_cleaning& level);

class BathroomScript : public LevelScript {
public:
    explicit BathroomScript(const ScriptOptions& options) : options_(options) {}
    void act(TouchPlayer& player) override;
    bool finished() const override;
    std::string where() const override;
    std::string chore() const override;
    int stepNumber() const override { return level() ? bathroomStep(*level()) : -1; }
    engine::Node* layer() const override { return level(); }
    const std::vector<std::string>& hintsAstray() const override { return hintsAstray_; }
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;
    std::vector<const engine::Node*> hitMarkers() const override {
        if (const auto* bathroom = level()) return {&bathroom->hitMarker()};
        return {};
    }
    static bath_room_cleaning* level();
    // The pick stages at which a tool was let go while it still had work to do.
    int lettingGo() const { return int(letGo_.size()); }

private:
    void checkTapHint(const bath_room_cleaning& level, const engine::Sprite& target);
    ScriptOptions options_;
    std::set<int> letGo_;
    BathroomGesture gesture_;
    int working_ = -1;
    int picked_ = -1;  // the stage the tool in hand was taken at
    int moves_ = 0;
    bool early_ = false;
    std::vector<std::string> hintsAstray_;
};

}  // namespace testplay
