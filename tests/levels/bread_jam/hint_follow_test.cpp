// A child who copies the hint hand: for a drag hint it watches the hand go
// once from start to end, puts a finger down where the fingertip started,
// follows the fingertip's way to where it stopped (and rubs there, for a
// spreading tool); for a rubbing hint shown with the tool in hand it rubs
// along the fingertip's loop. Each hint is followed once in each state of the
// level it shows in; everything else is the bread and jam script's.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/progress_bar.h"
#include "shell/game_state.h"
#include "support/bread_jam_script.h"
#include "support/game_environment.h"
#include "support/playthrough.h"

namespace {

using engine::Vec2;
using testplay::BreadJamScript;
using TableStep = Bread_Jam_View::Step;
using SandwichStep = bread_jam_view2::Step;

// The fingertip of the hand picture from its centre, before it is turned.
constexpr Vec2 kFingertip{96, 10};
constexpr float kStride = 25;
constexpr int kPatience = 180;  // frames

Vec2 fingertip(const engine::Sprite& hand) {
    // Turned clockwise by its rotation; y is up.
    const float turn = hand.rotation() * 3.14159265f / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    return hand.position() +
           Vec2{kFingertip.x * c + kFingertip.y * s, -kFingertip.x * s + kFingertip.y * c} * hand.scaleX();
}

bool running(const engine::Sprite& hand) { return hand.numberOfRunningActions() > 0; }

std::string point(Vec2 p) {
    return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")";
}

class HintFollower : public testplay::LevelScript {
public:
    explicit HintFollower(int jam) : script_({}, jam) {}

    void act(testplay::TouchPlayer& player) override {
        if (bread_jam_view2* l = BreadJamScript::sandwich(); l && !player.isDown() && dragHintToFollow(*l)) {
            if (running(*l->frame().hintHand)) {
                followDrag(*l, player);
                return;
            }
            // The child waits a while for the hand to show.
            if (waited_[progress(*l)]++ < kPatience) {
                player.wait();
                return;
            }
        }
        if (Bread_Jam_View* l = BreadJamScript::table(); l && player.isDown() && rubHintToFollow(*l)) {
            followRub(*l, player);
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
    int dragsFollowed() const { return drags_; }
    int rubsFollowed() const { return rubs_; }

private:
    // What the child has got done so far, to see whether following did anything.
    static std::vector<float> progress(const bread_jam_view2& l) {
        return {float(l.step()),
                float(l.crusts().cutCounter),
                float(l.plate().butter->opacity()),
                float(l.plate().jam->opacity()),
                float(l.plate().face->opacity()),
                l.frame().bar->percentage()};
    }
    static std::vector<float> progress(const Bread_Jam_View& l) {
        return {float(l.step()), float(l.stains().sponged->opacity()), float(l.stains().towelled->opacity()),
                l.frame().bar->percentage()};
    }

    bool dragHintToFollow(const bread_jam_view2& l) const {
        const SandwichStep s = l.step();
        const bool drag = s == SandwichStep::BreadKnifePick || s == SandwichStep::CrustKnifePick ||
                          s == SandwichStep::ButterKnifePick || s == SandwichStep::JamKnifePick ||
                          s == SandwichStep::SaucePick;
        return drag && !followedDrags_.count(progress(l));
    }
    bool rubHintToFollow(const Bread_Jam_View& l) const {
        const TableStep s = l.step();
        const engine::Sprite& hand = *l.frame().hintHand;
        return (s == TableStep::SpongeInHand || s == TableStep::TowelInHand) && hand.isVisible() &&
               running(hand) && !followedRubs_.count(progress(l));
    }

    void astray(std::string what, const std::vector<Vec2>& way) {
        what = where() + ": " + what;
        if (!way.empty()) what += " (fingertip from " + point(way.front()) + " to " + point(way.back()) + ")";
        astray_.push_back(what);
    }

    void followDrag(bread_jam_view2& l, testplay::TouchPlayer& player) {
        const SandwichStep pickStep = l.step();
        const bool spread =
            pickStep != SandwichStep::BreadKnifePick && pickStep != SandwichStep::CrustKnifePick;
        followedDrags_.insert(progress(l));
        ++drags_;
        // One whole cycle of the hand: it goes back hidden to its start,
        // shows at its start, moves and stops at its end, and hides.
        const engine::Sprite& hand = *l.frame().hintHand;
        while (hand.isVisible() && running(hand)) player.wait();
        while (!hand.isVisible() && running(hand)) player.wait();
        // It shows at its start.
        const Vec2 from = fingertip(hand);
        std::vector<Vec2> way{from};
        while (hand.isVisible() && running(hand)) {
            player.wait();
            if (hand.isVisible()) way.push_back(fingertip(hand));
        }
        if (l.step() != pickStep) return;  // the level moved on meanwhile
        if (!player.down(from) || l.step() == pickStep) {
            astray("the drag hint starts off the thing to take", way);
            player.up();
            return;
        }
        const SandwichStep working = l.step();
        const std::vector<float> before = progress(l);
        for (Vec2 p : way) {
            while (l.step() == working && !player.moveToward(p, kStride)) {
            }
            if (l.step() != working) break;
        }
        for (int n = 0; spread && l.step() == working && n < 1500; ++n) {
            const float a = float(n) * 0.7f;
            player.move(way.back() + Vec2{40 * std::cos(a), 30 * std::sin(a)});
        }
        if (progress(l) == before) astray("following the drag hint does nothing", way);
        player.up();
    }

    void followRub(Bread_Jam_View& l, testplay::TouchPlayer& player) {
        const TableStep working = l.step();
        followedRubs_.insert(progress(l));
        ++rubs_;
        // One lap of the loop, watched with the tool held still.
        const engine::Sprite& hand = *l.frame().hintHand;
        std::vector<Vec2> loop;
        for (int n = 0; n < 80 && hand.isVisible() && running(hand) && l.step() == working; ++n) {
            loop.push_back(fingertip(hand));
            player.wait();
        }
        if (l.step() != working || loop.empty()) return;
        const std::vector<float> before = progress(l);
        for (int lap = 0; lap < 40 && l.step() == working; ++lap) {
            for (Vec2 p : loop) {
                while (l.step() == working && !player.moveToward(p, kStride)) {
                }
                if (l.step() != working) break;
            }
        }
        if (progress(l) == before) astray("rubbing along the hint does nothing", loop);
        player.up();
    }

    BreadJamScript script_;
    std::set<std::vector<float>> followedDrags_, followedRubs_;
    std::map<std::vector<float>, int> waited_;  // frames waited for a hint
    int drags_ = 0;
    int rubs_ = 0;
    std::vector<std::string> astray_;
};

// Every drag and rubbing hint, copied exactly by a finger, does what it shows.
TEST(BreadJamHints, FollowingEachHintDoesWhatItShows) {
    for (int banner : {0, 90}) {
        testplay::GameEnvironment env(
            {.framePixels = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768},
             .bannerPixels = banner,
             .assetFolder = TAVRELO_ASSET_DIR});
        LEVELNO = 5;
        ASSERT_TRUE(testplay::openLevel(5));
        Bread_Jam_View* table = BreadJamScript::table();
        ASSERT_NE(table, nullptr);
        HintFollower follower(banner ? 2 : 1);
        testplay::TouchPlayer player(*table, {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        // The bread knife, four cuts, butter, jam and sauce; sponge and towel.
        EXPECT_GE(follower.dragsFollowed(), 8) << "banner " << banner;
        EXPECT_GE(follower.rubsFollowed(), 2) << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
    }
}

}  // namespace
