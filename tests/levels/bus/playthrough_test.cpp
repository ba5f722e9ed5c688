// The level played from its opening to the between-levels screen, by touch
// alone, with the real pictures and sounds.
#include <cmath>
#include <set>

#include "bus_player.h"
#include "shell/game_state.h"
#include "support/bus_script.h"
#include "support/playthrough.h"

namespace bus_test {
namespace {

using engine::Vec2;

// A child who copies the drag hint: it watches the hand go once from start
// to end, puts a finger down where the hand's fingertip started, drags it
// straight to where the fingertip stopped (and rubs there, for a rubbing
// tool). A drag hint is followed once in each state of the level it shows
// in; everything else, and what a hint leaves to do, is the bus script's.
class HintFollower : public testplay::LevelScript {
public:
    void act(testplay::TouchPlayer& player) override {
        busView* l = testplay::BusScript::level();
        if (l && !player.isDown() && !l->busy() && hintToFollow(*l)) {
            watchAndFollow(*l, player);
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

private:
    // What the child has got done so far, to see whether a drag did anything.
    static std::vector<float> progress(const busView& l) {
        std::vector<float> p{
            float(l.step()),          float(l.screwIndex()),       float(l.glassIndex()),
            float(l.wireSelection()), l.bars().work->percentage(), l.bars().fuel->percentage()};
        for (const engine::Sprite* s : l.lightBoard().weldSpots) p.push_back(s->opacity());
        for (const engine::Sprite* s : l.outside().oilDrops) p.push_back(s->opacity());
        for (const engine::Sprite* s : l.gearBox().oldPieces) p.push_back(s->opacity());
        return p;
    }
    static Vec2 fingertip(const engine::Sprite& hand) {
        return hand.position() + Vec2{35, -35} * hand.scale();
    }
    static bool running(const engine::Sprite& hand) { return hand.numberOfRunningActions() > 0; }

    bool hintToFollow(const busView& l) const {
        return testplay::busGesture(l).pick && running(l.dragHand()) && !followed_.count(progress(l));
    }

    void watchAndFollow(busView& l, testplay::TouchPlayer& player) {
        const int pickStep = l.step();
        const bool rub = testplay::busGesture(l).rub;
        followed_.insert(progress(l));
        // One whole cycle of the hand: it waits hidden at its start, shows,
        // moves and stops at its end, and hides.
        const engine::Sprite& hand = l.dragHand();
        while (hand.isVisible() && running(hand)) player.wait();
        Vec2 from = fingertip(hand);
        while (!hand.isVisible() && running(hand)) {
            from = fingertip(hand);
            player.wait();
        }
        Vec2 to = from;
        while (hand.isVisible() && running(hand)) {
            to = fingertip(hand);
            player.wait();
        }
        const auto astray = [&](const std::string& what) {
            const auto point = [](Vec2 p) {
                return "(" + std::to_string(int(std::lround(p.x))) + ", " +
                       std::to_string(int(std::lround(p.y))) + ")";
            };
            astray_.push_back("step " + std::to_string(pickStep) + ": " + what + " (fingertip from " +
                              point(from) + " to " + point(to) + ")");
        };
        if (!player.down(from) || l.step() == pickStep) {
            astray("the drag hint starts off the thing to take");
            player.up();
            return;
        }
        const int working = l.step();
        const std::vector<float> before = progress(l);
        while (l.step() == working && !player.moveToward(to, 25)) {
        }
        for (int n = 0; rub && l.step() == working && n < 1500; ++n) {
            const float a = float(n) * 0.7f;
            player.move(to + Vec2{40 * std::cos(a), 30 * std::sin(a)});
        }
        if (progress(l) == before) astray("following the drag hint does nothing");
        player.up();
    }

    testplay::BusScript script_{{}};
    std::set<std::vector<float>> followed_;  // once in each state of the level
    std::vector<std::string> astray_;
};

// Every drag hint, copied exactly by a finger, does what it shows.
TEST_F(BusTest, FollowingEachDragHintDoesWhatItShows) {
    for (int banner : {0, 90}) {
        openLevel(banner);
        HintFollower follower;
        testplay::TouchPlayer player(*level(), {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_GT(follower.hintsFollowed(), 30) << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
    }
}

}  // namespace
}  // namespace bus_test
