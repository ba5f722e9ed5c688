// The bathroom played by a child who copies every drag hint: along the hand's
// way to where it stops, rubbing round there for a tool that scrubs. What the
// hints leave to do is the bathroom script's.

#include <gtest/gtest.h>

#include "shell/game_state.h"
#include "support/bathroom_script.h"
#include "support/game_environment.h"
#include "support/hint_follower.h"
#include "support/playthrough.h"

namespace {

using engine::Vec2;
using testplay::BathroomScript;

// What the child has got done so far, to see whether a drag did anything.
std::vector<float> progress(const bath_room_cleaning& l) {
    // The stages one by one: in one number they would be too large for a float.
    std::vector<float> p{
        float(l.shelfStage()),         float(l.tubStage()),         float(l.basinStage()),
        float(l.faucetStage()),        float(l.floorStage()),       float(l.shelf().placedCount),
        float(l.tub().liquidCount),    float(l.tub().brushCount),   float(l.tub().crackCount),
        float(l.basin().liquidCount),  float(l.basin().brushCount), float(l.filter().spongeCount),
        float(l.filter().cottonCount), float(l.floor().sweptCount), float(l.floor().liquidCount),
        float(l.floor().moppedCount)};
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

// The drag hints: at a stage where a tool is to be taken, the child waits a
// while for the hint, once in each state; one that shows is followed.
testplay::HintedLevel bathroomHints() {
    const auto level = [] { return BathroomScript::level(); };
    return {.hand = [level]() -> const engine::Sprite* { return level() ? &level()->hand() : nullptr; },
            // The hand is turned to point right: its fingertip lies right of its centre.
            .fingertip =
                [](const engine::Sprite& hand) {
                    return hand.position() + Vec2{47, 7} * hand.scaleX();
                },
            .progress = [level] { return progress(*level()); },
            .step = [level] { return level() ? testplay::bathroomStep(*level()) : -1; },
            .holding = [] { return false; },
            .waitsForHint =
                [level] {
                    const testplay::BathroomGesture g = testplay::bathroomGesture(*level());
                    return !level()->locked() && g.pick && !g.tap;
                },
            // Longer than the longest wait before a drag hint shows, at 60 frames a second.
            .patience = 9 * 60,
            .rubsAtWayEnd = [level] { return testplay::bathroomGesture(*level()).rub; },
            .rubReach = {30, 20}};
}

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
        BathroomScript script({});
        testplay::HintFollower follower(script, bathroomHints());
        testplay::TouchPlayer player(*bathroom, {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_EQ(LEVELNO, 8);
        // Each of the fourteen drag hints was followed at least once.
        EXPECT_EQ(follower.stepsFollowed().size(), 14u) << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
        std::printf("[ bathroom ] banner %d: %zu drag hints followed in %zu stages\n", banner,
                    follower.followed().size(), follower.stepsFollowed().size());
    }
}

}  // namespace
