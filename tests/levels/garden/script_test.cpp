// The garden's script, pinned: the figures of every step that rubs, counts,
// fills, taps or waits, worked out by hand from the script's own numbers;
// the order in which its chores open; and the cues it plays, in order and
// on time, from the saw's arrival to the Next button.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/scene_manager.h"
#include "garden_steps.h"
#include "shell/game_state.h"
#include "support/cue_log.h"
#include "support/game_environment.h"
#include "support/garden_script.h"

namespace {

using namespace testplay;
using Step = Garden_Cleaning::Step;

bool waitsForTouch(int step) {
    switch (Step(step)) {
        case Step::SawPick:
        case Step::PullerPick:
        case Step::FirstLoadPick:
        case Step::SecondLoadPick:
        case Step::ThirdLoadPick:
        case Step::SmoothingPick:
        case Step::DigPick:
        case Step::LidTap:
        case Step::FlowerPick:
        case Step::RefillPick:
        case Step::RakePick:
        case Step::FirstFurrowPick:
        case Step::SecondFurrowPick:
        case Step::ThirdFurrowPick:
        case Step::SeedBoxPick:
        case Step::FirstPipePick:
        case Step::SecondPipePick:
        case Step::ThirdPipePick:
        case Step::FirstRowTap:
        case Step::SecondRowTap:
        case Step::ThirdRowTap:
        case Step::Finished:
            return true;
        default:
            return false;
    }
}

// --- the figures -------------------------------------------------------------

// The garden played by the script up to a step, with a finger of our own.
class GardenFigures : public ::testing::Test {
protected:
    GardenFigures() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        LEVELNO = 1;
        openLevel(1);
        garden_ = GardenScript::level();
        player_ = std::make_unique<TouchPlayer>(*garden_, TouchPlayer::Options{});
    }

    // The script plays on until the level is at `step`; a level that never
    // gets there fails, it does not hang.
    void playUntil(Step step) {
        engine::SceneManager& scenes = engine::SceneManager::instance();
        const double limit = scenes.time() + 400;
        while (garden_->step() != step && scenes.time() < limit) script_.act(*player_);
        if (player_->isDown() && garden_->step() == step) player_->up();
        ASSERT_EQ(int(garden_->step()), int(step)) << "the level never reached this step";
    }

    GameEnvironment env_;
    Garden_Cleaning* garden_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    GardenScript script_{ScriptOptions{}};
};

// One worked step: where its tool is taken, where the finger takes it for
// the n-th time, what the work counts up and what its numbers come to. A
// move is effective when it counts something up.
struct Work {
    const char* what;
    Step pick;  // the tool is taken here (the script plays up to it)
    Step work;  // and worked here
    Step done;  // the step the completing move leads to
    std::function<const engine::Sprite&(const Garden_Cleaning&)> tool;
    std::function<Vec2(const Garden_Cleaning&, int n)> finger;
    std::function<double(const Garden_Cleaning&)> figure;
    int effective;    // effective moves from the pick to the completion
    double oneShort;  // the figure after one effective move fewer
    double atTheEnd;  // the figure right after the completing move
    double tolerance;
    // A figure on the way: after `at` effective moves it is `value`.
    int at = 0;
    double value = 0;
    // What else holds after each effective move; with it, `effective` counts
    // the things done rather than the moves (a move may do two).
    std::function<void(const Garden_Cleaning&)> each = {};
    // What holds after every effective move but the completing one.
    std::function<void(const Garden_Cleaning&)> during = {};
};

double mainBar(const Garden_Cleaning& g) { return g.frame().mainBar->percentage(); }

template <class Spots>
int marked(const Spots& spots, std::uint8_t mark) {
    return int(std::count_if(spots.begin(), spots.end(),
                             [mark](const auto& spot) { return spot.flower->opacity() == mark; }));
}

template <class Spots, class Pred>
const Garden_Cleaning::FlowerSpot* firstSpot(const Spots& spots, Pred pred) {
    for (const auto& spot : spots) {
        if (pred(spot)) return &spot;
    }
    return nullptr;
}

// The share's box is the probe at 0.4 times the mean scale: 92 x 0.4 = 36.8 wide.
void shareBox(const Garden_Cleaning& g) {
    EXPECT_NEAR(g.frame().probe->boundingBox().size.width, 36.8f, 1e-3f);
}

Vec2 nextFurrowFinger(const Garden_Cleaning& g) {
    // The share is 140 left of and 96 below the finger; the finger stays at
    // or past the target and inside the frame.
    const Vec2 target = g.furrows().target;
    return {std::min(target.x + 120, 1015.0f), target.y + 106};
}

double seedsSown(const Garden_Cleaning& g) {
    return double(std::count(g.seeds().sown.begin(), g.seeds().sown.end(), 1));
}

