// Exact rules of the garden that a playthrough would not notice: counts and
// thresholds, what an early release keeps, the order of the last dig's
// callbacks, and the seed box's endless stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/garden_script.h"
#include "support/hand_fingertip.h"
#include "support/hint_copy.h"

namespace {

using namespace testplay;
using Step = Garden_Cleaning::Step;

class GardenRulesBase : public ::testing::Test {
protected:
    GardenRulesBase() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        openLevel(1);
        garden_ = GardenScript::level();
        player_ = std::make_unique<TouchPlayer>(*garden_, TouchPlayer::Options{});
    }

    // Plays the script until the garden is at `step`.
    void playUntil(Step step) {
        ASSERT_TRUE(playWhile([&] { return garden_->step() != step; }, 300))
            << "never reached step " << int(step);
    }

    // Plays the script while `going` holds, for at most `seconds` of game
    // time: false when it still holds then, so a level that gets stuck fails
    // the test instead of hanging it.
    bool playWhile(const std::function<bool()>& going, double seconds = 120) {
        engine::SceneManager& scenes = engine::SceneManager::instance();
        const double limit = scenes.time() + seconds;
        while (going()) {
            if (scenes.time() >= limit) return false;
            script_.act(*player_);
        }
        return true;
    }

    void pick(const engine::Sprite& sprite) {
        const auto point = player_->pickPoint(sprite);
        ASSERT_TRUE(point);
        player_->down(*point);
    }

    float bar() const { return garden_->frame().mainBar->percentage(); }

    GameEnvironment env_;
    Garden_Cleaning* garden_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    GardenScript script_{ScriptOptions{}};
};

class GardenRules : public GardenRulesBase {};

TEST_F(GardenRules, TheCutFinishesOnTheTwoHundredthMoveOnTheLineAndKeepsItsProgressOverARelease) {
    playUntil(Step::SawPick);
    player_->wait(60);
    pick(*garden_->tree().saw);
    ASSERT_EQ(garden_->step(), Step::Sawing);

    // Off the line nothing is gained.
    player_->move({900, 600});
    EXPECT_EQ(bar(), 0);

    int moves = 0;
    while (moves < 199) player_->move({moves++ % 2 ? 470.0f : 420.0f, 352});
    EXPECT_EQ(garden_->step(), Step::Sawing);
    EXPECT_NEAR(bar(), 79.6f, 1e-3f);

    player_->up();
    EXPECT_EQ(garden_->step(), Step::SawPick);
    EXPECT_NEAR(bar(), 79.6f, 1e-3f);

    player_->wait(60);
    pick(*garden_->tree().saw);
    player_->move({445, 352});
    EXPECT_EQ(garden_->step(), Step::TreeFalling);
}

TEST_F(GardenRules, SmoothingTakesFourHundredAndNinetySixRubsAndShowsTheHalfSmoothedSand) {
    playUntil(Step::SmoothingPick);
    player_->wait(60);
    pick(garden_->shovel());
    ASSERT_EQ(garden_->step(), Step::Smoothing);
    int rubs = 0;
    bool halfSmoothed = false;
    while (garden_->step() == Step::Smoothing && rubs < 1000) {
        player_->move({rubs++ % 2 ? 300.0f : 420.0f, 140});
        const float percent = bar();
        if (percent >= 49 && percent <= 51) {
            halfSmoothed |= garden_->sand().sandLayer->texture()->name() == "sand_tool_01.png";
        }
    }
    EXPECT_EQ(rubs, 496);
    EXPECT_NEAR(bar(), 99.2f, 0.01f);
    EXPECT_TRUE(halfSmoothed);
    EXPECT_EQ(garden_->sand().sandLayer->texture()->name(), "sand_tool_02.png");
}

