// The bread and jam level played through both its scenes by the test player
// with the real assets: with no banner, under a 90-pixel banner on a
// 1920 x 1080 screen, and letting go of every tool early once; each run picks
// another of the three jams.

#include "engine/scene_manager.h"
#include "support/bread_jam_script.h"
#include "support/level_playthrough.h"

namespace {

using namespace testplay;

constexpr double kTimeLimit = 600;

class BreadJamPlaythrough : public LevelPlaythrough {};

TEST_P(BreadJamPlaythrough, ReachesTheBetweenLevelsScreen) {
    const int jam = playCase().variant;
    ASSERT_NE(open<Bread_Jam_View>(5), nullptr);
    BreadJamScript script({.letGoEarly = playCase().letGoEarly}, jam);

    // The jam on the slice, read when the sandwich is done.
    std::string jamOnSlice;
    auto& manager = engine::SceneManager::instance();
    const double start = manager.time();
    while (!script.finished() && manager.time() - start < kTimeLimit) {
        script.act(player());
        if (const bread_jam_view2* sandwich = BreadJamScript::sandwich();
            sandwich && sandwich->step() == bread_jam_view2::Step::Finished) {
            jamOnSlice = sandwich->plate().jam->texture()->name();
            EXPECT_EQ(sandwich->plate().jam->opacity(), 255);
            EXPECT_EQ(sandwich->plate().butter->opacity(), 255);
            EXPECT_EQ(sandwich->plate().face->opacity(), 255);
        }
    }
    manager.stepFrame();

    EXPECT_TRUE(script.finished()) << "stuck at " << script.where();
    EXPECT_EQ(jamOnSlice, "chocolate_on_bread" + std::to_string(jam) + ".png");
    expectHandedOverCleanly(script);
}

std::vector<PlaythroughCase> withEachJam() {
    std::vector<PlaythroughCase> cases = usualPlaythroughs();
    for (std::size_t k = 0; k < cases.size(); ++k) cases[k].variant = int(k % 3) + 1;
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BreadJam, BreadJamPlaythrough, ::testing::ValuesIn(withEachJam()), playthroughName);

}  // namespace