// Where the finger takes the seed box so that its spout sows one seed, and
// no other with it, where there is such a seed.
Vec2 oneSeedAtATime(const Garden_Cleaning& g, int) {
    const auto& seeds = g.seeds();
    const engine::Size probe = g.frame().probe->contentSize();
    std::optional<std::size_t> first;
    for (std::size_t k = 0; k < seeds.seeds.size(); ++k) {
        if (seeds.sown[k]) continue;
        if (!first) first = k;
        const Vec2 at = seeds.seeds[k]->position();
        const engine::Rect spout{{at.x - probe.width / 2, at.y - probe.height * 0.7f},
                                 {probe.width, probe.height * 1.4f}};
        bool alone = true;
        for (std::size_t other = 0; other < seeds.seeds.size(); ++other) {
            if (other != k && !seeds.sown[other] && spout.intersectsRect(seeds.seeds[other]->boundingBox()))
                alone = false;
        }
        if (alone) return at + Vec2{50, 115};
    }
    return first ? seeds.seeds[*first]->position() + Vec2{50, 115} : Vec2{600, 600};
}

const std::array kWork{
    // working: the cut finishes at 80 percent, 0.4 percent a move on the
    // line: 80 / 0.4 = 200 moves; 199 moves leave 199 x 0.4 = 79.6. From 80
    // the bar runs on to 100 in 2 s, a sixtieth of it (0.17) in the frame of
    // the completing move.
    Work{"the saw along the dotted line", Step::SawPick, Step::Sawing, Step::TreeFalling,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.tree().saw; },
         [](const Garden_Cleaning&, int n) {
             return Vec2{n % 2 ? 470.0f : 420.0f, 352};
         },
         mainBar, 200, 79.6, 80.17, 0.01},
    // working: 0.2 percent a rub until the bar is at 99 or more. 495 rubs
    // make 99 in decimals, but added to a float 0.2 at a time they stay a
    // hair below it, so the 496th rub completes it at 99.2; halfway, the
    // 245th rub is the first at 49 or more.
    Work{"the shovel smoothing the sand",
         Step::SmoothingPick,
         Step::Smoothing,
         Step::SmoothingDone,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return g.shovel(); },
         [](const Garden_Cleaning&, int n) {
             return Vec2{n % 2 ? 300.0f : 420.0f, 140};
         },
         mainBar,
         496,
         99.0,
         99.2,
         0.01,
         0,
         0,
         {},
         [](const Garden_Cleaning& g) {
             // The third load's sand until the bar is at 49, the half-smoothed
             // sand from then on.
             EXPECT_EQ(g.sand().sandLayer->texture()->name(),
                       mainBar(g) < 49 ? "hole_add_sand_03.png" : "sand_tool_01.png")
                 << "at " << mainBar(g) << " percent";
         }},
    // working: five flowers, one dug by each hit; the fifth ends the digging.
    Work{"the shovel digging the flowers", Step::DigPick, Step::Digging, Step::BinArrives,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return g.shovel(); },
         [](const Garden_Cleaning& g, int) {
             const auto* fresh = firstSpot(g.flowerSpots(), [](const auto& spot) {
                 return spot.flower->opacity() == Garden_Cleaning::kFresh;
             });
             return fresh ? fresh->flower->position() - Vec2{1, 1} : Vec2{600, 600};
         },
         [](const Garden_Cleaning& g) { return double(marked(g.flowerSpots(), Garden_Cleaning::kDug)); }, 5,
         4, 5, 0},
    // working: five dug flowers, each carried into the bin on its own.
    Work{"the flowers into the bin", Step::FlowerPick, Step::FlowerCarry, Step::RefillShovelArrives,
         [](const Garden_Cleaning& g) -> const engine::Sprite& {
             return *firstSpot(g.flowerSpots(), [](const auto& spot) {
                         return spot.flower->opacity() == Garden_Cleaning::kDug;
                     })->flower;
         },
         [](const Garden_Cleaning& g, int) { return g.bin().body->boundingBox().center(); },
         [](const Garden_Cleaning& g) { return double(marked(g.flowerSpots(), Garden_Cleaning::kInBin)); }, 5,
         4, 5, 0},
    // working: five holes, each refilled from its own sand pile.
    Work{"the shovel refilling the holes", Step::RefillPick, Step::Refilling, Step::RakeArrives,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return g.shovel(); },
         [](const Garden_Cleaning& g, int) {
             const auto* open = firstSpot(g.flowerSpots(), [](const auto& spot) {
                 return spot.flower->opacity() == Garden_Cleaning::kInBin;
             });
             return open ? open->sandPile->boundingBox().center() : Vec2{600, 600};
         },
         [](const Garden_Cleaning& g) { return double(marked(g.flowerSpots(), Garden_Cleaning::kRefilled)); },
         5, 4, 5, 0},
    // working: ten leaves; the rake's teeth are 26 left of and 140 below
    // the finger, so the finger goes 26 right of and 140 above each leaf.
    Work{"the rake over the leaves",
         Step::RakePick,
         Step::Raking,
         Step::RakingDone,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.leaves().basket; },
         [](const Garden_Cleaning& g, int) {
             const auto& leaves = g.leaves();
             for (std::size_t k = 0; k < leaves.onGround.size(); ++k) {
                 if (!leaves.gathered[k]) return leaves.onGround[k]->position() + Vec2{26, 140};
             }
             return Vec2{600, 600};
         },
         [](const Garden_Cleaning& g) {
             return double(std::count(g.leaves().gathered.begin(), g.leaves().gathered.end(), 1));
         },
         10,
         9,
         10,
         0,
         0,
         0,
         {},
         // The teeth's box is the probe at half the mean scale: 92 x 0.5 = 46 wide.
         [](const Garden_Cleaning& g) { EXPECT_NEAR(g.frame().probe->boundingBox().size.width, 46, 1e-3f); }},
    // working, for each furrow: the target starts at x 38 and moves 20 on
    // with each advance, to 38 + 20n; below x 900 an advance adds 2 percent,
    // from 900 on 7. Advances 1 to 43 (x 58 to 898) make 86, the 44th
    // (x 918) 93, the 45th (x 938) 100, which is 99 or more: done.
    Work{"the plough along furrow 1",
         Step::FirstFurrowPick,
         Step::FirstFurrowPlough,
         Step::SecondFurrowHint,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.furrows().plough; },
         [](const Garden_Cleaning& g, int) { return nextFurrowFinger(g); },
         [](const Garden_Cleaning& g) { return double(g.furrows().bars[0]->percentage()); },
         45,
         93,
         100,
         1e-3,
         43,
         86,
         {},
         shareBox},
    Work{"the plough along furrow 2",
         Step::SecondFurrowPick,
         Step::SecondFurrowPlough,
         Step::ThirdFurrowHint,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.furrows().plough; },
         [](const Garden_Cleaning& g, int) { return nextFurrowFinger(g); },
         [](const Garden_Cleaning& g) { return double(g.furrows().bars[1]->percentage()); },
         45,
         93,
         100,
         1e-3,
         43,
         86,
         {},
         shareBox},
    Work{"the plough along furrow 3",
         Step::ThirdFurrowPick,
         Step::ThirdFurrowPlough,
         Step::PloughingDone,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.furrows().plough; },
         [](const Garden_Cleaning& g, int) { return nextFurrowFinger(g); },
         [](const Garden_Cleaning& g) { return double(g.furrows().bars[2]->percentage()); },
         45,
         93,
         100,
         1e-3,
         43,
         86,
         {},
         shareBox},
    // working: 4.7619 percent a seed until 99 or more: n seeds make
    // n x 4.7619, so 20 make 95.238, short of 99, and the 21st 99.9999. The
    // spout is 50 left of and 115 below the finger; it is wide enough to
    // sow two neighbours at once.
    Work{"the seed box over the rows", Step::SeedBoxPick, Step::Sowing, Step::SowingDone,
         [](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.seeds().box; }, oneSeedAtATime,
         seedsSown, 21, 20, 21, 0, 0, 0,
         [](const Garden_Cleaning& g) {
             EXPECT_NEAR(mainBar(g), 4.7619 * seedsSown(g), 1e-3);
             EXPECT_EQ(int(g.step()), int(seedsSown(g) < 21 ? Step::Sowing : Step::SowingDone));
             // The spout's box: the probe at the frame's own scale, 1.4 times as tall.
             EXPECT_NEAR(g.frame().probe->boundingBox().size.width, 92, 1e-3f);
             EXPECT_NEAR(g.frame().probe->boundingBox().size.height, 112 * 1.4f, 1e-3f);
         }},
};

