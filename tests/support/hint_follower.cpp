#include "support/hint_follower.h"

#include <algorithm>
#include <cmath>

namespace testplay {

namespace {

constexpr int kWatchFrames = 400;  // longer than any hint takes to start showing itself whole
constexpr float kTapReach = 40;    // a hand that moves less than this shows a tap
constexpr float kSamePlace = 0.5f;
constexpr float kStride = 25;  // a finger's travel a frame on its way to a hint's start
constexpr int kMostTurns = 60;
constexpr int kMostRubMoves = 1500;

std::string at(Vec2 p) {
    return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")";
}

}  // namespace

bool HintFollower::showing() const {
    const engine::Sprite* hand = level_.hand();
    return hand && hand->isVisible() && hand->numberOfRunningActions() > 0;
}

int HintFollower::count(Kind kind, bool withTool) const {
    return int(std::count_if(followed_.begin(), followed_.end(),
                             [&](const Followed& f) { return f.kind == kind && f.withTool == withTool; }));
}

bool HintFollower::toFollow(const TouchPlayer& player) const {
    if (!level_.hand() || watched_.count(level_.progress())) return false;
    if (!level_.waitsForHint) return true;
    return player.isDown() ? level_.holding() : level_.waitsForHint();
}

void HintFollower::act(TouchPlayer& player) {
    if (level_.waitsForHint && !player.isDown() && toFollow(player) && !showing() &&
        waited_[level_.progress()]++ < level_.patience) {
        // The child waits a while for the hand to show.
        player.wait();
        return;
    }
    if (showing() && toFollow(player)) {
        // The tool's work ended under the finger: it comes up before the
        // next hint is followed.
        if (player.isDown() && !level_.holding()) {
            player.up();
            return;
        }
        follow(player);
        return;
    }
    script_.act(player);
}

// One whole showing of the hand. A hand that hides and shows again is a drag
// hint, recorded from its showing to its hiding; one that comes back to
// where it was first seen without hiding goes round a loop, recorded once.
HintFollower::Hint HintFollower::watch(TouchPlayer& player) const {
    const engine::Sprite& hand = *level_.hand();
    const int step = level_.step();
    Hint hint;
    bool sweep = false;
    bool hidden = false;
    bool left = false;  // the loop has gone away from its first point
    const auto changed = [&] { return level_.step() != step || hand.numberOfRunningActions() == 0; };
    // A showing once begun is recorded to its end, however long it is.
    for (int n = 0; n < kWatchFrames || (sweep && n < 4 * kWatchFrames); ++n) {
        if (changed()) return {};
        if (!hand.isVisible()) {
            hidden = true;
            if (sweep && !hint.way.empty()) break;
        } else if (hidden && !sweep) {
            // Shown again from its start: this showing is recorded whole.
            sweep = true;
            hint.way.clear();
        }
        if (hand.isVisible()) {
            const Vec2 tip = level_.fingertip(hand);
            if (!sweep && !hint.way.empty()) {
                const float away = (tip - hint.way.front()).length();
                if (away > kSamePlace) left = true;
                if (left && away <= kSamePlace) break;
            }
            hint.way.push_back(tip);
        }
        player.wait();
    }
    if (hint.way.empty()) return hint;
    float reach = 0;
    for (Vec2 p : hint.way) reach = std::max(reach, (p - hint.way.front()).length());
    hint.kind = reach < kTapReach ? Kind::Tap : sweep ? Kind::Drag : Kind::Rub;
    // The way the finger points: from the hand's centre to its fingertip.
    Vec2 pointing = level_.fingertip(hand) - hand.position();
    pointing = pointing * (1 / std::max(pointing.length(), 1e-3f));
    hint.point = hint.way.front();
    const auto along = [&](Vec2 p) { return p.x * pointing.x + p.y * pointing.y; };
    for (Vec2 p : hint.way) {
        if (along(p) > along(hint.point)) hint.point = p;
    }
    return hint;
}

void HintFollower::follow(TouchPlayer& player) {
    const int step = level_.step();
    const std::vector<float> state = level_.progress();
    watched_.insert(state);
    const Hint hint = watch(player);
    // A hint that changed while watched is watched again in its new state.
    if (hint.way.empty() || level_.step() != step) return;
    if (level_.waitsForHint && !(player.isDown() ? level_.holding() : level_.waitsForHint())) {
        // Shown before the level took a touch: the next showing is followed.
        watched_.erase(state);
        return;
    }
    steps_.insert(step);
    followed_.push_back({step, hint.kind, player.isDown()});

    const Vec2 start = hint.kind == Kind::Tap ? hint.point : hint.way.front();
    const auto astray = [&](const std::string& what) {
        astray_.push_back("step " + std::to_string(step) + ": " + what + " (fingertip from " + at(start) +
                          " to " + at(hint.kind == Kind::Tap ? hint.point : hint.way.back()) + ")");
    };
    if (std::any_of(hint.way.begin(), hint.way.end(), [&](Vec2 p) { return !player.toWindow(p); }))
        astray("the hint shows a place no finger can touch");

    const std::vector<float> before = level_.progress();
    if (!player.isDown()) {
        const bool rubsAtWayEnd = level_.rubsAtWayEnd && level_.rubsAtWayEnd();
        if (level_.picturedAt && !level_.picturedAt(start))
            astray("the hint starts beside the picture of the thing to take");
        if (!player.down(start)) return;
        if (level_.progress() == before) {
            astray("the hint's first touch takes nothing");
            player.up();
            return;
        }
        player.wait();
        // A tool picked up: the hint it shows now is followed with it in hand.
        if (level_.holding() && showing() && level_.step() != step) return;
        if (hint.kind == Kind::Drag) {
            const int working = level_.step();
            for (std::size_t k = 1; k < hint.way.size() && level_.step() == working; ++k)
                player.move(hint.way[k]);
            if (rubsAtWayEnd) rubAround(player, hint.way.back(), working);
            // A thing carried may be put in its place as the finger comes up.
            if (player.isDown()) player.up();
            // Against the state before the pick: a tool let go with its work
            // undone goes back, and the level is as it was.
            if (level_.hand() && level_.progress() == before) astray("following the hint gets nothing done");
        }
        if (player.isDown()) player.up();
        return;
    }

    // A tool in hand: to where the hint starts, then as it shows.
    for (int n = 0; n < 400 && level_.step() == step && !player.moveToward(start, kStride); ++n) {
    }
    const std::vector<float> atStart = level_.progress();
    if (hint.kind == Kind::Drag) {
        for (std::size_t k = 1; k < hint.way.size() && level_.step() == step; ++k) player.move(hint.way[k]);
    } else {
        copyWhileWorking(player, hint.way, step);
    }
    // A tap's place is the whole of it; a drag or a rub has to work on its way.
    if (level_.progress() == (hint.kind == Kind::Tap ? before : atStart))
        astray("following the hint gets nothing done");
    if (player.isDown()) player.up();
}

void HintFollower::rubAround(TouchPlayer& player, Vec2 at, int step) {
    for (int n = 0; n < kMostRubMoves && level_.hand() && level_.step() == step; ++n) {
        const float a = float(n) * 0.7f;
        player.move(at + Vec2{level_.rubReach.x * std::cos(a), level_.rubReach.y * std::sin(a)});
    }
}

void HintFollower::copyWhileWorking(TouchPlayer& player, const std::vector<Vec2>& way, int step) {
    std::vector<float> last = level_.progress();
    for (int turn = 0; turn < kMostTurns && level_.step() == step; ++turn) {
        for (std::size_t k = 0; k < way.size() && level_.step() == step; ++k) player.move(way[k]);
        if (level_.progress() == last) break;
        last = level_.progress();
    }
}

}  // namespace testplay