TEST_F(GardenRules, TheLastDigEndsTheDiggingAndBringsTheBin) {
    playUntil(Step::DigPick);
    // Four flowers by the script, the fifth by hand.
    auto dug = [&] {
        return std::count_if(
            garden_->flowerSpots().begin(), garden_->flowerSpots().end(),
            [](const auto& spot) { return spot.flower->opacity() == Garden_Cleaning::kDug; });
    };
    ASSERT_TRUE(playWhile([&] { return dug() < 4; }));
    ASSERT_TRUE(playWhile([&] { return garden_->step() != Step::DigPick; }));
    player_->up();
    player_->wait(10);
    pick(garden_->shovel());
    ASSERT_EQ(garden_->step(), Step::Digging);
    const auto& spots = garden_->flowerSpots();
    const auto fresh = std::find_if(spots.begin(), spots.end(), [](const auto& spot) {
        return spot.flower->opacity() == Garden_Cleaning::kFresh;
    });
    ASSERT_NE(fresh, spots.end());
    for (int moves = 0; garden_->step() == Step::Digging; ++moves) {
        ASSERT_LT(moves, 200) << "the shovel never dug the last flower";
        player_->moveToward(fresh->flower->position(), 25);
    }
    player_->up();

    // 2.96 s the shovel is home (pick step), 2.97 s back to the end of the
    // digging, 3 s the step ends: never a tap hint in between.
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double hit = manager.time();
    bool sawPickStep = false;
    while (garden_->step() != Step::BinArrives && manager.time() - hit < 4) {
        manager.stepFrame();
        sawPickStep |= garden_->step() == Step::DigPick;
        EXPECT_NE(garden_->step(), Step::Digging);
    }
    EXPECT_TRUE(sawPickStep);
    EXPECT_EQ(garden_->step(), Step::BinArrives);
    EXPECT_NEAR(manager.time() - hit, 3.0, 2.0 / 60);
    manager.stepSeconds(1);
    EXPECT_EQ(garden_->step(), Step::LidTap);
}

// The one frame of the pick step at the end of the last dig takes nothing:
// with every flower dug, the spade leaves the garden as ever.
TEST_F(GardenRules, ATapOnTheSpadeAsTheLastDigEndsLeavesItToGo) {
    playUntil(Step::DigPick);
    const auto& spots = garden_->flowerSpots();
    auto dug = [&] {
        return std::count_if(spots.begin(), spots.end(), [](const auto& spot) {
            return spot.flower->opacity() == Garden_Cleaning::kDug;
        });
    };
    while (dug() < 5) script_.act(*player_);
    player_->up();
    engine::SceneManager& manager = engine::SceneManager::instance();
    for (int i = 0; i < 600 && garden_->step() != Step::DigPick; ++i) manager.stepFrame();
    ASSERT_EQ(garden_->step(), Step::DigPick);
    ASSERT_TRUE(player_->down(garden_->shovel().boundingBox().center()));
    player_->move({600, 400});
    player_->up();
    manager.stepSeconds(2);
    EXPECT_EQ(garden_->step(), Step::LidTap);
    EXPECT_GT(garden_->shovel().boundingBox().origin.x, 1024) << "the spade stayed behind";
}

TEST_F(GardenRules, TwentySeedsLeaveTheSowingRunningAndTheStreamPoursForEver) {
    playUntil(Step::Sowing);
    // The stream was made at the level's start with the rewards' burst
    // description; it still pours when first shown, minutes later.
    EXPECT_EQ(garden_->seeds().stream->duration(), engine::ParticleDescription::kEndless);
    const auto& seeds = garden_->seeds();
    const auto sown = [&] { return std::count(seeds.sown.begin(), seeds.sown.end(), 1); };
    ASSERT_TRUE(playWhile([&] { return sown() < 20 && garden_->step() == Step::Sowing; }));
    EXPECT_EQ(sown(), 20);
    EXPECT_EQ(garden_->step(), Step::Sowing);
    EXPECT_NEAR(bar(), 95.238f, 1e-3f);
    EXPECT_TRUE(seeds.stream->isVisible());
    EXPECT_TRUE(seeds.stream->isActive());
    EXPECT_GT(seeds.stream->particleCount(), 0);
    ASSERT_TRUE(playWhile([&] { return garden_->step() == Step::Sowing; })) << "the 21st seed ends no sowing";
    EXPECT_EQ(garden_->step(), Step::SowingDone);
    EXPECT_NEAR(bar(), 99.9999f, 1e-3f);
}