// Where each tool works from the finger, as its row's tool takes it: the
// box that is tested for the work, and its offset from the finger.
struct WorkingTip {
    std::function<const engine::Sprite&(const Garden_Cleaning&)> box;
    Vec2 fromFinger;
};

const engine::Sprite& probe(const Garden_Cleaning& g) { return *g.frame().probe; }

const std::array<WorkingTip, kWork.size()> kTips{
    WorkingTip{[](const Garden_Cleaning& g) -> const engine::Sprite& { return *g.tree().sawInHand; }, {0, 0}},
    WorkingTip{probe, {1, 1}},       // the shovel smoothing: one unit right and up
    WorkingTip{probe, {1, 1}},       // the shovel digging
    WorkingTip{probe, {0, 0}},       // a flower carried
    WorkingTip{probe, {0, 0}},       // the shovel refilling
    WorkingTip{probe, {-26, -140}},  // the rake's teeth
    WorkingTip{probe, {-140, -96}},  // the plough's share
    WorkingTip{probe, {-140, -96}},
    WorkingTip{probe, {-140, -96}},
    WorkingTip{probe, {-50, -115}},  // the seed box's spout
};

TEST_F(GardenFigures, EachWorkedStepTakesItsNumberOfMoves) {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    for (std::size_t index = 0; index < kWork.size(); ++index) {
        const Work& row = kWork[index];
        const WorkingTip& tip = kTips[index];
        SCOPED_TRACE(row.what);
        playUntil(row.pick);
        bool tipChecked = false;
        std::vector<double> figures;  // after each effective move
        const double limit = scenes.time() + 120;
        double last = row.figure(*garden_);
        while (garden_->step() != row.done && scenes.time() < limit) {
            if (garden_->step() == row.work && !tipChecked) {
                // First, a move to the sky, where nothing is to be worked.
                tipChecked = true;
                const Vec2 sky{60, 600};
                player_->move(sky);
                EXPECT_EQ(int(garden_->step()), int(row.work));
                const Vec2 at = tip.box(*garden_).position();
                EXPECT_NEAR(at.x, sky.x + tip.fromFinger.x, 1e-3);
                EXPECT_NEAR(at.y, sky.y + tip.fromFinger.y, 1e-3);
            } else if (garden_->step() == row.work) {
                player_->move(row.finger(*garden_, int(figures.size())));
            } else if (garden_->step() == row.pick && !player_->isDown()) {
                // Taken where it paints, once it can be touched there.
                const std::optional<Vec2> point = player_->pickPoint(row.tool(*garden_));
                if (point) {
                    player_->down(*point);
                } else {
                    player_->wait();
                }
            } else if (player_->isDown() && garden_->step() != row.work) {
                player_->up();
            } else {
                player_->wait();
            }
            if (garden_->step() != row.work) tipChecked = false;
            const double now = row.figure(*garden_);
            if (now > last + 1e-9) figures.push_back(now);
            if (row.each && now > last + 1e-9) row.each(*garden_);
            if (row.during && now > last + 1e-9 && garden_->step() == row.work) row.during(*garden_);
            last = now;
        }
        if (player_->isDown()) player_->up();
        ASSERT_EQ(int(garden_->step()), int(row.done));
        if (row.each) {
            EXPECT_EQ(figures.back(), row.effective);
            continue;
        }
        ASSERT_EQ(int(figures.size()), row.effective);
        EXPECT_NEAR(figures[std::size_t(row.effective) - 2], row.oneShort, row.tolerance);
        EXPECT_NEAR(figures.back(), row.atTheEnd, row.tolerance);
        if (row.at) {
            EXPECT_NEAR(figures[std::size_t(row.at) - 1], row.value, row.tolerance);
        }
    }
}

