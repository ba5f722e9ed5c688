// The garden played by a child who copies the hint hand: a finger goes down
// where the hand's fingertip starts, follows it frame by frame and comes up
// where it stops; a hand that bobs is a tap there, or, with a tool in hand,
// the place to take it (and a hand that swings to and fro is rubbed along).

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/progress_bar.h"
#include "support/game_environment.h"
#include "support/garden_script.h"
#include "support/playthrough.h"

namespace {

using namespace testplay;
using engine::Vec2;

constexpr int kWatchFrames = 260;  // longer than any drag hint is shown
constexpr int kStride = 25;        // a finger's travel a frame between hints

// A hint once followed in each state of the level it shows in; whatever the
// hints leave to do is the script's.
class HintFollower : public LevelScript {
public:
    void act(TouchPlayer& player) override {
        Garden_Cleaning* g = GardenScript::level();
        if (g && showing(*g) && !followed_.count(progress(*g))) {
            follow(*g, player);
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
    int hintsFollowed() const { return followedCount_; }

private:
    struct Hint {
        std::vector<Vec2> way;  // the fingertip, frame by frame, while shown
        bool drag = false;      // shown once along its way, then hidden
        Vec2 point;             // a loop's point: where it points furthest
    };

    static std::vector<float> progress(const Garden_Cleaning& g) {
        std::vector<float> p{float(g.step()), g.frame().mainBar->percentage()};
        for (const auto& spot : g.flowerSpots()) p.push_back(spot.flower->opacity());
        for (int n : g.leaves().gathered) p.push_back(float(n));
        for (const engine::ProgressBar* bar : g.furrows().bars) p.push_back(bar->percentage());
        for (int n : g.seeds().sown) p.push_back(float(n));
        return p;
    }
    using Step = Garden_Cleaning::Step;
    static bool tapped(Step s) {
        return s == Step::LidTap || s == Step::FirstRowTap || s == Step::SecondRowTap ||
               s == Step::ThirdRowTap;
    }
    static const engine::Sprite& hand(const Garden_Cleaning& g) { return *g.frame().hintHand; }
    static bool showing(const Garden_Cleaning& g) {
        return hand(g).isVisible() && hand(g).numberOfRunningActions() > 0;
    }
    // The hand points up unturned; its fingertip is left of its centre.
    static Vec2 pointing(const engine::Sprite& h) {
        const float a = h.rotation() * 3.14159265f / 180;
        return {std::sin(a), std::cos(a)};
    }
    static Vec2 fingertip(const engine::Sprite& h) {
        const float a = h.rotation() * 3.14159265f / 180;
        const Vec2 tip{-7.7f * h.scaleX(), 52.7f * h.scaleY()};
        return h.position() +
               Vec2{tip.x * std::cos(a) + tip.y * std::sin(a), -tip.x * std::sin(a) + tip.y * std::cos(a)};
    }

    // One whole showing of the hint: a drag from where it shows to where it
    // hides; a loop for as long as a drag would have taken.
    static Hint watch(const Garden_Cleaning& g, TouchPlayer& player) {
        const engine::Sprite& h = hand(g);
        Hint hint;
        bool hidden = false;
        for (int n = 0; n < kWatchFrames && h.numberOfRunningActions() > 0; ++n) {
            if (!h.isVisible()) {
                hidden = true;
            } else if (hidden) {
                // Shown again from its start: record this showing whole.
                while (h.isVisible() && h.numberOfRunningActions() > 0) {
                    hint.way.push_back(fingertip(h));
                    player.wait();
                }
                hint.drag = true;
                return hint;
            }
            if (h.isVisible()) hint.way.push_back(fingertip(h));
            player.wait();
        }
        if (hint.way.empty()) return hint;
        const Vec2 d = pointing(h);
        hint.point = hint.way.front();
        for (Vec2 p : hint.way) {
            if (p.x * d.x + p.y * d.y > hint.point.x * d.x + hint.point.y * d.y) hint.point = p;
        }
        return hint;
    }

    void follow(Garden_Cleaning& g, TouchPlayer& player) {
        followed_.insert(progress(g));
        ++followedCount_;
        const int step = int(g.step());
        const Hint hint = watch(g, player);
        // A hint that changed while watched is watched again in its new state.
        if (hint.way.empty() || int(g.step()) != step) return;
        const auto astray = [&](const std::string& what) {
            const auto at = [](Vec2 p) {
                return "(" + std::to_string(int(std::lround(p.x))) + ", " +
                       std::to_string(int(std::lround(p.y))) + ")";
            };
            astray_.push_back("step " + std::to_string(step) + ": " + what + " (fingertip from " +
                              at(hint.way.front()) + " to " + at(hint.drag ? hint.way.back() : hint.point) +
                              ")");
        };
        const std::vector<float> before = progress(g);
        if (!player.isDown()) {
            if (!player.down(hint.drag ? hint.way.front() : hint.point) || progress(g) == before) {
                astray("the hint starts off the thing to take");
                if (player.isDown()) player.up();
                return;
            }
            player.wait();
            // Picked: what the hand shows now is followed with the tool in hand.
            if (!tapped(Step(step)) && showing(g) && int(g.step()) != step) return;
            if (hint.drag) {
                for (std::size_t k = 1; k < hint.way.size(); ++k) player.move(hint.way[k]);
            }
            player.up();
            return;
        }
        // A tool in hand: to where the hint starts, then as it goes.
        const Vec2 start = hint.drag ? hint.way.front() : hint.point;
        for (int n = 0; n < 200 && int(g.step()) == step && !player.moveToward(start, kStride); ++n) {
        }
        if (hint.drag) {
            for (std::size_t k = 1; k < hint.way.size() && int(g.step()) == step; ++k)
                player.move(hint.way[k]);
        } else {
            // Copies the loop while that gets anything done.
            std::vector<float> last = progress(g);
            for (int turn = 0; turn < 40 && int(g.step()) == step; ++turn) {
                for (std::size_t k = 0; k < hint.way.size() && int(g.step()) == step; ++k)
                    player.move(hint.way[k]);
                if (progress(g) == last) break;
                last = progress(g);
            }
            if (int(g.step()) == step) player.moveToward(hint.point, kStride);
        }
        if (progress(g) == before) astray("following the hint does nothing");
        player.up();
    }

    GardenScript script_{{}};
    std::set<std::vector<float>> followed_;
    int followedCount_ = 0;
    std::vector<std::string> astray_;
};

class GardenHints : public ::testing::TestWithParam<int> {};

TEST_P(GardenHints, FollowingEachHintDoesWhatItShows) {
    const int banner = GetParam();
    GameEnvironment env({.framePixels = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768},
                         .bannerPixels = banner,
                         .assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(1));
    Garden_Cleaning* garden = GardenScript::level();
    ASSERT_NE(garden, nullptr);
    TouchPlayer player(*garden, {.bannerPixels = banner, .checkPaint = false});
    HintFollower follower;
    const PlaythroughResult result = playToEnd(follower, player, 900);
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_GT(follower.hintsFollowed(), 20);
    EXPECT_EQ(result.hintsAstray, std::vector<std::string>{});
    EXPECT_EQ(result.refusals, 0) << player.lastRefusal();
}

INSTANTIATE_TEST_SUITE_P(Garden, GardenHints, ::testing::Values(0, 90),
                         [](const auto& info) { return "Banner" + std::to_string(info.param); });

}  // namespace
