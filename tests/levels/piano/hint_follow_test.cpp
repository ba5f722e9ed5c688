// The piano room played by a child who copies the hint hand: every drag hint
// followed with a finger along the hand's own path, every tap hint tapped
// where the hand points. What the hints leave to do is the piano script's.

#include <gtest/gtest.h>

#include <cmath>

#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/hint_follower.h"
#include "support/piano_script.h"
#include "support/playthrough.h"

namespace {

using engine::Vec2;
using Step = Piano_View::Step;
using testplay::PianoScript;
using Kind = testplay::HintFollower::Kind;

// The hand points up with its first finger, 60 units above its centre,
// turned with it.
Vec2 fingertip(const engine::Sprite& hand) {
    const float turn = hand.rotation() * 3.14159265f / 180;
    return hand.position() + Vec2{std::sin(turn), std::cos(turn)} * 60;
}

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

// What the child has got done so far, to see whether a gesture did anything.
std::vector<float> progress(const Piano_View& l) {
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

// Every hint; a rubbing tool's hint shows again with the tool in hand.
testplay::HintedLevel pianoHints() {
    return {.hand = []() -> const engine::Sprite* {
                const Piano_View* l = PianoScript::level();
                return l ? l->room().hintHand : nullptr;
            },
            .fingertip = fingertip,
            .progress = [] { return progress(*PianoScript::level()); },
            .step = [] { return PianoScript::level() ? int(PianoScript::level()->step()) : -1; },
            .holding = [] { return rubbing(PianoScript::level()->step()); },
            .waitsForHint = [] { return startsHere(PianoScript::level()->step()); }};
}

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
        PianoScript script({});
        testplay::HintFollower follower(script, pianoHints());
        testplay::TouchPlayer player(*PianoScript::level(), {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_EQ(LEVELNO, 7) << "banner " << banner;
        // Four rubbing stages and fifteen pieces to fit start from a drag
        // hint; four things to tap have a tap hint.
        EXPECT_EQ(follower.count(Kind::Drag, false), 19) << "banner " << banner;
        EXPECT_EQ(follower.count(Kind::Tap, false), 4) << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
        std::printf("[ piano ] banner %d: %d drags, %d taps followed\n", banner,
                    follower.count(Kind::Drag, false), follower.count(Kind::Tap, false));
    }
}

}  // namespace
