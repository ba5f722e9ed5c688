// A child who copies the drag hint: it watches the hand go once from start to
// end, puts a finger down where the hand's fingertip started, drags it along
// the hand's path to where the fingertip stopped (and rubs there, for a
// rubbing tool, as the hand repeats). A drag hint is followed once in each
// state of the level it shows in; everything else, and what a hint leaves to
// do, is the bathroom script's.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "shell/game_state.h"
#include "support/bathroom_script.h"
#include "support/game_environment.h"
#include "support/playthrough.h"

namespace {

using engine::Vec2;
using testplay::BathroomScript;

class HintFollower : public testplay::LevelScript {
public:
    void act(testplay::TouchPlayer& player) override {
        bath_room_cleaning* l = BathroomScript::level();
        if (l) player.setLayer(*l);
        if (l && !player.isDown() && !l->locked() && waitsForHint(*l)) {
            if (running(l->hand())) {
                watchAndFollow(*l, player);
            } else {
                ++waited_[progress(*l)];
                player.wait();
            }
            return;
        }
        script_.act(player);
    }
    bool finished() const override { return script_.finished(); }
    std::string where() const override { return script_.where(); }
    std::string chore() const override { return script_.chore(); }
    int stepNumber() const override { return script_.stepNumber(); }
    engine::Node* layer() const override { return script_.layer(); }
    const std::vector<std::string>& hintsAstray() const override { return astray_; }
    int hintsFollowed() const { return int(followed_.size()); }
    const std::set<int>& stepsFollowed() const { return steps_; }

private:
    // What the child has got done so far, to see whether a drag did anything.
    static std::vector<float> progress(const bath_room_cleaning& l) {
        std::vector<float> p{
            float(testplay::bathroomStep(l)), float(l.shelf().placedCount),  float(l.tub().liquidCount),
            float(l.tub().brushCount),        float(l.tub().crackCount),     float(l.basin().liquidCount),
            float(l.basin().brushCount),      float(l.filter().spongeCount), float(l.filter().cottonCount),
            float(l.floor().sweptCount),      float(l.floor().liquidCount),  float(l.floor().moppedCount)};
        const auto add = [&p](const auto& sprites) {
            for (const engine::Sprite* s : sprites) p.push_back(float(s->opacity()));
        };
        add(l.shelf().floorThings);
        add(l.tub().dirt);
        add(l.tub().liquid);
        add(l.basin().stains);
        add(l.basin().liquid);
        add(l.filter().dirts);
        add(l.filter().holes);
        add(l.floor().puddles);
        add(l.floor().liquid);
        for (const engine::Sprite* s : l.tub().strips) p.push_back(s->scale());
        return p;
    }
    // The hand is turned to point right: its fingertip lies right of its centre.
    static Vec2 fingertip(const engine::Sprite& hand) {
        return hand.position() + Vec2{47, 7} * hand.scaleX();
    }
    static bool running(const engine::Sprite& hand) { return hand.numberOfRunningActions() > 0; }

    // At a stage where a tool is to be taken, the child waits a while for
    // the drag hint, once in each state; a hint that shows is followed.
    bool waitsForHint(const bath_room_cleaning& l) const {
        const testplay::BathroomGesture g = testplay::bathroomGesture(l);
        if (!g.pick || g.tap) return false;
        const std::vector<float> p = progress(l);
        if (followed_.count(p)) return false;
        const auto w = waited_.find(p);
        return running(l.hand()) || w == waited_.end() || w->second < kHintWaitFrames;
    }

    void watchAndFollow(bath_room_cleaning& l, testplay::TouchPlayer& player) {
        const int pickStep = testplay::bathroomStep(l);
        const bool rub = testplay::bathroomGesture(l).rub;
        followed_.insert(progress(l));
        // One whole cycle of the hand: it shows at its start, moves and stops
        // at its end, hides, and goes back hidden.
        const engine::Sprite& hand = l.hand();
        while (hand.isVisible() && running(hand)) player.wait();
        Vec2 from = fingertip(hand);
        while (!hand.isVisible() && running(hand)) {
            from = fingertip(hand);
            player.wait();
        }
        std::vector<Vec2> path;
        while (hand.isVisible() && running(hand)) {
            path.push_back(fingertip(hand));
            player.wait();
        }
        if (path.empty() || testplay::bathroomStep(l) != pickStep) return;  // the level moved on meanwhile
        const Vec2 to = path.back();
        const auto astray = [&](const std::string& what) {
            const auto point = [](Vec2 p) {
                return "(" + std::to_string(int(std::lround(p.x))) + ", " +
                       std::to_string(int(std::lround(p.y))) + ")";
            };
            astray_.push_back(script_.where() + ": " + what + " (fingertip from " + point(from) + " to " +
                              point(to) + ")");
        };
        steps_.insert(pickStep);
        if (!player.down(from) || testplay::bathroomStep(l) == pickStep) {
            astray("the drag hint starts off the thing to take");
            player.up();
            return;
        }
        const int working = testplay::bathroomStep(l);
        const std::vector<float> before = progress(l);
        const auto still = [&] {
            return BathroomScript::level() == &l && testplay::bathroomStep(l) == working;
        };
        for (const Vec2& p : path) {
            while (still() && !player.moveToward(p, 25)) {
            }
        }
        // A rubbing tool rubs where the hand stops, each time the hand would.
        for (int n = 0; rub && still() && n < 1500; ++n) {
            const float a = float(n) * 0.7f;
            player.move(to + Vec2{30 * std::cos(a), 20 * std::sin(a)});
        }
        if (BathroomScript::level() == &l && progress(l) == before)
            astray("following the drag hint does nothing");
        player.up();
    }

    // Longer than the longest wait before a drag hint shows, at 60 frames a second.
    static constexpr int kHintWaitFrames = 9 * 60;

    BathroomScript script_{{}};
    std::map<std::vector<float>, int> waited_;
    std::set<std::vector<float>> followed_;  // once in each state of the level
    std::set<int> steps_;
    std::vector<std::string> astray_;
};

// Every drag hint, copied exactly by a finger, does what it shows.
TEST(BathroomHints, FollowingEachDragHintDoesWhatItShows) {
    for (int banner : {0, 90}) {
        const engine::Size frame = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768};
        testplay::GameEnvironment env({.framePixels = frame,
                                       .bannerPixels = banner,
                                       .iconAdLoaded = true,
                                       .assetFolder = TAVRELO_ASSET_DIR});
        LEVELNO = 7;
        ASSERT_TRUE(testplay::openLevel(7));
        bath_room_cleaning* bathroom = BathroomScript::level();
        ASSERT_NE(bathroom, nullptr);
        HintFollower follower;
        testplay::TouchPlayer player(*bathroom, {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_EQ(LEVELNO, 8);
        // Each of the fourteen drag hints was followed at least once.
        EXPECT_EQ(follower.stepsFollowed().size(), 14u) << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
        std::printf("[ bathroom ] banner %d: %d drag hints followed in %zu stages\n", banner,
                    follower.hintsFollowed(), follower.stepsFollowed().size());
    }
}

}  // namespace
