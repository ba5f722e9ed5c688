#pragma once

// What the test player knows of a level: for the step the level is at, the
// gesture a child makes there. It reads the level's state but touches it only
// through the player's finger, so it can take over from any state and finish.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/frame_checks.h"
#include "support/touch_player.h"

namespace testplay {

struct ScriptOptions {
    // Let go of every tool once, early, before its work is done.
    bool letGoEarly = false;
};

class LevelScript {
public:
    virtual ~LevelScript() = default;

    // Does the next bit of the gesture the level waits for: a touch, a move
    // or a few frames.
    virtual void act(TouchPlayer& player) = 0;
    // The level has handed over to the between-levels screen.
    virtual bool finished() const = 0;
    // Where the level is, for a report: its step.
    virtual std::string where() const = 0;
    // The level's step counter, or -1 once it has handed over.
    virtual int stepNumber() const = 0;
    // The chore under way, named as the storyboard names its pictures.
    virtual std::string chore() const = 0;
    // The level's layer while it runs (null once it has handed over).
    virtual engine::Node* layer() const = 0;
    // Picks and taps at which the hint hand pointed elsewhere.
    virtual const std::vector<std::string>& hintsAstray() const = 0;
    // What the level shows now for the checks of every frame: the tool held
    // (with `finger` where the finger is down, in the layer's space), every
    // tool's pictures, what the step waits for and the hint hand.
    virtual FrameFacts frameFacts(std::optional<Vec2> finger) const = 0;
    // The level's hit markers, where it has them: the boxes it moves with
    // the finger to test where a tool in hand works.
    virtual std::vector<const engine::Node*> hitMarkers() const { return {}; }

protected:
    // The thing the script goes for at this step (to take or tap it): what
    // the step waits for. Forgotten as soon as the step is seen to change,
    // so that a step come to again waits for what the script goes for then.
    void awaiting(const engine::Node& thing) {
        awaitedAt_ = where();
        awaited_ = &thing;
    }
    const engine::Node* awaitedNow() const {
        if (const std::string now = where(); now != awaitedAt_) {
            awaitedAt_ = now;
            awaited_ = nullptr;
        }
        return awaited_;
    }

private:
    mutable std::string awaitedAt_;
    mutable const engine::Node* awaited_ = nullptr;
};

// The script of a level by its number, for the level running now; null for
// a level that has none.
std::unique_ptr<LevelScript> scriptForLevel(int level, const ScriptOptions& options = {});

// Opens a level by its number the way the level select does; false for a
// level not in the game.
bool openLevel(int level);

}  // namespace testplay