TEST_F(GardenRules, AFurrowIsDoneOnlyWithTheFingerAtTheRightEdge) {
    // The target marker (the hint hand) must be wide enough for the share to
    // reach the last target with the finger still inside the frame.
    EXPECT_GE(garden_->frame().hintHand->contentSize().width, 49);
    playUntil(Step::FirstFurrowPlough);
    const auto& furrows = garden_->furrows();
    const double limit = engine::SceneManager::instance().time() + 120;
    while (garden_->step() == Step::FirstFurrowPlough) {
        ASSERT_LT(engine::SceneManager::instance().time(), limit) << "the furrow is never done";
        script_.act(*player_);
        EXPECT_LT(furrows.bars[0]->percentage(), garden_->step() == Step::FirstFurrowPlough ? 99 : 101);
    }
    EXPECT_GE(player_->finger().x, 918);
    EXPECT_LE(player_->finger().x, 1024);
    EXPECT_EQ(furrows.bars[0]->percentage(), 100);
    EXPECT_EQ(garden_->step(), Step::SecondFurrowHint);
}

// The hand shows where the finger goes, beside the target; the share must
// still reach the target itself.
TEST_F(GardenRules, TheShareMustReachTheTargetNotTheHandBesideIt) {
    playUntil(Step::FirstFurrowPlough);
    const auto& furrows = garden_->furrows();
    const engine::Sprite& hand = *garden_->frame().hintHand;
    const engine::Vec2 shareFromFinger{-140, -96};
    const engine::Vec2 target = furrows.target;
    ASSERT_GT((hand.position() - target).length(), 100);

    player_->move(hand.position() - shareFromFinger);
    EXPECT_EQ(furrows.bars[0]->percentage(), 0);
    EXPECT_EQ(hand.opacity(), Garden_Cleaning::kFurrowNotStarted);

    player_->move(target - shareFromFinger);
    EXPECT_EQ(furrows.bars[0]->percentage(), 2);
    EXPECT_EQ(furrows.target.x, target.x + 20);
    EXPECT_EQ(hand.opacity(), Garden_Cleaning::kFurrowStarted);
}

// The ploughing hint shows the whole stroke: a child who takes the plough to
// where the hand comes down and drags it along with the hand, at the hand's
// speed, ploughs the furrow from end to end.
// The level preloads its 36 sounds in the order the rules give, the praise
// voices among them.
TEST_F(GardenRules, PreloadsItsSoundsInTheRulesOrder) {
    const std::vector<std::string> expected{
        "dunsel_tool_come.mp3",
        "NFF-clock-tick.mp3",
        "dunsel_tool_go.mp3",
        "dunsel_particle.mp3",
        "dunsel_as_woosh_item_back_to_place.mp3",
        "dunsel_cheer.mp3",
        "amezing.mp3",
        "awesome.mp3",
        "fantastic.mp3",
        "great.mp3",
        "perfect.mp3",
        "welldone.mp3",
        "you_are_very_telented.mp3",
        "wonderful.mp3",
        "beautiful.mp3",
        "good.mp3",
        "Nice.mp3",
        "button_sound.mp3",
        "general_button3.mp3",
        "dunsel_hand-saw-2.mp3",
        "dunsel_tools_move_sound.mp3",
        "dunsel_garden_dig.mp3",
        "dunsel_garden_shovel_hit_after_covering_sand.mp3",
        "dunsel_door_open.mp3",
        "dunsel_p6_leaf_shake1.mp3",
        "dunsel_farming.mp3",
        "dunsel_pour_seeds.mp3",
        "dunsel_shower_farming.mp3",
        "dunsel_seed.mp3",
        "dunsel_tree_fall_final.mp3",
        "dunsel_trees_giri.mp3",
        "dunsel_tree_st.mp3",
        "dunsel_dig_up_ice.mp3",
        "dunsel_dust_in.mp3",
        "category_selection_1.mp3",
        "item_back_to_place.mp3",
    };
    const std::vector<std::string> preloaded = testplay::preloadedSounds(env_.audio());
    EXPECT_NE(std::search(preloaded.begin(), preloaded.end(), expected.begin(), expected.end()),
              preloaded.end())
        << ::testing::PrintToString(preloaded);
}

