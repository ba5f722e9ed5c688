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

class PianoScript : public OneSceneScript<Piano_View> {
public:
    explicit PianoScript(const ScriptOptions& options) : tool_(options.letGoEarly) {}

    void act(TouchPlayer& player) override;
    std::string chore() const override;
    FrameFacts frameFacts(std::optional<Vec2> finger) const override;
    std::vector<const engine::Node*> hitMarkers() const override {
        const auto* piano = level();
        if (!piano) return {};
        std::vector<const engine::Node*> markers{piano->floor().broomMarker, piano->lid().blowerMarker,
                                                 piano->keyboard().blowerMarker,
                                                 piano->strings().wrenchMarker};
        for (const engine::Sprite* marker : piano->cover().hitMarkers) markers.push_back(marker);
        return markers;
    }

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
};

}  // namespace testplay
