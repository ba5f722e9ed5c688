#pragma once

// The test player's hand: one finger that touches the level only through the
// engine's input, as a child would, one move a frame. Points are given in the
// level layer's own space (where the level's boxes are), and turned into
// window pixels through the layer's placement, so a layer squashed under a
// banner is touched where it is drawn.
//
// It refuses what a child could not do: a touch outside the window or under
// the banner, and (when asked to check) picking a thing where it paints no
// pixel.

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace testplay {

using engine::Vec2;

class ChildAim;
class LevelScript;
class TryCount;

class TouchPlayer {
public:
    struct Options {
        int bannerPixels = 0;
        bool checkPaint = true;
    };

    TouchPlayer(engine::Node& layer, Options options);

    // The layer the points are in (a new one after a scene change).
    void setLayer(engine::Node& layer) { layer_ = &layer; }
    // Whether the layer is still in the running scene: it goes with its
    // scene, and a finger can touch nothing of a layer that is gone.
    bool layerRunning() const;

    // Window pixels of a point of the layer, or nothing when a child could
    // not touch it there.
    std::optional<Vec2> toWindow(Vec2 local) const;

    // A point of `target` (a child of the layer) where it paints, as near its
    // centre as may be, that can be touched; nothing when there is none.
    // `paintedBy` is the picture that must paint there (an invisible tap area
    // stands for another picture); by default the target itself.
    std::optional<Vec2> pickPoint(const engine::Node& target,
                                  const engine::Sprite* paintedBy = nullptr) const;

    // Puts the finger down at a layer point; false (and nothing happens)
    // when the point cannot be touched.
    bool down(Vec2 local);
    // Moves the finger to a layer point (one move), then lets a frame pass.
    // A point that cannot be touched is clamped into the touchable area.
    void move(Vec2 local);
    // Moves towards a point by at most `stride` units, one move and frame.
    // True once there.
    bool moveToward(Vec2 local, float stride);
    void up();
    bool isDown() const { return down_; }
    Vec2 finger() const { return finger_; }
    // Where the finger last went down.
    Vec2 lastDown() const { return lastDown_; }

    // Lets frames pass with no input.
    void wait(int frames = 1);

    // A child's aim (support/child_aim.h) for the picks and moves from now
    // on; null for the exact one.
    void setAim(ChildAim* aim) { aim_ = aim; }
    // Told of every gesture, with where the script says the level is.
    void countTries(TryCount* tries, const LevelScript* script) {
        tries_ = tries;
        triesOf_ = script;
    }

    // What the player refused, for a test to report.
    int refusals() const { return refusals_; }
    const std::string& lastRefusal() const { return lastRefusal_; }

private:
    // One frame, watched by the aim.
    void frame();
    // The aim's copied move, when it copies the hint now: true when it did.
    bool copiedMove();
    Vec2 clampTouchable(Vec2 local) const;
    void moveTo(Vec2 local);
    void refuse(std::string why);

    engine::Node* layer_;
    Options options_;
    bool down_ = false;
    bool pressing_ = false;  // in down(), where the aim may watch a while first
    Vec2 finger_;
    Vec2 fingerPixel_;
    Vec2 lastDown_;
    int refusals_ = 0;
    std::string lastRefusal_;
    ChildAim* aim_ = nullptr;
    TryCount* tries_ = nullptr;
    const LevelScript* triesOf_ = nullptr;
};

}  // namespace testplay