TEST_F(GardenRules, CopyingThePloughingHintPloughsTheWholeFurrow) {
    playUntil(Step::FirstFurrowPlough);
    ASSERT_TRUE(player_->isDown());
    const engine::Sprite& hand = *garden_->frame().hintHand;
    const std::vector<engine::Vec2> way = watchDragHint(*player_, hand, fingertipOf);
    ASSERT_FALSE(way.empty());
    // The way starts on the plough, where the finger took it.
    EXPECT_TRUE(garden_->furrows().plough->boundingBox().containsPoint(way.front()))
        << "the hand starts at (" << way.front().x << ", " << way.front().y << "), not on the plough";
    // It carries the plough to the furrow's start, then strokes along it.
    const auto stroke = std::min_element(way.begin(), way.end(), [](auto a, auto b) { return a.x < b.x; });
    const engine::Vec2 start = way.front();
    while ((player_->finger() - start).length() > 1) {
        const engine::Vec2 d = start - player_->finger();
        player_->move(player_->finger() + d * std::min(1.0f, 20 / d.length()));
    }
    // The share, 140 left of and 96 below the finger, runs along the furrow
    // as it is drawn.
    const engine::Rect furrow = garden_->furrows().bars[0]->boundingBox();
    for (const engine::Vec2& at : std::vector(stroke, way.end())) {
        EXPECT_NEAR(at.y - 96, furrow.midY(), furrow.size.height / 4) << "the share beside the furrow";
        if (std::abs(at.y - 96 - furrow.midY()) > furrow.size.height / 4) break;
    }
    for (const engine::Vec2& at : way) player_->move(at);
    EXPECT_GE(way.back().x - stroke->x, 800)
        << "the hand drags from x " << stroke->x << " to " << way.back().x;
    EXPECT_EQ(garden_->furrows().bars[0]->percentage(), 100);
    EXPECT_EQ(garden_->step(), Step::SecondFurrowHint);
}

// The refill's hint shows the pile, then its hole: the hand goes from the
// spade onto the pile of an open hole and on into the hole, and a child who
// copies it refills that hole.
TEST_F(GardenRules, TheRefillHintShowsThePileThenItsHole) {
    playUntil(Step::Refilling);
    const engine::Sprite& hand = *garden_->frame().hintHand;
    const std::vector<engine::Vec2> way = watchDragHint(*player_, hand, fingertipOf);
    ASSERT_FALSE(way.empty()) << "no hand shows the way";
    const auto& spots = garden_->flowerSpots();
    int shown = -1;
    for (std::size_t k = 0; k < spots.size() && shown < 0; ++k) {
        if (spots[k].flower->opacity() != Garden_Cleaning::kInBin) continue;
        for (const engine::Vec2& at : way) {
            if (spots[k].sandPile->boundingBox().containsPoint(at)) shown = int(k);
        }
    }
    ASSERT_GE(shown, 0) << "the hand passes over no pile of an open hole";
    EXPECT_TRUE(spots[std::size_t(shown)].hole->boundingBox().containsPoint(way.back()))
        << "the hand ends at (" << way.back().x << ", " << way.back().y << "), not in the pile's hole";
    const engine::Vec2 start = way.front();
    while ((player_->finger() - start).length() > 1) {
        const engine::Vec2 d = start - player_->finger();
        player_->move(player_->finger() + d * std::min(1.0f, 20 / d.length()));
    }
    for (const engine::Vec2& at : way) player_->move(at);
    EXPECT_EQ(spots[std::size_t(shown)].flower->opacity(), Garden_Cleaning::kRefilled);
}