// After a dig the shovel is home, at the pick step, at 2.96 s and the tap
// hint is back at 2.97 s; after a refill at 2.56 s and 2.6 s. After the
// fifth of either no hint comes: the chore ends.
TEST_F(GardenFigures, TheTapHintComesBackAfterEachDigAndRefillButTheLast) {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    struct Spot {
        Step pick, work, next;
        double home, hint;  // seconds after the hit
    };
    for (const Spot spot : {Spot{Step::DigPick, Step::Digging, Step::BinArrives, 2.96, 2.97},
                            Spot{Step::RefillPick, Step::Refilling, Step::RakeArrives, 2.56, 2.6}}) {
        SCOPED_TRACE(int(spot.pick));
        playUntil(spot.pick);
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE(n);
            const engine::Sprite& hand = *garden_->frame().hintHand;
            for (int frames = 0; !hand.isVisible() && frames < 120; ++frames) player_->wait();
            ASSERT_TRUE(player_->down(*player_->pickPoint(garden_->shovel())));
            ASSERT_EQ(int(garden_->step()), int(spot.work));
            const auto& spots = garden_->flowerSpots();
            const std::uint8_t before =
                spot.pick == Step::DigPick ? Garden_Cleaning::kFresh : Garden_Cleaning::kInBin;
            const auto* target =
                firstSpot(spots, [&](const auto& s) { return s.flower->opacity() == before; });
            ASSERT_NE(target, nullptr);
            const Vec2 at = spot.pick == Step::DigPick ? target->flower->position() - Vec2{1, 1}
                                                       : target->sandPile->boundingBox().center();
            player_->move(at);
            ASSERT_NE(int(garden_->step()), int(spot.work)) << "the hit";
            const double hit = scenes.time();
            player_->up();
            double home = -1, hint = -1;
            while (scenes.time() - hit < 4 && garden_->step() != spot.next) {
                player_->wait();
                if (home < 0 && garden_->step() == spot.pick) home = scenes.time() - hit;
                if (hint < 0 && hand.isVisible()) hint = scenes.time() - hit;
            }
            if (n < 5) {
                EXPECT_NEAR(home, spot.home, 1.5 / 60);
                EXPECT_NEAR(hint, spot.hint, 1.5 / 60);
            } else {
                EXPECT_LT(hint, 0) << "no tap hint after the fifth";
                EXPECT_EQ(int(garden_->step()), int(spot.next));
            }
        }
    }
}

// --- the order ---------------------------------------------------------------

