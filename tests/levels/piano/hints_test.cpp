// The piano room played by a child who copies the hint hand: every drag hint
// followed with a finger along the hand's own path, every tap hint tapped
// where the hand points. What the hints leave to do is the piano script's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/piano_script.h"
#include "support/playthrough.h"

namespace {

using engine::Vec2;
using Step = Piano_View::Step;
using testplay::PianoScript;

// The hand points up with its first finger, 60 units above its centre,
// turned with it.
Vec2 fingertip(const engine::Sprite& hand) {
    const float turn = hand.rotation() * 3.14159265f / 180;
    return hand.position() + Vec2{std::sin(turn), std::cos(turn)} * 60;
}

bool running(const engine::Sprite& hand) { return hand.numberOfRunningActions() > 0; }

// The steps at which a finger coming down starts something.
bool startsHere(Step s) {
    switch (s) {
        case Step::BroomPick:
        case Step::BlowerPick:
        case Step::TowelPick:
        case Step::KeyboardTap:
        case Step::KeyboardBlowerPick:
        case Step::SocketTaps:
        case Step::KeySet1Pick:
        case Step::KeySet2Pick:
        case Step::KeySet3Pick:
        case Step::KeySet4Pick:
        case Step::KeySet5Pick:
        case Step::CoverTap:
        case Step::CoverPiece1Pick:
        case Step::CoverPiece2Pick:
        case Step::CoverPiece3Pick:
        case Step::CoverPiece4Pick:
        case Step::StringBoxTap:
        case Step::Bolt1WrenchPick:
        case Step::Bolt2WrenchPick:
        case Step::Bolt3WrenchPick:
        case Step::String1Pick:
        case Step::String2Pick:
        case Step::String3Pick:
            return true;
        default:
            return false;
    }
}

bool rubbing(Step s) {
    return s == Step::Sweeping || s == Step::BlowingLid || s == Step::Wiping || s == Step::BlowingKeys;
}

class HintFollower : public testplay::LevelScript {
public:
    void act(testplay::TouchPlayer& player) override {
        Piano_View* l = PianoScript::level();
        if (l) observe(*l->room().hintHand);
        if (l && !player.isDown() && startsHere(l->step()) && running(*l->room().hintHand) &&
            !followed_.count(progress(*l))) {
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
    int dragsFollowed() const { return drags_; }
    int tapsFollowed() const { return taps_; }
    int rubsFollowed() const { return rubs_; }

private:
    // What the child has got done so far, to see whether a gesture did anything.
    static std::vector<float> progress(const Piano_View& l) {
        std::vector<float> p{float(l.step()), l.floor().bar->percentage(), l.lid().bar->percentage(),
                             l.stains().bar->percentage(), l.keyboard().bar->percentage()};
        const auto spots = [&p](const auto& dirt) {
            for (const engine::Sprite* s : dirt.spots) p.push_back(s->opacity());
        };
        spots(l.floor());
        spots(l.lid());
        spots(l.stains());
        spots(l.keyboard());
        for (int flag : l.keyboard().cableFlags) p.push_back(float(flag));
        return p;
    }

    static std::string point(Vec2 p) {
        return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) +
               ")";
    }

    // One whole cycle of the hand: the way it goes unseen (back to its
    // start), then the way it goes shown. A way shown since its first frame
    // is watched to its end, so the first time round is followed too.
    struct Cycle {
        std::vector<Vec2> hidden;
        std::vector<Vec2> shown;
    };
    void observe(const engine::Sprite& hand) {
        if (!running(hand)) {
            shownSoFar_.clear();
            return;
        }
        if (!hand.isVisible())
            shownSoFar_.clear();
        else
            shownSoFar_.push_back(fingertip(hand));
    }
    Cycle watch(const engine::Sprite& hand, testplay::TouchPlayer& player) {
        Cycle c;
        if (!shownSoFar_.empty()) {
            c.shown = shownSoFar_;
            for (int n = 0; hand.isVisible() && running(hand) && n < 400; ++n) {
                player.wait();
                if (hand.isVisible()) c.shown.push_back(fingertip(hand));
            }
            shownSoFar_.clear();
            return c;
        }
        for (int n = 0; hand.isVisible() && running(hand) && n < 400; ++n) player.wait();
        for (int n = 0; !hand.isVisible() && running(hand) && n < 400; ++n) {
            c.hidden.push_back(fingertip(hand));
            player.wait();
        }
        for (int n = 0; hand.isVisible() && running(hand) && n < 400; ++n) {
            c.shown.push_back(fingertip(hand));
            player.wait();
        }
        return c;
    }

    void watchAndFollow(Piano_View& l, testplay::TouchPlayer& player) {
        const int pickStep = int(l.step());
        followed_.insert(progress(l));
        const Cycle cycle = watch(*l.room().hintHand, player);
        if (cycle.shown.empty()) return;
        const Vec2 from = cycle.shown.front();
        const Vec2 to = cycle.shown.back();
        const auto astray = [&](const std::string& what) {
            astray_.push_back("step " + std::to_string(pickStep) + ": " + what + " (fingertip from " +
                              point(from) + " to " + point(to) + ")");
        };
        const bool isTap = (to - from).length() < 2;
        if (int(l.step()) != pickStep) return;  // moved on while watching
        const std::vector<float> before = progress(l);
        if (!player.down(from)) {
            astray("the hint points where no finger can go");
            return;
        }
        if (isTap) {
            player.up();
            ++taps_;
            if (progress(l) == before && int(l.step()) == pickStep)
                astray("tapping where the hint points does nothing");
            return;
        }
        if (int(l.step()) == pickStep) {
            astray("the drag hint starts off the thing to take");
            player.up();
            return;
        }
        const int working = int(l.step());
        const std::vector<float> picked = progress(l);
        for (std::size_t i = 1; i < cycle.shown.size() && int(l.step()) == working; ++i)
            player.move(cycle.shown[i]);
        if (rubbing(Step(working))) {
            // The hint comes round again and again: the finger goes with it.
            std::vector<Vec2> back = cycle.hidden;
            if (back.empty()) back.push_back(cycle.shown.front());
            for (int round = 0; round < 12 && int(l.step()) == working; ++round) {
                for (Vec2 p : back) player.move(p);
                for (Vec2 p : cycle.shown) player.move(p);
            }
            ++rubs_;
            if (progress(l) == picked) astray("rubbing along the hint's way cleans nothing");
        } else {
            ++drags_;
            if (int(l.step()) == working) astray("following the drag hint does not put it in its place");
        }
        player.up();
    }

    PianoScript script_{{}};
    std::vector<Vec2> shownSoFar_;           // the hand's way while it shows, until now
    std::set<std::vector<float>> followed_;  // once in each state of the level
    std::vector<std::string> astray_;
    int drags_ = 0;
    int taps_ = 0;
    int rubs_ = 0;
};

// Every hint, copied exactly by a finger, does what it shows, and the room
// still gets finished.
TEST(PianoHints, FollowingEachHintDoesWhatItShows) {
    for (int banner : {0, 90}) {
        const engine::Size frame = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768};
        testplay::GameEnvironment env(
            {.framePixels = frame, .bannerPixels = banner, .assetFolder = TAVRELO_ASSET_DIR});
        LEVELNO = 6;
        ASSERT_TRUE(testplay::openLevel(6));
        ASSERT_NE(PianoScript::level(), nullptr);
        HintFollower follower;
        testplay::TouchPlayer player(*PianoScript::level(), {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_EQ(LEVELNO, 7) << "banner " << banner;
        // Four rubbing stages and fifteen pieces to fit start from a drag
        // hint; four things to tap have a tap hint.
        EXPECT_EQ(follower.rubsFollowed(), 4) << "banner " << banner;
        EXPECT_EQ(follower.dragsFollowed(), 15) << "banner " << banner;
        EXPECT_EQ(follower.tapsFollowed(), 4) << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
        std::printf("[ piano ] banner %d: %d drags, %d rubs, %d taps followed\n", banner,
                    follower.dragsFollowed(), follower.rubsFollowed(), follower.tapsFollowed());
    }
}

}  // namespace
