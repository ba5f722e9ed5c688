// The toy repair level played through by the test player with the real
// assets: with no banner, under a 90-pixel banner on a 1920 x 1080 screen,
// letting go of every tool early once, and following the drag hints.

#include "support/level_playthrough.h"
#include "support/toy_repair_script.h"

namespace {

using namespace testplay;

class ToyRepairPlaythrough : public LevelPlaythrough {};

TEST_P(ToyRepairPlaythrough, ReachesTheBetweenLevelsScreen) {
    ASSERT_NE(open<toy_repearing>(4), nullptr);
    const bool followDragHints = playCase().variant != 0;
    ToyRepairScript script({.letGoEarly = playCase().letGoEarly}, followDragHints);
    playThrough(script, 900);
}

std::vector<PlaythroughCase> alsoFollowingTheDragHints() {
    std::vector<PlaythroughCase> cases = usualPlaythroughs();
    cases.push_back({"FollowingTheDragHints", {1024, 768}, 0, false, 1});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ToyRepair, ToyRepairPlaythrough, ::testing::ValuesIn(alsoFollowingTheDragHints()),
                         playthroughName);

}  // namespace