// What the garden waits for at a step where it waits for a touch: the tool
// to take or the thing to tap (any dug flower while the bin is open).
bool isDue(const Garden_Cleaning& g, const engine::Sprite& thing) {
    switch (g.step()) {
        case Step::SawPick:
            return &thing == g.tree().saw;
        case Step::PullerPick:
            return &thing == g.tree().puller;
        case Step::FirstLoadPick:
        case Step::SecondLoadPick:
        case Step::ThirdLoadPick:
        case Step::SmoothingPick:
        case Step::DigPick:
        case Step::RefillPick:
            return &thing == &g.shovel();
        case Step::LidTap:
            return &thing == g.bin().lid;
        case Step::FlowerPick:
            return thing.opacity() == Garden_Cleaning::kDug;
        case Step::RakePick:
            return &thing == g.leaves().basket || &thing == g.leaves().tool;
        case Step::FirstFurrowPick:
        case Step::SecondFurrowPick:
        case Step::ThirdFurrowPick:
            return &thing == g.furrows().plough;
        case Step::SeedBoxPick:
            return &thing == g.seeds().box;
        case Step::FirstPipePick:
            return &thing == g.pipes().pipes[0];
        case Step::SecondPipePick:
            return &thing == g.pipes().pipes[1];
        case Step::ThirdPipePick:
            return &thing == g.pipes().pipes[2];
        case Step::FirstRowTap:
        case Step::SecondRowTap:
        case Step::ThirdRowTap:
            return &thing == g.frame().probe;
        default:
            return false;
    }
}

std::vector<const engine::Sprite*> everythingToTouch(const Garden_Cleaning& g) {
    std::vector<const engine::Sprite*> things{g.tree().saw,       g.tree().puller, &g.shovel(),
                                              g.bin().lid,        g.bin().body,    g.leaves().tool,
                                              g.furrows().plough, g.seeds().box,   g.frame().probe};
    for (const auto& spot : g.flowerSpots()) things.push_back(spot.flower);
    for (const engine::Sprite* pipe : g.pipes().pipes) things.push_back(pipe);
    return things;
}

// At every step that waits for a touch, a tap on anything but what is due
// there does nothing: a tool of a later chore, one of an earlier, another
// row's pipe. The script then does what is due, and the level goes on.
TEST_F(GardenFigures, NothingButWhatIsDueCanBeStarted) {
    engine::SceneManager& scenes = engine::SceneManager::instance();
    const engine::Rect frame{{0, 0}, {1024, 640}};  // below the corner buttons
    std::set<int> tried;
    const double limit = scenes.time() + 600;
    while (!script_.finished() && scenes.time() < limit) {
        Garden_Cleaning* g = GardenScript::level();
        if (g && waitsForTouch(int(g->step())) && g->step() != Step::Finished && !player_->isDown() &&
            tried.insert(int(g->step())).second) {
            const Step at = g->step();
            // Once the thing due has come to rest: the hint shows it then.
            for (int frames = 0; frames < 240 && g->step() == at && !g->frame().hintHand->isVisible();
                 ++frames)
                player_->wait();
            std::vector<engine::Rect> dueBoxes;
            for (const engine::Sprite* thing : everythingToTouch(*g)) {
                if (isDue(*g, *thing)) dueBoxes.push_back(thing->boundingBox());
            }
            for (const engine::Sprite* thing : everythingToTouch(*g)) {
                const Vec2 centre = thing->boundingBox().center();
                const bool onDue =
                    std::any_of(dueBoxes.begin(), dueBoxes.end(),
                                [&](const engine::Rect& box) { return box.containsPoint(centre); });
                if (isDue(*g, *thing) || onDue || !frame.containsPoint(centre)) continue;
                if (!player_->down(centre)) continue;
                player_->up();
                EXPECT_EQ(int(g->step()), int(at)) << "a tap at (" << centre.x << ", " << centre.y << ")";
                if (g->step() != at) return;
            }
        }
        script_.act(*player_);
    }
    EXPECT_TRUE(script_.finished());
    // Every step that waits for a touch was tried.
    EXPECT_EQ(tried.size(), 21u);
}

// --- the cues ----------------------------------------------------------------