// The digging's and the refill's hints go from the spade to the flower, or
// the pile, nearest it, so that the way passes over no other: the only spot
// of the step whose flower (pile) the hand's way crosses is the nearest one.
TEST_F(GardenRules, TheDigAndRefillHintsShowTheSpotNearestTheSpade) {
    struct Row {
        Step step;
        std::uint8_t state;
        engine::Sprite* Garden_Cleaning::FlowerSpot::*part;
    };
    for (const Row& row :
         {Row{Step::Digging, Garden_Cleaning::kFresh, &Garden_Cleaning::FlowerSpot::flower},
          Row{Step::Refilling, Garden_Cleaning::kInBin, &Garden_Cleaning::FlowerSpot::sandPile}}) {
        SCOPED_TRACE(int(row.step));
        playUntil(row.step);
        const engine::Sprite& hand = *garden_->frame().hintHand;
        const std::vector<engine::Vec2> way = watchDragHint(*player_, hand, fingertipOf);
        ASSERT_FALSE(way.empty()) << "no hand shows the way";
        const auto& spots = garden_->flowerSpots();
        const engine::Vec2 spade = garden_->shovel().position();
        int nearest = -1;
        for (std::size_t k = 0; k < spots.size(); ++k) {
            if (spots[k].flower->opacity() != row.state) continue;
            const float d = ((spots[k].*row.part)->position() - spade).length();
            if (nearest < 0 || d < ((spots[std::size_t(nearest)].*row.part)->position() - spade).length())
                nearest = int(k);
        }
        ASSERT_GE(nearest, 0);
        std::set<int> crossed;
        for (std::size_t k = 0; k < spots.size(); ++k) {
            if (spots[k].flower->opacity() != row.state) continue;
            for (const engine::Vec2& at : way) {
                if ((spots[k].*row.part)->boundingBox().containsPoint(at)) crossed.insert(int(k));
            }
        }
        EXPECT_EQ(crossed, std::set<int>{nearest});
        player_->up();
    }
}

TEST_F(GardenRules, RakedLeavesStayInTheBasketWhenTheRakeIsLetGo) {
    playUntil(Step::Raking);
    const auto& leaves = garden_->leaves();
    ASSERT_TRUE(playWhile([&] { return std::count(leaves.gathered.begin(), leaves.gathered.end(), 1) < 3; }));
    player_->up();
    EXPECT_EQ(garden_->step(), Step::RakeHint);
    player_->wait(60);
    EXPECT_EQ(garden_->step(), Step::RakePick);
    EXPECT_EQ(std::count(leaves.gathered.begin(), leaves.gathered.end(), 1), 3);
    for (std::size_t k = 0; k < leaves.gathered.size(); ++k) {
        EXPECT_EQ(leaves.inBasket[k]->opacity(), leaves.gathered[k] ? 255 : 0);
    }
}

// The rake's teeth are drawn just where they gather: across the probe's box
// and nowhere else at its height, so a tooth the child sees on a leaf takes
// it, and nothing drawn there passes over a leaf without taking it.
TEST_F(GardenRules, TheRakesTeethAreDrawnAcrossTheBoxThatGathers) {
    playUntil(Step::Raking);
    player_->move({500, 620});
    const engine::Sprite& rake = *garden_->leaves().tool;
    const engine::Rect box = garden_->frame().probe->boundingBox();
    const auto paints = [&](float x, float y) {
        return rake.paintsAt(rake.toLocal(garden_->toWorld({x, y})));
    };
    int outside = 0;
    for (float y = box.minY() + 1; y <= box.maxY() - 1; y += 1) {
        for (float x = box.midX() - 130; x <= box.midX() + 130; x += 1) {
            if (paints(x, y) && (x < box.minX() || x > box.maxX())) ++outside;
        }
    }
    EXPECT_EQ(outside, 0) << "units of the rake drawn beside the box, at its height";
    // Across the box's middle the teeth reach both its edges.
    bool left = false;
    bool right = false;
    for (float x = box.minX(); x <= box.maxX(); x += 1) {
        if (!paints(x, box.midY())) continue;
        left = left || x < box.minX() + box.size.width / 4;
        right = right || x > box.maxX() - box.size.width / 4;
    }
    EXPECT_TRUE(left) << "no tooth at the box's left edge";
    EXPECT_TRUE(right) << "no tooth at the box's right edge";
}

