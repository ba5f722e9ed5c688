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
// - every move of the finger is off by a few units, at random;
// - with hints copied (`copyHints`), a drag or a rub is the hint hand's
//   gesture: see `HintCopy`.
// A try is a gesture (a finger down and up) that left the level at the step
// it began at; `TryCount` counts them per step, for the aim and for the
// exact script alike.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "support/frame_checks.h"

namespace testplay {

class LevelScript;
class TouchPlayer;

// Where a tool's working part is drawn, found from its picture alone: the
// painted pixels furthest from where the finger holds it, or, for a picture
// that lies all around the finger (a sponge, a cloth), the middle of what it
// paints. A tool held near its middle, with paint far out on both sides of
// the finger (a rake held by its handle: its teeth one way, the knob at the
// handle's end the other), has two ends a child could work with; given
// `workedAt`, where the level tests the tool (its hit marker's middle), the
// tip is the one of the two ends nearer it. The answer is still a painted
// end: a marker beside both ends is beside the tip. `finger` and the answer are in `layer`'s space;
// `placedAt` is the position the level gives the picture for this finger, in its parent's space. Nothing
// while its pixels are not known.
std::optional<engine::Vec2> drawnTip(const engine::Sprite& picture, engine::Vec2 placedAt,
                                     const engine::Node& layer, engine::Vec2 finger,
                                     std::optional<engine::Vec2> workedAt = std::nullopt);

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

// A child who does not know the step watches the hint hand and does what it
// shows. Before its first press at a step it watches one whole showing of
// the hand's fingertip, frame by frame: until the hand hides (a drag that
// starts over, a blink) or comes back to where it showed (a bob, a swing,
// a drag there and back); a drag already under way when the child looks
// is watched again from its start. Then, where the script drags or rubs:
// - the finger goes down where the fingertip showed first, when the hint
//   travels; on the thing the script takes when it only presses in place;
// - each move is the fingertip's next place, so the finger keeps to the
//   hint's way at the hint's speed, rest for rest (a rest is no move); the
//   whole gesture is off by a few units, drawn afresh each time; a showing that hid
//   ends with the finger lifted, one that came back goes round again, and
//   one cut off goes back along itself;
// - a finger down when a hint shows at a later step rests while it watches
//   that one whole (a move would put many a hand away), then copies it;
// - lifted where a drag hid, at a step that keeps the tool in hand, the
//   finger goes down again where it went down before, and copies again;
// - a showing already copied is copied again only after a look to the
//   hand: where it shows another way (the next of many things under one
//   step name), that one is watched whole and copied instead;
// - a showing begun a moment before the step's name changed (a lock that
//   clears as the hand shows) counts as the new step's.
// A child repeats what works: while the copy gets something done (the
// level comes to a step it had not reached, a bar moves, a picture that no
// action animates changes), it goes on. When three copies, or three times
// its way, pass with nothing done, or a minute with no step not reached
// before (a tool that goes back and is taken again), the hint showed less than
// the step needs: the child gives up copying, the script's own aim does the
// step, and the step is reported as short. A step at which no hand shows
// within kPatience frames is played by the script's aim and is unhinted.
class HintCopy {
public:
    explicit HintCopy(const LevelScript& script) : script_(script) {}

    // Steps (the script's `where`) at which the script's aim plays instead.
    void skip(std::set<std::string> steps) { skipped_ = std::move(steps); }

    // After every frame the player lets pass.
    void watch();
    // Before a finger goes down: true when the child may press now. At a
    // step whose hint it has not watched yet it watches first, and then
    // gives the press up (false), since what the script aimed at may have
    // moved meanwhile.
    bool readyToPress(TouchPlayer& player);
    // Where a press goes instead of the script's point, if anywhere else.
    std::optional<engine::Vec2> press();
    // After the finger went down at `at`, and its frame passed.
    void pressed(engine::Vec2 at);
    // The finger's next place for a move of the script's, or to lift;
    // nothing while the script's aim plays.
    struct Move {
        bool lift = false;
        bool rest = false;  // the finger stays as it is, unmoved, for a frame
        engine::Vec2 to;
    };
    std::optional<Move> move(engine::Vec2 finger);
    // The whole gesture's offset from the hint's way (`ChildAim::offsetCopy`):
    // a move's `to` is on the way, and the player offsets it; the finger it is
    // given is where the offset put it.
    void offsetBy(engine::Vec2 offset) { offset_ = offset; }
    void lifted();
    // Whether, with the finger up, the child presses again to do the copy
    // once more: it lifted at the end of a drag that hid and the level
    // still waits at the step it lifted at (a level that keeps the tool in
    // hand), where the script's aim would only wait for the finger.
    bool pressesAgain() const;

    // What became of a step.
    struct StepCopy {
        int copied = 0;    // times a copied drag or rub moved it on
        int pressed = 0;   // times a press where the hint pressed moved it on
        int unhinted = 0;  // times the script's aim did it with no hint shown for it
        int skipped = 0;   // times it was played by the script's aim as the test asked
        bool isShort = false;
        // Short since the hand hid once the copy had got part of the step
        // done, and did not show again: a hint that shows the first of many
        // things and not the rest.
        bool handGone = false;
        std::string shows;   // what the hint showed, once short
        std::string needed;  // what the script's aim then did, to the next step not reached before
    };
    const std::map<std::string, StepCopy>& steps() const { return steps_; }

