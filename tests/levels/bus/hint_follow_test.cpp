// The bus played by a child who copies every drag hint: from where the
// fingertip shows to where it stops, rubbing round there for a tool that
// rubs. What the hints leave to do is the bus script's.

#include "bus_player.h"
#include "shell/game_state.h"
#include "support/bus_script.h"
#include "support/hand_fingertip.h"
#include "support/hint_follower.h"
#include "support/playthrough.h"

namespace bus_test {
namespace {

using engine::Vec2;

// What the child has got done so far, to see whether a drag did anything.
std::vector<float> progress(const busView& l) {
    std::vector<float> p{float(l.step()),          float(l.screwIndex()),       float(l.glassIndex()),
                         float(l.wireSelection()), l.bars().work->percentage(), l.bars().fuel->percentage()};
    for (const engine::Sprite* s : l.lightBoard().weldSpots) p.push_back(s->opacity());
    for (const engine::Sprite* s : l.outside().oilDrops) p.push_back(s->opacity());
    for (const engine::Sprite* s : l.gearBox().oldPieces) p.push_back(s->opacity());
    return p;
}

// The drag hints, each followed straight from where the fingertip shows to
// where it stops, rubbing round there for a tool that rubs.
testplay::HintedLevel busHints() {
    const auto level = [] { return testplay::BusScript::level(); };
    return {.hand = [level]() -> const engine::Sprite* { return level() ? &level()->dragHand() : nullptr; },
            .fingertip = [](const engine::Sprite& hand) { return testplay::fingertipOf(hand); },
            .progress = [level] { return progress(*level()); },
            .step = [level] { return level() ? level()->step() : -1; },
            .holding = [] { return false; },
            .waitsForHint = [level] { return !level()->busy() && testplay::busGesture(*level()).pick; },
            // The hand waits hidden at its start before it shows.
            .patience = 3 * 60,
            .rubsAtWayEnd = [level] { return testplay::busGesture(*level()).rub; }};
}

// Every drag hint, copied exactly by a finger, does what it shows.
TEST_F(BusTest, FollowingEachDragHintDoesWhatItShows) {
    for (int banner : {0, 90}) {
        openLevel(banner);
        testplay::BusScript script({});
        testplay::HintFollower follower(script, busHints());
        testplay::TouchPlayer player(*level(), {.bannerPixels = banner, .checkPaint = false});
        const testplay::PlaythroughResult result = testplay::playToEnd(follower, player, 900);
        for (const std::string& failure : result.frameFailures) ADD_FAILURE() << failure;
        EXPECT_TRUE(result.finished) << "banner " << banner << ": stuck at " << result.stuckAt;
        EXPECT_GT(int(follower.followed().size()), 30) << "banner " << banner;
        EXPECT_EQ(result.hintsAstray, std::vector<std::string>{}) << "banner " << banner;
    }
}

}  // namespace
}  // namespace bus_test