// Every cue of the garden, in order, by the step it belongs to and its time
// from that step's start, as the script lays them down; and how long each
// step lasts that the level leaves by itself. The script played through
// once, letting go of nothing; "~" marks what the child's pace decides.
const std::vector<std::string> kCues{
    // the saw: arrival cue 0.1 s after it starts in; pick-up cue, then its loop
    "step 1",
    "+0.1 dunsel_tool_come.mp3",
    "+0.8 hint",
    "step 2",
    "~ general_button3.mp3",
    "~ dunsel_hand-saw-2.mp3",
    // the cut at 80 percent: every sound stops, then the seed cue; the fall at 2 s; the top is gone at 4 s
    "step 3",
    "+0.0 stop dunsel_hand-saw-2.mp3",
    "+0.0 dunsel_seed.mp3",
    "+2.0 dunsel_tree_fall_final.mp3",
    // reward: burst and spot-done cue, the praise at the next frame; 1 s to the saw's leaving (woosh at 0.3 s
    // and 0.9 s); the bar panel is out 1 s later
    "step 4 +4.0",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "step 5 +1.0",
    "+0.3 dunsel_as_woosh_item_back_to_place.mp3",
    "+0.9 dunsel_as_woosh_item_back_to_place.mp3",
    // the stump puller: arrival 0.1 s; its pick
    "step 6 +1.0",
    "+0.1 dunsel_tool_come.mp3",
    "+0.8 hint",
    "step 7",
    "~ general_button3.mp3",
    // the stump out: 0.3 s and 1.2 s; the rocking ends at 1.4 s
    "step 8",
    "+0.3 dunsel_trees_giri.mp3",
    "+1.2 dunsel_tree_st.mp3",
    // reward; the cart 1 s later
    "step 9 +1.4",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    // three loads: pour cue 0.2 s after the drop, the load ends 1.2 s after it; the third one's cart leaves
    // with the departure cue at 0.1 s
    "step 10 +1.0",
    "+0.1 dunsel_tool_come.mp3",
    "+0.8 hint",
    "step 11",
    "~ general_button3.mp3",
    "step 12",
    "+0.2 dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 13 +1.2",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "+1.0 hint",
    "step 14",
    "~ general_button3.mp3",
    "step 15",
    "+0.2 dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 16 +1.2",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "+1.0 hint",
    "step 17",
    "~ general_button3.mp3",
    "step 18",
    "+0.2 dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 19 +1.2",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "+0.1 dunsel_tool_go.mp3",
    "+1.0 hint",
    // smoothing: pick-up cue, then its loop; every sound stops at 99 percent
    "step 20",
    "~ general_button3.mp3",
    "~ dunsel_tools_move_sound.mp3",
    "~ stop dunsel_tools_move_sound.mp3",
    // the shovel leaves: departure cue at 1.1 s, the step ends at 1.8 s; reward; the digging shovel 0.8 s
    // later
    "step 21",
    "+1.1 dunsel_tool_go.mp3",
    "step 22 +1.8",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    // five digs: at each pick the hand shows the way to a flower (at the first it was in view
    // already); the dig cue at once, every sound stops
    // at 2.575 s with the burst and the praise, the shovel
    // is home at 2.96 s
    "step 23 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "+0.8 hint",
    "step 24",
    "~ general_button3.mp3",
    "~ dunsel_garden_dig.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 25",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+2.6 stop dunsel_garden_dig.mp3",
    "+2.6 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+2.6 dunsel_particle.mp3",
    "+2.6 praise",
    "step 23 +3.0",
    "step 24",
    "~ general_button3.mp3",
    "~ dunsel_garden_dig.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "~ hint",
    "step 25",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+2.6 stop dunsel_garden_dig.mp3",
    "+2.6 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+2.6 dunsel_particle.mp3",
    "+2.6 praise",
    "step 23 +3.0",
    "step 24",
    "~ general_button3.mp3",
    "~ dunsel_garden_dig.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "~ hint",
    "step 25",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+2.6 stop dunsel_garden_dig.mp3",
    "+2.6 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+2.6 dunsel_particle.mp3",
    "+2.6 praise",
    "step 23 +3.0",
    "step 24",
    "~ general_button3.mp3",
    "~ dunsel_garden_dig.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "~ hint",
    "step 25",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+2.6 stop dunsel_garden_dig.mp3",
    "+2.6 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+2.6 dunsel_particle.mp3",
    "+2.6 praise",
    "step 23 +3.0",
    "step 24",
    "~ general_button3.mp3",
    "~ dunsel_garden_dig.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "~ hint",
    "step 25",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+2.6 stop dunsel_garden_dig.mp3",
    "+2.6 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+2.6 dunsel_particle.mp3",
    "+2.6 praise",
    "step 23 +3.0",
    "step 25",
    // the fifth: the step is 25 again at 2.97 s and ends at 3 s, with no praise; departure cue at 3.1 s; the
    // bin 0.8 s later
    "step 26 +0.0",
    "+0.0 dunsel_particle.mp3",
    "+0.1 dunsel_tool_go.mp3",
    "step 27 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "+0.8 hint",
    // the lid: pick-up cue, door at 0.1 s, the lid is down at 2.1 s
    "step 28",
    "+0.0 general_button3.mp3",
    "+0.1 dunsel_door_open.mp3",
    "step 29 +2.1",
    "+0.0 hint",
    "step 30",
    "~ general_button3.mp3",
    // five flowers: each lands at 1 s with the praise, the bin hint at 1.11 s; after the fifth, 31 at 1.2 s,
    // departure cue at 1.3 s, the end at 1.5 s
    "step 31",
    "+0.0 dunsel_dust_in.mp3",
    "step 28 +1.0",
    "+0.0 praise",
    "step 29 +0.1",
    "+0.0 hint",
    "step 30",
    "~ general_button3.mp3",
    "step 31",
    "+0.0 dunsel_dust_in.mp3",
    "step 28 +1.0",
    "+0.0 praise",
    "step 29 +0.1",
    "+0.0 hint",
    "step 30",
    "~ general_button3.mp3",
    "step 31",
    "+0.0 dunsel_dust_in.mp3",
    "step 28 +1.0",
    "+0.0 praise",
    "step 29 +0.1",
    "+0.0 hint",
    "step 30",
    "~ general_button3.mp3",
    "step 31",
    "+0.0 dunsel_dust_in.mp3",
    "step 28 +1.0",
    "+0.0 praise",
    "step 29 +0.1",
    "+0.0 hint",
    "step 30",
    "~ general_button3.mp3",
    "step 31",
    "+0.0 dunsel_dust_in.mp3",
    "step 28 +1.0",
    "+0.0 praise",
    "step 31 +0.2",
    "+0.1 dunsel_tool_go.mp3",
    "step 32 +0.3",
    "+0.0 dunsel_particle.mp3",
    // the refill shovel: arrival, tap hint when it has arrived
    "step 33 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "step 34 +0.8",
    "+0.0 hint",
    "step 35",
    "~ general_button3.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    // five refills (the hand, in view at the pick, shows the way to a pile and its hole): scoop cues at once,
    // burst and
    // praise at 2.06 s, the shovel home at 2.56 s and the tap
    // hint at 2.6 s; after the fifth, 36 at 3.2 s, every sound stops and the departure cue at 3.3 s, the end
    // at 3.31 s
    "step 36",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+0.0 dunsel_garden_dig.mp3",
    "+2.1 dunsel_particle.mp3",
    "+2.1 praise",
    "step 33 +2.6",
    "step 34 +0.0",
    "+0.0 hint",
    "step 35",
    "~ general_button3.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 36",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+0.0 dunsel_garden_dig.mp3",
    "+2.1 dunsel_particle.mp3",
    "+2.1 praise",
    "step 33 +2.6",
    "step 34 +0.0",
    "+0.0 hint",
    "step 35",
    "~ general_button3.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 36",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+0.0 dunsel_garden_dig.mp3",
    "+2.1 dunsel_particle.mp3",
    "+2.1 praise",
    "step 33 +2.6",
    "step 34 +0.0",
    "+0.0 hint",
    "step 35",
    "~ general_button3.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 36",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+0.0 dunsel_garden_dig.mp3",
    "+2.1 dunsel_particle.mp3",
    "+2.1 praise",
    "step 33 +2.6",
    "step 34 +0.0",
    "+0.0 hint",
    "step 35",
    "~ general_button3.mp3",
    "~ dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "step 36",
    "+0.0 dunsel_dig_up_ice.mp3",
    "+0.0 dunsel_garden_dig.mp3",
    "+2.1 dunsel_particle.mp3",
    "+2.1 praise",
    "step 33 +2.6",
    "step 36 +0.6",
    "+0.1 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+0.1 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+0.1 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+0.1 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+0.1 stop dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "+0.1 stop dunsel_particle.mp3",
    "+0.1 dunsel_tool_go.mp3",
    "step 37 +0.1",
    "+0.0 dunsel_particle.mp3",
    // the rake: 1.4 s after the holes' reward
    "step 38 +1.4",
    "+0.1 dunsel_tool_come.mp3",
    "step 39 +0.8",
    "+0.0 hint",
    "step 40",
    "~ dunsel_p6_leaf_shake1.mp3",
    "~ general_button3.mp3",
    // all ten leaves: every sound stops; the end at 1 s, the departure cue at 1.1 s
    "step 41",
    "+0.0 stop dunsel_p6_leaf_shake1.mp3",
    "step 42 +1.0",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "+0.1 dunsel_tool_go.mp3",
    // the plough: a spot-done cue at each furrow's end, the next guide 0.4 s later
    "step 43 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "step 44 +0.8",
    "+0.0 hint",
    "step 45",
    "~ dunsel_farming.mp3",
    "~ general_button3.mp3",
    "step 46",
    "+0.0 dunsel_particle.mp3",
    "step 47 +0.4",
    "+0.0 hint",
    "step 48",
    "~ dunsel_farming.mp3",
    "~ general_button3.mp3",
    "step 49",
    "+0.0 dunsel_particle.mp3",
    "step 50 +0.4",
    "+0.0 hint",
    "step 51",
    "~ dunsel_farming.mp3",
    "~ general_button3.mp3",
    // the third furrow: every sound stops; departure cue at 0.9 s, the end at 1 s
    "step 52",
    "+0.0 stop dunsel_farming.mp3",
    "+0.0 stop dunsel_farming.mp3",
    "+0.0 stop dunsel_particle.mp3",
    "+0.0 stop dunsel_farming.mp3",
    "+0.9 dunsel_tool_go.mp3",
    "step 53 +1.0",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    // the seed box: the 21st seed stops every sound; departure cue at 1.1 s, the end at 1.2 s
    "step 54 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "step 55 +0.8",
    "+0.0 hint",
    "step 56",
    "~ dunsel_pour_seeds.mp3",
    "~ general_button3.mp3",
    "step 57",
    "+0.0 stop dunsel_pour_seeds.mp3",
    "+1.1 dunsel_tool_go.mp3",
    "step 58 +1.2",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    // three pipes: every sound stops at the drop, then the drop cue; laid 0.7 s later
    "step 59 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "step 60 +0.8",
    "+0.0 hint",
    "step 61",
    "~ general_button3.mp3",
    "~ stop dunsel_particle.mp3",
    "step 62",
    "+0.0 category_selection_1.mp3",
    "step 63 +0.7",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "step 64 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "step 65 +0.8",
    "+0.0 hint",
    "step 66",
    "~ general_button3.mp3",
    "~ stop dunsel_particle.mp3",
    "step 67",
    "+0.0 category_selection_1.mp3",
    "step 68 +0.7",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "step 69 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "step 70 +0.8",
    "+0.0 hint",
    "step 71",
    "~ general_button3.mp3",
    "~ stop dunsel_particle.mp3",
    "step 72",
    "+0.0 category_selection_1.mp3",
    "step 73 +0.7",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    // watering: a shower loop a row, each kept; the next hint 0.5 s later, the end 1 s after the third
    "step 74 +0.8",
    "+0.0 hint",
    "step 75",
    "+0.0 general_button3.mp3",
    "+0.0 dunsel_shower_farming.mp3",
    "step 76 +0.5",
    "+0.0 hint",
    "step 77",
    "+0.0 general_button3.mp3",
    "+0.0 dunsel_shower_farming.mp3",
    "step 78 +0.5",
    "+0.0 hint",
    "step 79",
    "+0.0 general_button3.mp3",
    "+0.0 dunsel_shower_farming.mp3",
    "step 80 +1.0",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    // the night: clock at 0.1 s, the night at 1.3 s, the tick from 1.4 s; day at 8.4 s stops every sound and
    // starts the tick again; at 13.8 s every sound stops
    "step 81 +0.8",
    "+0.1 dunsel_tool_come.mp3",
    "step 82 +1.3",
    "step 83 +0.1",
    "+0.0 NFF-clock-tick.mp3",
    "+7.0 stop dunsel_shower_farming.mp3",
    "+7.0 stop dunsel_shower_farming.mp3",
    "+7.0 stop dunsel_shower_farming.mp3",
    "+7.0 stop NFF-clock-tick.mp3",
    "+7.0 NFF-clock-tick.mp3",
    "+12.4 stop NFF-clock-tick.mp3",
    "step 84 +12.4",
    // the clock's departure cue 0.6 s after it starts to leave; the pipes' 0.1 s after each starts
    "step 85 +0.5",
    "+0.0 dunsel_particle.mp3",
    "+0.0 praise",
    "+0.1 dunsel_tool_go.mp3",
    "step 86 +0.8",
    "+1.1 dunsel_tool_go.mp3",
    "+1.6 dunsel_tool_go.mp3",
    "+2.1 dunsel_tool_go.mp3",
    // the finale: burst, cheer and praise; then Next
    "step 87 +2.9",
    "+0.0 dunsel_particle.mp3",
    "+0.0 dunsel_cheer.mp3",
    "+0.0 praise",
    "~ button_sound.mp3",
};

