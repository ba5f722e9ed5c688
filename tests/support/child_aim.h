#pragma once

// A child's aim, beside the exact one of the level scripts. The script still
// says what to do at each step; the aim says where a child's finger lands:
// - a press on what to take or tap goes anywhere on its visible picture (a
//   point drawn at random among the pixels it paints, not the middle of its
//   box, nor only where the level's own tap area is);
// - with a tool in hand whose picture paints nothing where the level tests
//   it (its hit marker), the finger goes where the tool's drawn tip, found
//   from its picture, lands on the spot the script works, instead of where
//   the marker does;
// - a thing carried to a place shown by a picture (a drop target, the
//   marked place of a thing) is let go anywhere on that picture, at a point
//   drawn at random among its painted pixels once a gesture, with the rule
//   of presses for a box that stands for part of a larger picture;
// - every move of the finger is off by a few units, at random.
// A try is a gesture (a finger down and up) that left the level at the step
// it began at; `TryCount` counts them per step, for the aim and for the
// exact script alike.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace testplay {

class LevelScript;
class TouchPlayer;

// Where a tool's working part is drawn, found from its picture alone: the
// painted pixels furthest from where the finger holds it, or, for a picture
// that lies all around the finger (a sponge, a cloth), the middle of what it
// paints. `finger` and the answer are in `layer`'s space; `placedAt` is the
// position the level gives the picture for this finger, in its parent's
// space. Nothing while its pixels are not known.
std::optional<engine::Vec2> drawnTip(const engine::Sprite& picture, engine::Vec2 placedAt,
                                     const engine::Node& layer, engine::Vec2 finger);

// A node's box in `layer`'s space.
engine::Rect boxInLayer(const engine::Node& node, const engine::Node& layer);

// Whether `picture`, placed at `placedAt` (in its parent's space), paints
// anywhere in `box` (in `layer`'s space).
bool paintsIn(const engine::Sprite& picture, engine::Vec2 placedAt, const engine::Node& layer,
              const engine::Rect& box);

// Gestures and tries per step, in the order the steps came.
class TryCount {
public:
    struct Row {
        std::string step;
        int gestures = 0;
        int tries = 0;  // gestures that did not move the step on
    };
    void down(const std::string& where);
    void up(const std::string& where);
    // The end of a play: a finger still down at the step it went down at
    // made a try that never moved it on.
    void end(const std::string& where) { up(where); }
    const std::vector<Row>& rows() const { return rows_; }
    // The row with the most tries (null when no gesture was made).
    const Row* worst() const;

private:
    Row& row(const std::string& step);
    std::vector<Row> rows_;
    std::map<std::string, std::size_t> index_;
    std::optional<std::string> downAt_;
};

// What is in hand as the level shows it, frame by frame: the tool's picture
// (the script's word for it, or else the shown picture of a tool that kept
// its offset from the finger since the last look) and the hit marker that
// did. Told of every frame or move, with the finger where it is now.
class HandWatch {
public:
    struct InHand {
        std::string tool;
        const engine::Sprite* picture = nullptr;
        engine::Vec2 placedAt;  // where the level puts it for the finger, in its parent's space
        const engine::Node* marker = nullptr;  // the hit marker following the finger, or null
    };
    std::optional<InHand> look(const LevelScript& script, std::optional<engine::Vec2> finger);

private:
    // Whether `node` kept its offset from the finger since the last look.
    bool follows(const engine::Node& node, const engine::Node& layer, engine::Vec2 finger);

    std::optional<engine::Vec2> lastFinger_;
    std::map<const engine::Node*, engine::Vec2> last_;
    std::map<const engine::Node*, engine::Vec2> now_;
};

class ChildAim {
public:
    ChildAim(const LevelScript& script, std::uint32_t seed, float jitter = 4)
        : script_(script), random_(seed), jitter_(jitter) {}

    // A point where `painter` (the picture of `target`, among `layer`'s
    // children or below them) paints and `player` can touch, drawn at
    // random; nothing when there is none. Where the target's box stands
    // for a part of a larger picture (a room with the thing drawn in it, a
    // hose's valve, a teddy's zip: a painter more than kPartOf times the
    // box), where the part is drawn cannot be told from the picture, and
    // the press goes anywhere in the box where the picture paints.
    std::optional<engine::Vec2> pressPoint(const TouchPlayer& player, const engine::Node& layer,
                                           const engine::Node& target, const engine::Sprite& painter);
    static constexpr float kPartOf = 4;
    // Where the finger goes for a move the script aims at `goal` (layer
    // space), with the finger now at `finger`.
    engine::Vec2 steer(engine::Vec2 goal, engine::Vec2 finger);
    // A new gesture: the finger went down, and a place to let go is drawn
    // afresh.
    void fingerDown() { drop_.reset(); }

    // Where a goal the script chose on a picture (its placed point: a
    // shadow on a shelf, a socket, a bin) is let go instead: a point of that
    // picture, fixed to it while it moves, for as long as the script aims
    // at it. The goal itself when no shown picture stands there.
    engine::Vec2 dropPoint(engine::Vec2 goal, engine::Vec2 finger);

    // Drops the aim moved off the script's point, per step.
    const std::map<std::string, int>& dropsMoved() const { return dropsMoved_; }

    // How far the finger is moved, as the tool in hand stands now: from
    // where the level tests it to its drawn tip (zero with no tool in hand,
    // or where the tip is not known).
    engine::Vec2 tipShift(engine::Vec2 finger);

    // Moves the aim made with a tool in hand, and those it moved for a
    // drawn tip, per tool: how far the aim reached.
    struct ToolMoves {
        int moves = 0;
        int movedForTip = 0;
    };
    const std::map<std::string, ToolMoves>& toolMoves() const { return toolMoves_; }

private:
    const LevelScript& script_;
    std::mt19937 random_;
    float jitter_;
    HandWatch hand_;
    std::map<std::string, ToolMoves> toolMoves_;
    struct Drop {
        engine::Vec2 goal;                        // the script's point it stands for
        const engine::Sprite* picture = nullptr;  // the place's picture, or null for none
        engine::Vec2 local;                       // the point drawn, in the picture's space
    };
    std::optional<Drop> drop_;
    std::map<std::string, int> dropsMoved_;
};

}  // namespace testplay