TEST_F(GardenRules, TouchesDuringTheNightChangeNothing) {
    playUntil(Step::Night);
    const double night = engine::SceneManager::instance().time();
    for (int i = 0; i < 40; ++i) {
        if (player_->down({float(50 + i * 23), float(100 + (i * 37) % 500)})) {
            player_->move({500, 300});
            player_->up();
        }
    }
    for (int frames = 0; garden_->step() != Step::Finished; ++frames) {
        ASSERT_LT(frames, 60 * 30) << "the night never ends";
        player_->wait();
    }
    // 12.4 s of night, 0.5 s to the reward, 0.8 s to the pipes, 2.9 s to the finale.
    EXPECT_NEAR(engine::SceneManager::instance().time() - night, 12.4 + 0.5 + 0.8 + 2.9, 0.1);
}

}  // namespace

namespace {

using namespace testplay;
using Step = Garden_Cleaning::Step;

class GardenCornerButtons : public GardenRulesBase {};

TEST_F(GardenCornerButtons, MoreAnswersAtEveryStepAndNextOnlyOnceItHasSlidIn) {
    engine::SceneManager& manager = engine::SceneManager::instance();
    manager.stepSeconds(1.2);  // the home and More buttons have slid in
    const auto moreTaps = [&] { return env_.java().callsOf("moreApps").size(); };
    const Vec2 more = garden_->frame().moreButton->position();
    player_->down(more);
    player_->up();
    EXPECT_EQ(moreTaps(), 1u);

    // Where Next will stand, it is not yet: a tap there does nothing.
    player_->down({955, 690});
    player_->up();
    EXPECT_EQ(LEVELNO, 1);

    playUntil(Step::Sowing);
    player_->up();
    player_->down(garden_->frame().moreButton->position());
    player_->up();
    EXPECT_EQ(moreTaps(), 2u);
}

}  // namespace

namespace {

class GardenSound : public GardenRulesBase {};

TEST_F(GardenSound, LettingGoStopsEverySoundAndTheMusicIsBackWithinASecond) {
    playUntil(Step::SawPick);
    player_->wait(60);
    pick(*garden_->tree().saw);
    player_->move({445, 352});
    EXPECT_EQ(env_.audio().started("dunsel_hand-saw-2.mp3"), 1);
    const int musicBefore = env_.audio().started("bg_new_one.mp3");
    player_->up();
    EXPECT_EQ(engine::audio().voiceCount(), 0) << "every sound stops, the music too";
    engine::SceneManager::instance().stepSeconds(1.05);
    EXPECT_EQ(env_.audio().started("bg_new_one.mp3"), musicBefore + 1);
    EXPECT_EQ(env_.audio().started("item_back_to_place.mp3"), 1);
}

}  // namespace

