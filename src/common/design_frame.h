#pragma once

// The design frame every scene is laid out in: 1024 x 768 units, origin at the
// bottom left, y up. A design point (x, y) is placed at (x * sx, y * sy), the
// factors being taken from the window size seen by the scenes; a sprite's
// scale is the mean of the two factors times its own factor, or, for the
// sprites that say so, sx and sy as separate axis scales. With the fixed
// 1024 x 768 exact-fit design resolution both factors are 1, but the scenes
// still apply them everywhere, so the numbers read as the layout was made.
//
// The helpers below are the only places that apply the rule: they make a
// sprite, place it and scale it in one go. Each takes a design point (a Vec2),
// which it places, or a point placed already, which it puts where it is: a
// Placed, or a node's position (Node::position() gives an
// engine::NodePosition), so that a thing added at a node lands on the node.
// The rule itself, DesignFrame::at, refuses both.
//
// What the types cannot catch: a node's position copied into a plain Vec2
// first (`const Vec2 p = node.position();`), a coordinate taken out of it
// (`node.position().x`), or arithmetic on it (`node.position() + offset`)
// gives a plain Vec2 again, which the rule takes as a design point. Keep
// such points as a Placed (`placedAt(node).movedBy(f.scaled(offset))`). And a
// level's own function that takes a design point as a Vec2 takes a node's
// position as one too, unless it refuses it with a deleted overload, as the
// garden's reward burst does.

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace common {

using engine::Vec2;

// Where a thing that is not in play is left: far outside the frame.
inline constexpr Vec2 kParked{2000, 2000};

// A point the placement rule has placed already: what DesignFrame::at gives,
// and where a node stands (placedAt, or a node's position as it comes). It
// serves as a Vec2 wherever a placed point is wanted (positions, moves, hit
// tests); the rule refuses it, and the helpers below take it as it is, so
// that a point cannot be placed twice.
struct Placed : Vec2 {
    constexpr Placed(engine::NodePosition where) : Vec2(where) {}
    // The point moved by an offset in window units: a scaled design offset,
    // or a nudge the layout gives unscaled.
    constexpr Placed movedBy(Vec2 offset) const { return Placed{{x + offset.x, y + offset.y}}; }

private:
    friend struct DesignFrame;
    constexpr explicit Placed(Vec2 point) : Vec2(point) {}
};

// Where a node stands: a point placed already.
inline Placed placedAt(const engine::Node& node) { return node.position(); }

struct DesignFrame {
    float sx = 1;
    float sy = 1;

    // The factors of the window the scenes see now.
    static DesignFrame current();

    float mean() const { return (sx + sy) / 2; }
    // The placement rule: the factor first, then the design value.
    Placed at(Vec2 design) const { return Placed{{design.x * sx, design.y * sy}}; }
    Placed at(float x, float y) const { return at(Vec2{x, y}); }
    Placed at(Placed) const = delete;
    Placed at(engine::NodePosition) const = delete;
    // A design offset (a move, or the way from the finger to a tool's tip)
    // times the factors. It is no point, and not Placed.
    Vec2 scaled(Vec2 offset) const { return {offset.x * sx, offset.y * sy}; }
};

// How a new sprite is scaled.
struct Scaling {
    enum class Kind { Mean, Axes };
    Kind kind = Kind::Mean;
    float factor = 1;

    // The mean of the factors, times `factor`.
    static constexpr Scaling mean(float factor = 1) { return {Kind::Mean, factor}; }
    // sx and sy as separate axis scales, each times `factor`.
    static constexpr Scaling axes(float factor = 1) { return {Kind::Axes, factor}; }
};

void applyScaling(engine::Node& node, Scaling scaling, const DesignFrame& frame = DesignFrame::current());

// Makes a sprite of `file`, places it at the design point and scales it, and
// adds it to `parent` at z order `z`.
engine::Sprite& addSprite(engine::Node& parent, const std::string& file, Vec2 designPoint, int z = 0,
                          Scaling scaling = Scaling::mean());
engine::Sprite& addSprite(engine::Node& parent, const std::string& file, Placed at, int z = 0,
                          Scaling scaling = Scaling::mean());
inline engine::Sprite& addSprite(engine::Node& parent, const std::string& file, engine::NodePosition at,
                                 int z = 0, Scaling scaling = Scaling::mean()) {
    return addSprite(parent, file, Placed{at}, z, scaling);
}

// The same for an empty sprite (no picture, so an empty box).
engine::Sprite& addEmptySprite(engine::Node& parent, Vec2 designPoint, int z = 0,
                               Scaling scaling = Scaling::mean());
engine::Sprite& addEmptySprite(engine::Node& parent, Placed at, int z = 0, Scaling scaling = Scaling::mean());
inline engine::Sprite& addEmptySprite(engine::Node& parent, engine::NodePosition at, int z = 0,
                                      Scaling scaling = Scaling::mean()) {
    return addEmptySprite(parent, Placed{at}, z, scaling);
}

// A particle effect of `file` at the design point, with the duration its
// description gives; set another on the effect that comes back.
engine::ParticleSystem& addEffect(engine::Node& parent, const std::string& file, Vec2 designPoint, int z = 0,
                                  Scaling scaling = Scaling::mean());
engine::ParticleSystem& addEffect(engine::Node& parent, const std::string& file, Placed at, int z = 0,
                                  Scaling scaling = Scaling::mean());
inline engine::ParticleSystem& addEffect(engine::Node& parent, const std::string& file,
                                         engine::NodePosition at, int z = 0,
                                         Scaling scaling = Scaling::mean()) {
    return addEffect(parent, file, Placed{at}, z, scaling);
}

// A progress bar of bar type over a sprite of `file`, filling from `midpoint`
// along `rate`, at 0 percent.
engine::ProgressBar& addBar(engine::Node& parent, const std::string& file, Vec2 designPoint, Vec2 midpoint,
                            Vec2 rate, int z = 0, Scaling scaling = Scaling::mean());
engine::ProgressBar& addBar(engine::Node& parent, const std::string& file, Placed at, Vec2 midpoint,
                            Vec2 rate, int z = 0, Scaling scaling = Scaling::mean());
inline engine::ProgressBar& addBar(engine::Node& parent, const std::string& file, engine::NodePosition at,
                                   Vec2 midpoint, Vec2 rate, int z = 0, Scaling scaling = Scaling::mean()) {
    return addBar(parent, file, Placed{at}, midpoint, rate, z, scaling);
}

}  // namespace common