TEST(GardenCues, EveryCueInOrderAndOnTime) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 1;
    openLevel(1);
    GardenScript script{ScriptOptions{}};
    TouchPlayer player(*GardenScript::level(), TouchPlayer::Options{});
    CueLog log(env.audio(), {.praise = {"amezing.mp3", "awesome.mp3", "fantastic.mp3", "great.mp3",
                                        "perfect.mp3", "welldone.mp3", "you_are_very_telented.mp3",
                                        "wonderful.mp3", "beautiful.mp3", "good.mp3", "Nice.mp3"},
                             .childPaced = [](int step) { return toolInHand(Step(step)); },
                             .waitsForTouch = waitsForTouch,
                             .hintHand =
                                 [] {
                                     const auto* level = GardenScript::level();
                                     return level ? level->frame().hintHand : nullptr;
                                 }});
    // The last dig ends at the pick step for one frame, with every flower
    // dug; the script, done waiting for hints at the earlier digs, would tap
    // the spade there at once. A child waits for the hint, which does not
    // come: no tap in that frame.
    const auto lastDigsFrame = [] {
        const Garden_Cleaning* g = GardenScript::level();
        return g && g->step() == Step::DigPick && marked(g->flowerSpots(), Garden_Cleaning::kDug) == 5;
    };
    ASSERT_TRUE(log.playThrough(script, player, 600, lastDigsFrame));
    std::vector<std::string> heard = log.lines();
    // The last is the Next button's click, when the child taps it.
    ASSERT_FALSE(heard.empty());
    if (heard.back().ends_with(" button_sound.mp3")) heard.back() = "~ button_sound.mp3";
    // TAVRELO_PRINT_CUES=1 prints what was heard, as the list is written.
    if (std::getenv("TAVRELO_PRINT_CUES")) {
        for (const std::string& line : heard) std::printf("        \"%s\",\n", line.c_str());
    }
    EXPECT_EQ(cueDifference(kCues, heard), "");
}

}  // namespace
