#pragma once

// Checks that hold at every frame of a level, whoever plays it: the script,
// the restless child or the hint follower. They watch the game after each
// step of the scene manager:
// - while a finger holds a tool, the tool's in-hand picture is shown, does
//   not fade, and stands where the level puts it for the finger (once the
//   finger has moved; before that it stays where it was taken); a held box
//   that paints nothing (a wire's end) is checked for its place alone;
// - no tool is shown twice (its rest picture, its in-hand picture, a
//   thumbnail);
// - what the step waits for (the thing to take or tap; at a step of many
//   things taken in any order, every one left) is not left hidden or off the
//   frame once it has stopped moving, and the hint hand never shows while it
//   is;
// - at a level that says so, the hint hand does not show while a tool is held.
// A level's script says what its level holds and waits for (FrameFacts).
// A failure names the level, the run, the step and the frame.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace testplay {

class LevelScript;

// The tool a finger holds now, as the level places it.
struct HeldFacts {
    std::string tool;                       // for a report
    const engine::Node* picture = nullptr;  // its in-hand picture
    engine::Vec2 at;     // the position the level gives it for the finger now, in its parent's space
    float reach = 0.5f;  // how far from there it may stand, in design units
    // False for a box that paints nothing (a wire's end, carried by a box or
    // a marker): only its place is checked.
    bool paints = true;
};

// Every picture of one tool: at most one of them is shown at a time.
struct ToolPictures {
    std::string tool;
    std::vector<const engine::Node*> pictures;
};

struct FrameFacts {
    std::optional<HeldFacts> held;
    std::vector<ToolPictures> tools;
    // What the step waits for the child to take or tap: at a step of many
    // things to take or tap in any order, every one of them still left.
    std::vector<const engine::Node*> awaited;
    const engine::Node* hintHand = nullptr;
    // The hint hand never shows while a tool is held: a hint put off by the
    // pick stays off. Set by the levels that hold to it.
    bool noHintWhileHeld = false;
    // The corner buttons (home, more, Next), for the restless child to tap.
    std::vector<const engine::Node*> buttons;

    // Awaits each of `things` that `left` holds for.
    template <class Things, class Left>
    void awaitEach(const Things& things, Left left) {
        for (std::size_t i = 0; i < std::size(things); ++i)
            if (left(*things[i], i)) awaited.push_back(things[i]);
    }
};

// Whether a node shows: it and every node above it visible, its own opacity
// above 0 and the centre of its box inside the frame.
bool shown(const engine::Node& node);
// The name of a picture (its file), or "an unnamed box".
std::string nameOf(const engine::Node& node);

class FrameChecker {
public:
    // Watches `script`'s level from now on, until destroyed; `level` and
    // `run` (a seed, a playthrough's case) name it in a failure.
    FrameChecker(const LevelScript& script, std::string level, std::string run);
    ~FrameChecker();
    FrameChecker(const FrameChecker&) = delete;
    FrameChecker& operator=(const FrameChecker&) = delete;

    // Each kind of failure once a step, with the frame it was first seen.
    const std::vector<std::string>& failures() const { return failures_; }
    // Frames checked while a tool was held, and while the step waited for something.
    int heldFrames() const { return heldFrames_; }
    int awaitedFrames() const { return awaitedFrames_; }

private:
    void check();
    void checkHeld(const FrameFacts& facts);
    void checkTools(const FrameFacts& facts);
    void checkAwaited(const FrameFacts& facts);
    void fail(const std::string& kind, const std::string& what);

    const LevelScript& script_;
    std::string level_;
    std::string run_;
    std::uint64_t startFrame_ = 0;
    int step_ = -1;
    std::string where_;
    std::vector<std::string> failures_;
    std::map<std::pair<std::string, std::string>, bool> reported_;  // (kind, where) seen
    // The held tool last frame: its picture, its place and opacity.
    const engine::Node* lastHeld_ = nullptr;
    engine::Vec2 lastHeldAt_;
    std::uint8_t lastHeldOpacity_ = 0;
    // Frames each awaited thing has not shown in a row, at this step.
    std::map<const engine::Node*, int> unseen_;
    int heldFrames_ = 0;
    int awaitedFrames_ = 0;
};

}  // namespace testplay
