#include "support/frame_checks.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "shell/game_state.h"
#include "support/level_script.h"

namespace testplay {

namespace {

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

// Frames a thing the step waits for may stay out of sight (a slide in, a
// swap of pictures), and with the hint hand showing.
constexpr int kUnseenFrames = 45;
constexpr int kUnseenUnderHint = 10;

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Vec2 centre = node.boundingBox().center();
    return node.parent() ? node.parent()->toWorld(centre) : centre;
}

bool insideFrame(engine::Vec2 p) {
    const engine::Size frame = manager().windowSize();
    return p.x >= 0 && p.y >= 0 && p.x <= frame.width && p.y <= frame.height;
}

bool visibleChain(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

std::string at(engine::Vec2 p) {
    return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")";
}

}  // namespace

bool shown(const engine::Node& node) {
    return visibleChain(node) && node.opacity() > 0 && insideFrame(worldCentre(node));
}

std::string nameOf(const engine::Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->texture())
        return sprite->texture()->name();
    return "an unnamed box";
}

FrameChecker::FrameChecker(const LevelScript& script, std::string level, std::string run)
    : script_(script), level_(std::move(level)), run_(std::move(run)), startFrame_(manager().frame()) {
    manager().setStepObserver([this] { check(); });
}

FrameChecker::~FrameChecker() { manager().setStepObserver(nullptr); }

void FrameChecker::fail(const std::string& kind, const std::string& what) {
    if (!reported_.emplace(std::pair{kind, where_}, true).second) return;
    failures_.push_back(level_ + ", " + run_ + ", " + where_ + ", frame " +
                        std::to_string(manager().frame() - startFrame_) + ": " + what);
}

void FrameChecker::check() {
    engine::Node* layer = script_.layer();
    // Between scenes, and while the exit popup is up or the game is paused,
    // the level is not being played.
    if (!layer || open_check != 0 || manager().isPaused() || manager().isReplacing()) {
        lastHeld_ = nullptr;
        unseen_.clear();
        return;
    }
    const int step = script_.stepNumber();
    if (step != step_) unseen_.clear();
    step_ = step;
    where_ = script_.where();
    const engine::Touch* touch = manager().input().activeTouch();
    const std::optional<engine::Vec2> finger =
        touch ? std::optional<engine::Vec2>(layer->toLocal(touch->location)) : std::nullopt;
    const FrameFacts facts = script_.frameFacts(finger);
    checkHeld(facts);
    checkTools(facts);
    checkAwaited(facts);
}

void FrameChecker::checkHeld(const FrameFacts& facts) {
    const engine::Touch* touch = manager().input().activeTouch();
    if (!touch || !facts.held || !facts.held->picture) {
        lastHeld_ = nullptr;
        return;
    }
    ++heldFrames_;
    const HeldFacts& held = *facts.held;
    const engine::Node& picture = *held.picture;
    // Its place in its parent's space, where the level places it: a parent
    // still growing (a close-up that the level lets the child work in as it
    // opens) moves it in the world, not in the level's hands.
    const engine::Vec2 place = picture.position();
    // (Off the frame it is not: where the finger puts it, near an edge, its
    // picture may reach past it.)
    if (held.paints && (!visibleChain(picture) || picture.opacity() == 0))
        fail("held hidden", "the " + held.tool + " in hand is hidden");
    if (facts.noHintWhileHeld && facts.hintHand && shown(*facts.hintHand))
        fail("hint while held", "the hint hand shows with the " + held.tool + " in hand");
    const bool sameTool = lastHeld_ == &picture;
    if (held.paints && sameTool && picture.opacity() < lastHeldOpacity_)
        fail("held fading", "the " + held.tool + " in hand fades from " + std::to_string(lastHeldOpacity_) +
                                " to " + std::to_string(picture.opacity()));
    const bool atFinger = (picture.position() - held.at).length() <= held.reach;
    if (!atFinger && touch->location != touch->startLocation) {
        fail("held astray", "the " + held.tool + " in hand stands at " + at(picture.position()) +
                                ", the finger puts it at " + at(held.at));
    } else if (!atFinger && sameTool && (place - lastHeldAt_).length() > held.reach) {
        // Not yet moved by the finger: it stays where the finger took it.
        fail("held drifting", "the " + held.tool + " in hand moves from " + at(lastHeldAt_) + " to " +
                                  at(place) + " with the finger still");
    }
    lastHeld_ = &picture;
    lastHeldAt_ = place;
    lastHeldOpacity_ = picture.opacity();
}

void FrameChecker::checkTools(const FrameFacts& facts) {
    for (const ToolPictures& tool : facts.tools) {
        int showing = 0;
        std::string pictures;
        for (const engine::Node* picture : tool.pictures) {
            if (!picture || !shown(*picture)) continue;
            ++showing;
            pictures +=
                (pictures.empty() ? "" : " and ") + nameOf(*picture) + " at " + at(worldCentre(*picture));
        }
        if (showing > 1)
            fail("twice " + tool.tool,
                 "the " + tool.tool + " is shown " + std::to_string(showing) + " times: " + pictures);
    }
}

void FrameChecker::checkAwaited(const FrameFacts& facts) {
    const bool hint = facts.hintHand && shown(*facts.hintHand);
    // The count is of frames in a row: a thing not waited for this frame (a
    // finger is down, the level is busy) starts again from nothing.
    std::erase_if(unseen_, [&](const auto& entry) {
        return std::find(facts.awaited.begin(), facts.awaited.end(), entry.first) == facts.awaited.end();
    });
    for (const engine::Node* thing : facts.awaited) {
        if (!thing) continue;
        ++awaitedFrames_;
        // A thing on its way (sliding in, fading in) is not counted.
        if (shown(*thing) || thing->numberOfRunningActions() > 0) {
            unseen_[thing] = 0;
            continue;
        }
        const int frames = ++unseen_[thing];
        const std::string how = !visibleChain(*thing)   ? "hidden"
                                : thing->opacity() == 0 ? "clear"
                                                        : "off the frame, at " + at(worldCentre(*thing));
        if (hint && frames > kUnseenUnderHint)
            fail("hint at unseen",
                 "the hint hand shows while " + nameOf(*thing) + ", which the step waits for, is " + how);
        if (frames > kUnseenFrames)
            fail("awaited unseen", nameOf(*thing) + ", which the step waits for, is " + how + " for " +
                                       std::to_string(frames) + " frames");
    }
}

}  // namespace testplay
