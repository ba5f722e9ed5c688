// Bread and jam played by a child who copies every drag hint and every
// rubbing hint shown with a tool in hand. What the hints leave to do is the
// bread and jam script's.

#include <gtest/gtest.h>

#include <cmath>

#include "common/hint_hand.h"
#include "engine/progress_bar.h"
#include "shell/game_state.h"
#include "support/bread_jam_script.h"
#include "support/game_environment.h"
#include "support/hint_follower.h"
#include "support/playthrough.h"

namespace {

using engine::Vec2;
using testplay::BreadJamScript;
using TableStep = Bread_Jam_View::Step;
using SandwichStep = bread_jam_view2::Step;

// The fingertip of the hand picture from its centre, before it is turned.
constexpr Vec2 kFingertip = common::kHandFingertip;
// The sandwich's steps are counted on from the table's.
constexpr int kSandwichSteps = 100;

Vec2 fingertip(const engine::Sprite& hand) {
    // Turned clockwise by its rotation; y is up.
    const float turn = hand.rotation() * 3.14159265f / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    return hand.position() +
           Vec2{kFingertip.x * c + kFingertip.y * s, -kFingertip.x * s + kFingertip.y * c} * hand.scaleX();
}

// What the child has got done so far, to see whether following did anything.
std::vector<float> progress(const bread_jam_view2& l) {
    return {float(l.step()),
            float(l.crusts().cutCounter),
            float(l.plate().butter->opacity()),
            float(l.plate().jam->opacity()),
            float(l.plate().face->opacity()),
            l.frame().bar->percentage()};
}
std::vector<float> progress(const Bread_Jam_View& l) {
    return {float(l.step()), float(l.stains().sponged->opacity()), float(l.stains().towelled->opacity()),
            l.frame().bar->percentage()};
}

// At the table, the sponge and the towel in hand rub along the hint's loop;
// at the sandwich, each knife and the sauce follow their drag hint, a
// spreading tool rubbing on where it stops.
testplay::HintedLevel breadJamHints() {
    return {.hand = []() -> const engine::Sprite* {
                if (const Bread_Jam_View* l = BreadJamScript::table()) return l->frame().hintHand;
                if (const bread_jam_view2* l = BreadJamScript::sandwich()) return l->frame().hintHand;
                return nullptr;
            },
            .fingertip = fingertip,
            .progress =
                [] {
                    if (const Bread_Jam_View* l = BreadJamScript::table()) return progress(*l);
                    return progress(*BreadJamScript::sandwich());
                },
            .step =
                [] {
                    if (const Bread_Jam_View* l = BreadJamScript::table()) return int(l->step());
                    if (const bread_jam_view2* l = BreadJamScript::sandwich())
                        return kSandwichSteps + int(l->step());
                    return -1;
                },
            .holding =
                [] {
                    const Bread_Jam_View* l = BreadJamScript::table();
                    return l && (l->step() == TableStep::SpongeInHand || l->step() == TableStep::TowelInHand);
                },
            .waitsForHint =
                [] {
                    const bread_jam_view2* l = BreadJamScript::sandwich();
                    if (!l) return false;
                    const SandwichStep s = l->step();
                    return s == SandwichStep::BreadKnifePick || s == SandwichStep::CrustKnifePick ||
                           s == SandwichStep::ButterKnifePick || s == SandwichStep::JamKnifePick ||
                           s == SandwichStep::SaucePick;
                },
            .patience = 180,
            .rubsAtWayEnd =
                [] {
                    const SandwichStep s = BreadJamScript::sandwich()->step();
                    return s != SandwichStep::BreadKnifePick && s != SandwichStep::CrustKnifePick;
                }};
}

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
        BreadJamScript script({}, banner ? 2 : 1);
        testplay::HintFollower follower(script, breadJamHints());
        testplay::TouchPlayer player(*table, {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        // The bread knife, four cuts, butter, jam and sauce; sponge and towel.
        using Kind = testplay::HintFollower::Kind;
        EXPECT_GE(follower.count(Kind::Drag, false), 8) << "banner " << banner;
        EXPECT_GE(follower.count(Kind::Rub, true), 2) << "banner " << banner;
        std::printf("[ bread_jam ] banner %d: %d drags, %d rubs with a tool in hand, %zu hints in all\n",
                    banner, follower.count(Kind::Drag, false), follower.count(Kind::Rub, true),
                    follower.followed().size());
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
    }
}

}  // namespace