    // Frames waited for a hand to show, watched of one showing at most, and
    // copied at most with no step not reached before.
    static constexpr int kPatience = 360;
    // Frames waited for the hand to come back once one of many things is done.
    static constexpr int kRewatchPatience = 120;
    static constexpr int kLongestShowing = 720;
    // Frames of a showing begun before the step's name changed that are
    // still taken for the new step's.
    static constexpr int kCarriedShowing = 30;
    static constexpr std::uint64_t kLongestCopy = 3600;
    // A hint whose fingertip goes no further than this from its first place
    // presses in place.
    static constexpr float kTravels = 40;

private:
    struct Showing {
        std::vector<engine::Vec2> way;  // the fingertip, a frame
        bool hides = false;             // the hand hid at its end
        bool closes = false;            // it came back to its start
        float travel() const;           // furthest from its start
        std::string describe() const;
    };
    struct Plan {
        Showing showing;
        std::string seenAt;
        std::size_t at = 0;
        int direction = 1;
        bool reaching = false;  // on the way to the showing's start
        bool moved = false;     // a copied move was made
    };
    // What the hand shows when the child looks to it again at `where`,
    // having copied `copied` there: the same way, another one, or nothing
    // before the step changed (`Gone`). No hand within kRewatchPatience
    // frames is the same way.
    enum class Look { Same, Other, Gone };
    Look lookToHand(TouchPlayer& player, const std::string& where, const Showing& copied);
    void checkWork(const engine::Node& layer, const FrameFacts& facts);
    void record(const engine::Node& layer, const FrameFacts& facts, const std::string& where);
    void stepChanged(const std::string& from);
    void giveUp(const std::string& where);
    bool copying() const;
    // Whether the exit popup is up over the level: a child answers it, and
    // copies no hint meanwhile.
    bool popupUp() const;

    const LevelScript& script_;
    std::set<std::string> skipped_;
    engine::Vec2 offset_;
    std::map<std::string, Showing> shown_;  // the last whole showing watched at each step
    std::set<std::string> copiedAgain_;     // steps whose last showing has been copied since
    std::set<std::string> noHint_;          // steps waited at with no hand shown
    std::set<std::string> handSeen_;        // steps at which the hand was seen
    // The showing being watched.
    std::string watchingAt_;
    std::vector<engine::Vec2> watching_;
    bool wentAway_ = false;
    bool fromItsStart_ = false;  // watched since the hand showed
    bool carried_ = false;       // begun at the step before, a moment before it changed
    std::uint64_t carriedAt_ = 0;
    bool handShown_ = false;  // at the frame before
    engine::Vec2 lastTip_;
    std::uint64_t lastFrame_ = 0;
    // What the child has got done.
    std::string where_;
    int furthestStep_ = -1;
    std::set<std::string> reached_;
    std::map<const engine::Node*, int> looks_;  // a picture's last settled look
    // The fewest things left at the step of many things now (`awaited`).
    std::string awaitedAt_;
    std::size_t fewestLeft_ = 0;
    std::string rewatchAt_;           // the step whose hint is watched afresh before the next press
    std::uint64_t handLastSeen_ = 0;  // the frame the hand last showed in
    std::uint64_t pressedAt_ = 0;     // the frame before the last press went down
    std::map<std::string, std::uint64_t> copyWorked_;  // when copying last got something done, a step
    std::uint64_t lastWork_ = 0;
    std::uint64_t stepSince_ = 0;
    std::uint64_t newStepSince_ = 0;  // when a step not reached before was last come to
    int gesturesSinceWork_ = 0;
    // The gesture under way and the steps its hint was shown for.
    std::optional<Plan> plan_;
    std::set<std::string> covered_;
    // Frames rested at a step to watch its hint with the finger down.
    std::map<std::string, int> restedAt_;
    // The gesture last lifted by the copy, and the step it was lifted at.
    std::optional<Plan> lifted_;
    std::string liftedAt_;
    bool copyLifts_ = false;
    // Given up until the level comes to a step not reached before.
    bool gaveUp_ = false;
    std::string shortAt_;
    std::vector<engine::Vec2> neededWay_;
    std::map<std::string, StepCopy> steps_;
};

class ChildAim {
public:
    ChildAim(const LevelScript& script, std::uint32_t seed, float jitter = 4)
        : script_(script), seed_(seed), random_(seed), jitter_(jitter) {}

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

    // From now on, drags and rubs copy the hint hand (`HintCopy`), but at
    // the steps in `skipped`.
    void copyHints(std::set<std::string> skipped = {}) {
        copy_.emplace(script_);
        copy_->skip(std::move(skipped));
    }
    HintCopy* hintCopy() { return copy_ ? &*copy_ : nullptr; }
    const HintCopy* hintCopy() const { return copy_ ? &*copy_ : nullptr; }
    // A copied gesture is off by a few units as a whole, drawn afresh for
    // each gesture, so that it keeps the hint's pace and its rests. It is
    // drawn from the seed, the step and the gestures made there before, so
    // that a step's copies do not change with what the aim did elsewhere.
    void drawCopyOffset();
    engine::Vec2 offsetCopy(engine::Vec2 p) const { return p + copyOffset_; }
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
    std::uint32_t seed_;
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
    std::optional<HintCopy> copy_;
    engine::Vec2 copyOffset_;
    std::map<std::string, std::uint32_t> copiesAt_;  // gestures copied at each step
};

}  // namespace testplay
