#include "support/hint_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_manager.h"

namespace testplay {

namespace {

using engine::Vec2;

// The longest a hand's move, shown or unseen, is watched.
constexpr int kLongestWatch = 400;  // frames
// The longest the finger rubs round the end of a hint's way.
constexpr int kLongestRub = 1500;  // moves
// A held tool's rubbing hint: one lap watched, then followed this many times.
constexpr int kHeldLapFrames = 80;
constexpr int kHeldLaps = 40;

bool running(const engine::Sprite& hand) { return hand.numberOfRunningActions() > 0; }

std::string point(Vec2 p) {
    return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")";
}

}  // namespace

HintFollower::HintFollower(LevelScript& script, HintReading reading)
    : script_(script), reading_(std::move(reading)) {}

HintFollower::State HintFollower::state() const { return {script_.stepNumber(), reading_.progress()}; }

int HintFollower::count(Gesture gesture) const {
    return int(std::count_if(followed_.begin(), followed_.end(),
                             [gesture](const Followed& f) { return f.gesture == gesture; }));
}

std::set<int> HintFollower::stepsFollowed() const {
    std::set<int> steps;
    for (const Followed& f : followed_) steps.insert(f.step);
    return steps;
}

void HintFollower::act(TouchPlayer& player) {
    const engine::Sprite* hand = reading_.hand();
    if (hand) {
        player.setLayer(*script_.layer());
        observe(*hand);
    }
    if (hand && !player.isDown() && reading_.followsHere() && !watched_.count(state())) {
        if (running(*hand)) {
            follow(player);
            return;
        }
        // The child waits a while for the hand to show.
        if (waited_[state()]++ < reading_.patience) {
            player.wait();
            return;
        }
    }
    if (hand && player.isDown() && hand->isVisible() && running(*hand) && reading_.rubsWhileHeld() &&
        !watchedWhileHeld_.count(state())) {
        followWhileHeld(player);
        return;
    }
    script_.act(player);
}

void HintFollower::observe(const engine::Sprite& hand) {
    const std::uint64_t frame = engine::SceneManager::instance().frame();
    const bool nextFrame = frame == lastObserved_ + 1;
    const bool sameFrame = frame == lastObserved_;
    lastObserved_ = frame;
    if (sameFrame) return;
    if (!running(hand) || !hand.isVisible()) {
        shownSoFar_.clear();
        seenSinceShown_ = true;
        return;
    }
    // A frame gone unseen may have been the one it showed in.
    if (!nextFrame) seenSinceShown_ = false;
    if (seenSinceShown_)
        shownSoFar_.push_back(reading_.fingertip(hand));
    else
        shownSoFar_.clear();
}

HintFollower::Way HintFollower::watch(const engine::Sprite& hand, TouchPlayer& player) {
    Way way;
    const auto visibleAndRunning = [&hand] { return hand.isVisible() && running(hand); };
    if (!shownSoFar_.empty() && visibleAndRunning()) {
        // Seen since it showed: watched on to its end.
        way.shown = shownSoFar_;
        for (int n = 0; visibleAndRunning() && n < kLongestWatch; ++n) {
            player.wait();
            if (hand.isVisible()) way.shown.push_back(reading_.fingertip(hand));
        }
    } else {
        // One whole cycle: it hides, goes back unseen, shows and goes its way.
        for (int n = 0; visibleAndRunning() && n < kLongestWatch; ++n) player.wait();
        for (int n = 0; !hand.isVisible() && running(hand) && n < kLongestWatch; ++n) {
            way.hidden.push_back(reading_.fingertip(hand));
            player.wait();
        }
        for (int n = 0; visibleAndRunning() && n < kLongestWatch; ++n) {
            way.shown.push_back(reading_.fingertip(hand));
            player.wait();
        }
    }
    shownSoFar_.clear();
    seenSinceShown_ = false;
    return way;
}

void HintFollower::glide(TouchPlayer& player, Vec2 to, const std::function<bool()>& still) {
    while (still() && !player.moveToward(to, reading_.stride)) {
    }
}

void HintFollower::astray(const std::string& what, const std::vector<Vec2>& way) {
    std::string line = script_.where() + ": " + what;
    if (!way.empty()) line += " (fingertip from " + point(way.front()) + " to " + point(way.back()) + ")";
    astray_.push_back(line);
}

void HintFollower::follow(TouchPlayer& player) {
    const int shownAt = script_.stepNumber();
    const HintRub rub = reading_.rub();
    const State shown = state();
    watched_.insert(shown);
    const Way way = watch(*reading_.hand(), player);
    // The level moved on meanwhile.
    if (way.shown.empty() || !reading_.hand() || script_.stepNumber() != shownAt) return;
    if (!reading_.followsHere()) {
        // Shown before the level was ready for it: the next time round is.
        watched_.erase(shown);
        return;
    }
    const Vec2 from = way.shown.front();
    const Vec2 to = way.shown.back();
    const bool isTap = (to - from).length() < 2;
    followed_.push_back({shownAt, isTap                  ? Gesture::Tap
                                  : rub == HintRub::None ? Gesture::Drag
                                                         : Gesture::Rub});

    if (reading_.startsOnPicture && !reading_.startsOnPicture(from))
        astray("the hint starts beside the picture of the thing to take", way.shown);
    const State before = state();
    if (!player.down(from)) {
        astray("the hint starts where no finger can touch", way.shown);
        return;
    }
    if (isTap) {
        player.up();
        if (reading_.hand() && state() == before)
            astray("tapping where the hint points does nothing", way.shown);
        return;
    }
    if (state() == before) {
        astray("the drag hint starts off the thing to take", way.shown);
        player.up();
        return;
    }

    const int working = script_.stepNumber();
    const State picked = state();
    const auto stillWorking = [&] { return reading_.hand() && script_.stepNumber() == working; };
    const auto stillCarrying = [&] { return reading_.hand() && state() == picked; };
    const auto& still = rub == HintRub::None ? std::function<bool()>(stillCarrying) : stillWorking;
    for (std::size_t k = 1; k < way.shown.size(); ++k) glide(player, way.shown[k], still);
    if (rub == HintRub::There) {
        for (int n = 0; stillWorking() && n < kLongestRub; ++n) {
            const float a = float(n) * 0.7f;
            player.move(to + Vec2{reading_.rubReach.x * std::cos(a), reading_.rubReach.y * std::sin(a)});
        }
    } else if (rub == HintRub::Along) {
        // The hand comes round again and again: back unseen, then its way.
        for (int pass = 1; pass < reading_.rubPasses && stillWorking(); ++pass) {
            if (way.hidden.empty()) glide(player, from, stillWorking);
            for (Vec2 p : way.hidden) glide(player, p, stillWorking);
            for (Vec2 p : way.shown) glide(player, p, stillWorking);
        }
    }
    if (reading_.hand()) {
        if (rub == HintRub::None && reading_.dragEndsStep) {
            if (script_.stepNumber() == working)
                astray("following the drag hint does not put it in its place", way.shown);
        } else if (state() == picked) {
            astray("following the drag hint does nothing", way.shown);
        }
    }
    if (player.isDown()) player.up();
}

void HintFollower::followWhileHeld(TouchPlayer& player) {
    const int working = script_.stepNumber();
    watchedWhileHeld_.insert(state());
    // One lap of the hand, watched with the tool held still.
    const engine::Sprite& hand = *reading_.hand();
    std::vector<Vec2> lap;
    for (int n = 0;
         n < kHeldLapFrames && hand.isVisible() && running(hand) && script_.stepNumber() == working; ++n) {
        lap.push_back(reading_.fingertip(hand));
        player.wait();
    }
    if (!reading_.hand() || script_.stepNumber() != working || lap.empty()) return;
    followed_.push_back({working, Gesture::RubWhileHeld});
    const State before = state();
    const auto stillWorking = [&] { return reading_.hand() && script_.stepNumber() == working; };
    for (int n = 0; n < kHeldLaps && stillWorking(); ++n) {
        for (Vec2 p : lap) glide(player, p, stillWorking);
    }
    if (reading_.hand() && state() == before) astray("rubbing along the hint does nothing", lap);
    player.up();
}

}  // namespace testplay
