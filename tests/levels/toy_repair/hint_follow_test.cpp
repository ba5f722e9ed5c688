// The toy repair level played by a child who copies every hint of the hand
// that shows where a tool or a part is to be taken: along the hand's way to
// where it stops, rubbing round there for a tool that wipes or washes. What
// the hints leave to do is the toy repair script's.

#include <gtest/gtest.h>

#include <set>

#include "engine/progress_bar.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/hint_follower.h"
#include "support/playthrough.h"
#include "support/toy_repair_script.h"

namespace {

using engine::Vec2;
using testplay::ToyRepairScript;
using Ball = toy_repearing::BallStage;
using Phone = toy_repearing::PhoneStage;
using Teddy = toy_repearing::TeddyStage;

// What the child has got done so far, to see whether a drag did anything.
std::vector<float> progress(const toy_repearing& l) {
    const auto& ball = l.ball();
    const auto& phone = l.phone();
    const auto& teddy = l.teddy();
    std::vector<float> p{float(ball.stage),
                         float(phone.stage),
                         float(teddy.stage),
                         l.frame().bar->percentage(),
                         float(ball.wipedDust),
                         float(ball.creamSpotsDone),
                         float(phone.wipedDust),
                         float(phone.crackedKeysOut),
                         float(phone.newKeysIn),
                         float(phone.crackedLabelsOut),
                         float(phone.stickersOn),
                         float(phone.creamedCracks),
                         float(teddy.cottonInTray),
                         float(teddy.cottonBack),
                         float(teddy.dust->opacity()),
                         float(teddy.soapFoam->opacity()),
                         float(teddy.brushFoam->opacity())};
    const auto add = [&p](const auto& sprites) {
        for (const engine::Sprite* s : sprites) p.push_back(float(s->opacity()));
    };
    add(ball.dust);
    add(phone.dust);
    return p;
}

// The toy whose close-up is open, as one number for the follower's records.
int step(const toy_repearing& l) {
    if (l.ball().stage != Ball::Repaired) return int(l.ball().stage);
    if (l.phone().stage != Phone::Repaired) return 100 + int(l.phone().stage);
    return 200 + int(l.teddy().stage);
}

// Where a tool or a part is taken from the tray or the toy, and whether it
// then rubs.
struct Pick {
    bool pick = false;
    bool rubs = false;
};

Pick pickAt(const toy_repearing& l) {
    switch (step(l)) {
        case int(Ball::TowelPick):
            return {true, true};
        case int(Ball::NeedlePick):
        case int(Ball::PumpPick):
        case int(Ball::TubPick):
        case int(Ball::MarkerPick):
        case int(Ball::KnifePick):
        case int(Ball::PatchPick):
        case int(Ball::TubePick):
            return {true, false};
        case 100 + int(Phone::TowelPick):
            return {true, true};
        case 100 + int(Phone::CrackedScreenPick):
        case 100 + int(Phone::NewScreenPick):
        case 100 + int(Phone::CrackedKeyPick):
        case 100 + int(Phone::NewKeyPick):
        case 100 + int(Phone::CrackedLabelPick):
        case 100 + int(Phone::StickerPick):
        case 100 + int(Phone::TubePick):
            return {true, false};
        case 200 + int(Teddy::ShowerPick):
        case 200 + int(Teddy::SoapPick):
        case 200 + int(Teddy::BrushPick):
        case 200 + int(Teddy::RinsePick):
            return {true, true};
        case 200 + int(Teddy::CottonOutPick):
        case 200 + int(Teddy::CottonBackPick):
        case 200 + int(Teddy::NeedlePick):
        case 200 + int(Teddy::GluePick):
        case 200 + int(Teddy::NosePick):
        case 200 + int(Teddy::RibbonPick):
            return {true, false};
        default:
            return {};
    }
}

testplay::HintedLevel toyRepairHints() {
    const auto level = [] { return ToyRepairScript::level(); };
    return {
        .hand = [level]() -> const engine::Sprite* { return level() ? level()->frame().hintHand : nullptr; },
        .fingertip = [](const engine::Sprite& hand) { return testplay::fingertipOf(hand); },
        .progress = [level] { return progress(*level()); },
        .step = [level] { return level() ? step(*level()) : -1; },
        .holding = [] { return false; },
        .waitsForHint = [level] { return level()->touchLock() == 0 && pickAt(*level()).pick; },
        // Longer than the longest wait for a drag hint once a tool can be taken, at 60 frames a second.
        .patience = 5 * 60,
        .rubsAtWayEnd = [level] { return pickAt(*level()).rubs; }};
}

// Every hint that shows where to take a tool or a part, copied exactly by a
// finger, does what it shows.
TEST(ToyRepairHints, FollowingEachDragHintDoesWhatItShows) {
    for (int banner : {0, 90}) {
        const engine::Size frame = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768};
        testplay::GameEnvironment env(
            {.framePixels = frame, .bannerPixels = banner, .assetFolder = TAVRELO_ASSET_DIR});
        LEVELNO = 4;
        ASSERT_TRUE(testplay::openLevel(4));
        toy_repearing* toys = ToyRepairScript::level();
        ASSERT_NE(toys, nullptr);
        ToyRepairScript script({});
        testplay::HintFollower follower(script, toyRepairHints());
        testplay::TouchPlayer player(*toys, {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 1200);
        for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_EQ(LEVELNO, 5);
        // Every stage at which a tool or a part is taken showed its hint.
        EXPECT_EQ(follower.stepsFollowed(),
                  (std::set<int>{1,   3,   5,   9,   13,  15,  17,  19,  101, 103, 105, 107, 110,
                                 113, 116, 119, 204, 207, 209, 211, 213, 215, 219, 222, 224, 226}))
            << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
        std::printf("[ toy repair ] banner %d: %zu hints followed in %zu stages\n", banner,
                    follower.followed().size(), follower.stepsFollowed().size());
    }
}

}  // namespace