namespace {

using namespace testplay;
using Step = Garden_Cleaning::Step;

// A tool taken while it still slides (in, back after a release, or back to
// its rest after a pour) is the finger's from the first move: nothing pulls
// it away, hides it or sends it home while it is held.
class GardenTakenOnTheWay : public GardenRulesBase {
protected:
    // Holds the finger still at `at` for `frames` frames; the tool must be
    // under it and shown every frame.
    void holdStill(const engine::Sprite& tool, Vec2 at, int frames, Step holding) {
        for (int frame = 0; frame < frames; ++frame) {
            player_->move(at);
            ASSERT_EQ(garden_->step(), holding) << "frame " << frame;
            EXPECT_EQ(tool.position(), at) << "frame " << frame;
            EXPECT_TRUE(tool.isVisible()) << "frame " << frame;
        }
    }
};

TEST_F(GardenTakenOnTheWay, TheSawTakenAgainRightAfterALetGoStaysInHand) {
    playUntil(Step::SawPick);
    player_->wait(60);
    for (const int framesAfterRelease : {1, 6, 20}) {
        pick(*garden_->tree().saw);
        ASSERT_EQ(garden_->step(), Step::Sawing);
        player_->move({900, 600});
        player_->up();
        ASSERT_EQ(garden_->step(), Step::SawPick);
        player_->wait(framesAfterRelease);
        // The saw in hand is on its way back; the child takes the tool where
        // the rest picture will show.
        player_->down(engine::Vec2{805.86f, 123.6f});
        ASSERT_EQ(garden_->step(), Step::Sawing) << framesAfterRelease;
        holdStill(*garden_->tree().sawInHand, {900, 600}, 40, Step::Sawing);
        EXPECT_FALSE(garden_->tree().saw->isVisible());
        player_->up();
        player_->wait(60);
    }
}

TEST_F(GardenTakenOnTheWay, ASawTakenAsItComesIntoViewIsBackAtItsRestPlaceAfterALetGo) {
    const engine::Sprite& saw = *garden_->tree().saw;
    std::optional<Vec2> first;
    while (!(first = player_->pickPoint(saw))) player_->wait();
    ASSERT_GT(saw.position().x, 1000) << "taken while mostly off the frame";
    player_->down(*first);
    ASSERT_EQ(garden_->step(), Step::Sawing);
    player_->move({600, 300});
    player_->up();
    player_->wait(60);
    ASSERT_EQ(garden_->step(), Step::SawPick);
    EXPECT_TRUE(saw.isVisible());
    // At its rest place, hopping there in its wiggle.
    EXPECT_NEAR(saw.position().x, 805.86f, 0.01f);
    EXPECT_NEAR(saw.position().y, 123.6f, 10.01f);
    EXPECT_FALSE(garden_->tree().sawInHand->isVisible());
}

TEST_F(GardenTakenOnTheWay, TheShovelTakenOnItsWayBackStaysUnderTheFinger) {
    const engine::Sprite& shovel = garden_->shovel();
    // On its way back to the cart after an early release.
    playUntil(Step::FirstLoadPick);
    player_->wait(60);
    pick(shovel);
    player_->move({600, 500});
    player_->up();
    player_->wait(4);
    pick(shovel);
    ASSERT_EQ(garden_->step(), Step::FirstLoadCarry);
    holdStill(shovel, {600, 500}, 40, Step::FirstLoadCarry);
    player_->up();

    // On its way back to the cart after the first pour.
    playUntil(Step::SecondLoadPick);
    player_->wait(4);
    pick(shovel);
    ASSERT_EQ(garden_->step(), Step::SecondLoadCarry);
    holdStill(shovel, {600, 500}, 60, Step::SecondLoadCarry);
    player_->up();

    // On its way down to the ground for the smoothing.
    playUntil(Step::SmoothingPick);
    player_->up();
    player_->wait(4);
    pick(shovel);
    ASSERT_EQ(garden_->step(), Step::Smoothing);
    holdStill(shovel, {800, 500}, 40, Step::Smoothing);
    player_->up();

    // Sliding in for the digging.
    playUntil(Step::DigPick);
    player_->up();
    std::optional<Vec2> first;
    while (!(first = player_->pickPoint(shovel))) player_->wait();
    player_->down(*first);
    ASSERT_EQ(garden_->step(), Step::Digging);
    holdStill(shovel, {800, 600}, 50, Step::Digging);
}

}  // namespace
