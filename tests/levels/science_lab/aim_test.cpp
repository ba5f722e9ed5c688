// The science lab aimed at as a child aims: the spray's mist is drawn where
// the spray works, each drag hint ends with the thing it takes where that
// thing goes, and each tap hint taps, its fingertip coming down on the thing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "engine/scene_manager.h"
#include "science_lab_fixture.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/hint_copy.h"
#include "support/science_lab_script.h"

namespace {

using namespace testplay;
using Step = ScienceLab_View::Step;
using engine::Rect;
using engine::Vec2;

// The tools' hit markers, from the finger (the level's rules).
constexpr Vec2 kSprayBoxFromFinger{110, 65};
constexpr Vec2 kJetBoxFromFinger{220, 80};
constexpr Vec2 kWiperBoxFromFinger{-70, -150};
constexpr Vec2 kTapeBoxFromFinger{60, 0};

Rect around(Vec2 middle, engine::Size size) {
    return {{middle.x - size.width / 2, middle.y - size.height / 2}, size};
}
Rect grown(Rect r, float by) {
    return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

class ScienceLabAim : public ScienceLabFixture {
protected:
    ScienceLabAim() : ScienceLabFixture({.checkPaint = false}) {}
    void playUntil(const std::function<bool()>& done, double seconds = 300) {
        const double limit = engine::SceneManager::instance().time() + seconds;
        while (!done() && engine::SceneManager::instance().time() < limit) script_.act(*player_);
        ASSERT_TRUE(done()) << script_.where();
    }

    // Plays the level through and hands over the first showing of the hint
    // hand that began at each step as it ends (the hand hides): the step, and
    // the fingertip frame by frame while it showed. The level is then as the
    // child sees it at the end of that showing.
    void watchHints(const std::function<void(int, const std::vector<Vec2>&)>& ended) {
        const engine::Sprite& hand = *lab_->frame().hintHand;
        std::set<int> watched;
        int since = -1;
        std::vector<Vec2> way;
        while (!script_.finished() && engine::SceneManager::instance().time() < 900) {
            script_.act(*player_);
            if (!ScienceLabScript::level()) break;
            if (hand.isVisible() && hand.numberOfRunningActions() > 0) {
                if (since < 0) since = int(lab_->step());
                way.push_back(fingertipOf(hand));
            } else if (since >= 0) {
                if (watched.insert(since).second) ended(since, way);
                since = -1;
                way.clear();
            }
        }
    }
};

// Where the visible puffs of a tool's spray lie over one second of work, the
// finger held at `finger`: how many were seen, how many strayed more than 24
// units outside the tool's working box, and how many fell in each of the
// box's sixths beyond the nozzle (three columns from the nozzle on, two rows).
struct SprayCover {
    int seen = 0;
    int astray = 0;
    float farthest = 0;
    std::array<int, 6> cells{};
};

SprayCover coverOf(TouchPlayer& player, Vec2 finger, Vec2 nozzleFromFinger,
                   const engine::ParticleSystem& puffs, const engine::Sprite& workingBox) {
    constexpr int kColumns = 3, kRows = 2;
    SprayCover cover;
    for (int frame = 0; frame < 60; ++frame) {
        player.move(finger + Vec2{frame % 2 ? 2.0f : -2.0f, 0});
        const engine::ParticleDescription& drawn = puffs.emitter().description();
        const Rect box = workingBox.boundingBox();
        const float from = player.finger().x + nozzleFromFinger.x;
        for (int k = 0; k < puffs.particleCount(); ++k) {
            const engine::Particle& puff = puffs.emitter().particles()[k];
            if (puff.color.a * engine::fadeEnvelope(drawn, puff) < 96) continue;  // too faint to be seen
            ++cover.seen;
            const Vec2 at = puffs.position() + puff.position;
            const float off = std::max(std::abs(at.x - box.midX()) - box.size.width / 2,
                                       std::abs(at.y - box.midY()) - box.size.height / 2);
            cover.farthest = std::max(cover.farthest, off);
            if (off > 24) {
                ++cover.astray;
                continue;
            }
            const int col = std::clamp(int((at.x - from) / (box.maxX() - from) * kColumns), 0, kColumns - 1);
            const int row = std::clamp(int((at.y - box.origin.y) / box.size.height * kRows), 0, kRows - 1);
            ++cover.cells[std::size_t(row * kColumns + col)];
        }
    }
    return cover;
}

void expectFills(const SprayCover& cover) {
    ASSERT_GT(cover.seen, 100);
    EXPECT_EQ(cover.astray, 0) << "of " << cover.seen << " visible puffs; the farthest " << cover.farthest
                               << " units outside the working box";
    for (std::size_t c = 0; c < cover.cells.size(); ++c)
        EXPECT_GE(cover.cells[c], cover.seen / 50)
            << "of " << cover.seen << " visible puffs, " << cover.cells[c] << " in the box's "
            << (c < 3 ? "lower" : "upper") << " row, column " << c % 3 + 1 << " of 3 from the nozzle";
}

// The spray works only where its box is, 110 right of and 65 above the
// finger, 128 by 64. Its mist is what a child aims with: a mist that faded
// 40 units short of the box's far end soaked spills it was not seen to
// reach. Over a second of spraying the visible puffs fill the box beyond the
// nozzle (50 right of and 75 above the finger), every sixth of it, and none
// strays far outside it.
TEST_F(ScienceLabAim, TheSpraysMistFillsWhereItSprays) {
    playUntil([&] { return lab_->step() == Step::Spraying; });
    // Over the bench, clear of the spills.
    expectFills(coverOf(*player_, {600, 420}, {50, 75}, *lab_->spills().mist, *lab_->spills().sprayBox));
}

// The same of the extinguisher's jet, from its horn (130 right of and 70
// above the finger) over its box (220 right of and 80 above it, 320 by 64).
TEST_F(ScienceLabAim, TheExtinguishersJetFillsWhereItPutsOut) {
    playUntil([&] { return lab_->step() == Step::Extinguishing; });
    // Low on the left, where the jet reaches no fire.
    expectFills(coverOf(*player_, {60, 330}, {130, 70}, *lab_->fires().jet, *lab_->fires().jetBox));
}

// A child sweeps the jet through the flames as they are drawn. Each fire's
// box was 32 x 32 at the foot of flames that lick 75 units up: the jet went
// over their upper half, under its foam, and put out nothing. Over a second,
// the visible tongues of every fire lie in its box, give or take 8 units.
TEST_F(ScienceLabAim, EachFiresBoxCoversItsFlames) {
    playUntil([&] { return lab_->step() == Step::ExtinguisherPick; });
    const auto& fires = lab_->fires();
    for (std::size_t k = 0; k < fires.boxes.size(); ++k) {
        const engine::ParticleSystem& flames = *fires.flames[k];
        const Rect box = grown(fires.boxes[k]->boundingBox(), 8);
        int seen = 0, outside = 0;
        for (int frame = 0; frame < 60; ++frame) {
            player_->wait();
            const engine::ParticleDescription& drawn = flames.emitter().description();
            for (int p = 0; p < flames.particleCount(); ++p) {
                const engine::Particle& tongue = flames.emitter().particles()[p];
                if (tongue.color.a * engine::fadeEnvelope(drawn, tongue) < 96)
                    continue;  // too faint to be seen
                ++seen;
                outside += !box.containsPoint(flames.position() + tongue.position);
            }
        }
        ASSERT_GT(seen, 100) << "fire " << k + 1;
        EXPECT_LE(outside, seen / 20)
            << "fire " << k + 1 << ": of " << seen << " visible tongues, " << outside << " outside its box";
    }
}

// The panel that brings the tape and the new fuse stands in the frame's
// bottom-left corner. Painted up to 6 units from the frame's edges, it read
// as a tray cut off by the window; its board keeps clear of both edges.
TEST_F(ScienceLabAim, TheToolPanelStandsClearOfTheFramesEdges) {
    playUntil([&] { return lab_->step() == Step::FirstTapePick; });
    player_->wait(150);  // it slides in from 1 s to 2 s
    const engine::Sprite& panel = *lab_->frame().toolPanel;
    const Rect box = panel.boundingBox();
    ASSERT_LT(box.origin.x, 12);  // the corner, as the level places it
    constexpr float kClear = 12;
    int painted = 0;
    float nearest = 1e9f;
    for (float y = box.origin.y; y < box.maxY(); y += 1) {
        for (float x = box.origin.x; x < box.maxX(); x += 1) {
            if (!panel.paintsAt(panel.toLocal(lab_->toWorld({x, y})))) continue;
            ++painted;
            nearest = std::min({nearest, x, y});
        }
    }
    ASSERT_GT(painted, 1000);
    EXPECT_GE(nearest, kClear) << "the panel paints " << nearest << " units from the frame's edge";
}

// A child copies a drag hint by letting go where the fingertip stops: there
// the thing it took must be where its step wants it, and the hand must
// point at that place, not beside it.
TEST_F(ScienceLabAim, EachDragHintEndsWithItsThingInPlace) {
    const ScienceLab_View& lab = *lab_;
    // The middle of a box.
    const auto mid = [](Rect r) { return Vec2{r.midX(), r.midY()}; };
    constexpr float kNear = 8;
    const auto tape = [&](int piece) {
        return [&, piece](Vec2 finger) {
            const Vec2 sticky = finger + kTapeBoxFromFinger;
            EXPECT_TRUE(
                grown(lab.taping().pieces[std::size_t(piece)]->boundingBox(), kNear).containsPoint(sticky))
                << "the roll's sticky end stops at (" << sticky.x << ", " << sticky.y << "), off joint "
                << piece + 1;
        };
    };
    const std::map<int, std::pair<const char*, std::function<void(Vec2)>>> checks{
        {int(Step::FiresOut),
         {"a burnt thing into the bin",
          [&](Vec2 finger) {
              // A burnt thing is held by the middle of its right edge.
              const engine::Size paper = lab.burntItems().items[3]->boundingBox().size;
              const Rect held{{finger.x - paper.width, finger.y - paper.height / 2}, paper};
              const Rect bin = lab.burntItems().binFront->boundingBox();
              EXPECT_TRUE(held.intersectsRect(bin))
                  << "the paper held at (" << finger.x << ", " << finger.y << ") is not over the bin";
              EXPECT_TRUE(bin.containsPoint(finger))
                  << "the fingertip stops at (" << finger.x << ", " << finger.y << "), off the bin";
          }}},
        {int(Step::Wires),
         {"wire 1's upper end onto its lower end",
          [&](Vec2 finger) {
              EXPECT_LE((finger - mid(lab.wires().endBoxes[3]->boundingBox())).length(), kNear)
                  << "the fingertip stops at (" << finger.x << ", " << finger.y << "), beside the lower end";
          }}},
        {int(Step::FirstTapePick), {"tape pass 1", tape(0)}},
        {int(Step::FirstTapeDone), {"tape pass 2", tape(1)}},
        {int(Step::SecondTapeDone), {"tape pass 3", tape(2)}},
        {int(Step::NewFusePick),
         {"the new fuse into its slot",
          [&](Vec2 finger) {
              EXPECT_LE((finger - mid(lab.fuse().slotBox->boundingBox())).length(), kNear)
                  << "the fingertip stops at (" << finger.x << ", " << finger.y << "), off the slot's middle";
          }}},
    };
    std::set<int> checked;
    watchHints([&](int step, const std::vector<Vec2>& way) {
        const auto check = checks.find(step);
        if (check == checks.end()) return;
        SCOPED_TRACE(check->second.first);
        checked.insert(step);
        // The hand hides in the frame it arrives, so the last frame it shows
        // in is one frame's move short of the end.
        const Vec2 last = way.back();
        check->second.second(way.size() > 1 ? last + (last - way[way.size() - 2]) : last);
    });
    for (const auto& [step, check] : checks)
        EXPECT_TRUE(checked.count(step)) << check.first << ": never shown";
}

// A rubbing tool's hint goes round all its work: from the tool at rest over
// every fire or spill in turn, rubbing there with the tool's working box on
// it, and back to the tool to go round again. Each used to be a drag to one
// fire or spill with a few swings there: copied, it put out one fire of
// seven, or soaked and wiped one spill of three.
TEST_F(ScienceLabAim, EachRubbingToolsHintGoesOverAllItsWork) {
    const ScienceLab_View& lab = *lab_;
    using Sprites = std::vector<const engine::Sprite*>;
    const auto sprites = [](const auto& all) { return Sprites(all.begin(), all.end()); };
    struct Row {
        Step step;
        const char* what;
        Vec2 boxFromFinger;
        const engine::Sprite* box;
        Sprites work;
        const engine::Sprite* tool;
    };
    const Row rows[] = {
        {Step::ExtinguisherPick, "the extinguisher over the fires", kJetBoxFromFinger, lab.fires().jetBox,
         sprites(lab.fires().boxes), lab.fires().extinguisher},
        {Step::SprayPick, "the spray over the spills", kSprayBoxFromFinger, lab.spills().sprayBox,
         sprites(lab.spills().spills), lab.spills().spray},
        {Step::WiperPick, "the wiper over the spills", kWiperBoxFromFinger, lab.spills().wiperBox,
         sprites(lab.spills().spills), lab.spills().wiper},
    };
    const engine::Sprite& hand = *lab.frame().hintHand;
    // A rub there, not a pass: the box on it for a third of a second.
    constexpr int kRubFrames = 20;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        playUntil([&] {
            return lab.step() == row.step && hand.isVisible() && hand.numberOfRunningActions() > 0 &&
                   row.tool->numberOfRunningActions() == 0;
        });
        if (player_->isDown()) player_->up();
        // One round, from the hand's rest on the tool until it is back there.
        for (int n = 0; n < 720; ++n) {
            const Vec2 before = fingertipOf(hand);
            player_->wait();
            if (fingertipOf(hand) == before) break;
        }
        std::vector<Vec2> way{fingertipOf(hand)};
        bool away = false;
        for (int n = 0; n < 1800 && !(away && (fingertipOf(hand) - way.front()).length() < 1.5f); ++n) {
            player_->wait();
            away = away || (fingertipOf(hand) - way.front()).length() > 6;
            way.push_back(fingertipOf(hand));
        }
        ASSERT_TRUE(away && (way.back() - way.front()).length() < 1.5f)
            << "the hand does not come back to go round again";
        EXPECT_TRUE(row.tool->boundingBox().containsPoint(way.front())) << "the round starts off the tool";
        const engine::Size box = row.box->boundingBox().size;
        for (const engine::Sprite* work : row.work) {
            int frames = 0;
            for (const Vec2 finger : way)
                frames += around(finger + row.boxFromFinger, box).intersectsRect(work->boundingBox());
            EXPECT_GE(frames, kRubFrames) << "the round passes the one at (" << work->boundingBox().midX()
                                          << ", " << work->boundingBox().midY() << ") by";
        }
    }
}

// At the steps of many things, the hint comes back for each: copied, every
// showing takes the next burnt thing into the bin, or joins the next wire,
// until none is left. It used to go at the first pick for the rest of the
// step, and a child copying it got one of six things binned, one of three
// wires joined.
TEST_F(ScienceLabAim, TheHintComesBackForEveryBurntThingAndWire) {
    const ScienceLab_View& lab = *lab_;
    const engine::Sprite& hand = *lab.frame().hintHand;
    const auto binsLeft = [&] {
        return std::count(lab.burntItems().flags.begin(), lab.burntItems().flags.end(),
                          ScienceLab_View::ItemFlag::InPlace);
    };
    const auto wiresLeft = [&] {
        return std::count_if(lab.wires().full.begin(), lab.wires().full.end(), [](const engine::Sprite* w) {
            return w->opacity() == ScienceLab_View::kWireCut;
        });
    };
    struct Row {
        Step step;
        const char* what;
        std::function<long()> left;
    };
    const Row rows[] = {{Step::BurntItems, "a burnt thing", binsLeft}, {Step::Wires, "a wire", wiresLeft}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        playUntil([&] { return lab.step() == row.step; });
        if (player_->isDown()) player_->up();
        for (long left = row.left(); lab.step() == row.step;) {
            // A failure leaves the rest of the step to the script, so that the next row is still tried.
            const std::vector<Vec2> way = watchDragHint(*player_, hand, fingertipOf);
            if (way.empty()) {
                ADD_FAILURE() << "no hint with " << left << " left";
                break;
            }
            if (!copyDragHint(*player_, way)) {
                ADD_FAILURE() << "the hint starts out of reach";
                break;
            }
            if (row.left() >= left) {
                ADD_FAILURE() << "copied, the hint from (" << way.front().x << ", " << way.front().y
                              << ") to (" << way.back().x << ", " << way.back().y << ") does nothing";
                break;
            }
            left = row.left();
        }
    }
}

// A tap hint taps: the fingertip comes down at least a finger's breadth onto
// the thing and lifts, and where it comes down the thing paints, a finger's
// breadth round. A hand that only showed and hid in place read as a picture,
// not as a tap.
TEST_F(ScienceLabAim, EachTapHintComesDownOnItsThing) {
    const ScienceLab_View& lab = *lab_;
    struct Row {
        Step shownAt;
        const char* what;
        const engine::Sprite* thing;
    };
    const Row rows[] = {
        {Step::SpillsDone, "the wall box", lab.wires().wallBox},
        {Step::BoxOpening, "the box's cover", lab.wires().cover},
        {Step::CoverSliding, "the On switch", lab.wires().onSwitch},
        {Step::ThirdTapeDone, "the old fuse", lab.fuse().oldFuse},
        {Step::FuseWiggling, "the old fuse again", lab.fuse().oldFuse},
    };
    std::set<int> checked;
    watchHints([&](int step, const std::vector<Vec2>& way) {
        for (const Row& row : rows) {
            if (int(row.shownAt) != step) continue;
            SCOPED_TRACE(row.what);
            checked.insert(step);
            const auto byHeight = [](Vec2 a, Vec2 b) { return a.y < b.y; };
            const Vec2 down = *std::min_element(way.begin(), way.end(), byHeight);
            const Vec2 up = *std::max_element(way.begin(), way.end(), byHeight);
            EXPECT_GE(up.y - down.y, 16) << "the hand rests; it does not tap";
            EXPECT_LE(std::abs(up.x - down.x), 1) << "the tap is not straight down";
            // A finger is not a point: the thing paints a finger's breadth round it.
            constexpr float kFingerBreadth = 8;
            for (Vec2 off : {Vec2{0, 0}, Vec2{kFingerBreadth, 0}, Vec2{-kFingerBreadth, 0},
                             Vec2{0, kFingerBreadth}, Vec2{0, -kFingerBreadth}}) {
                const Vec2 at = down + off;
                EXPECT_TRUE(row.thing->isVisible() && row.thing->boundingBox().containsPoint(at) &&
                            row.thing->paintsAt(row.thing->toLocal(lab.toWorld(at))))
                    << "it comes down at (" << down.x << ", " << down.y
                    << "), and the thing paints nothing at (" << at.x << ", " << at.y << ")";
            }
        }
    });
    for (const Row& row : rows) EXPECT_TRUE(checked.count(int(row.shownAt))) << row.what << ": never shown";
}

}  // namespace

// A rubbing tool's hint first shows with its tool come to rest under the
// fingertip. The wiper slides in from the left 2 s after the spray goes and
// comes to rest at 3 s; its hint used to start at 2 s, pointing for a second
// at the empty floor where the wiper was still to come.
TEST_F(ScienceLabAim, EachRubbingToolsHintShowsOnTheToolAtRest) {
    const ScienceLab_View& lab = *lab_;
    const struct {
        Step step;
        const engine::Sprite* tool;
    } rows[] = {{Step::ExtinguisherPick, lab.fires().extinguisher},
                {Step::SprayPick, lab.spills().spray},
                {Step::WiperPick, lab.spills().wiper}};
    const engine::Sprite& hand = *lab.frame().hintHand;
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.step));
        playUntil([&] { return lab.step() == row.step; });
        if (player_->isDown()) player_->up();
        for (int n = 0; n < 600 && !(hand.isVisible() && hand.numberOfRunningActions() > 0); ++n)
            player_->wait();
        ASSERT_TRUE(hand.isVisible()) << "no hint";
        EXPECT_EQ(row.tool->numberOfRunningActions(), 0u) << "the tool is still on its way";
        EXPECT_TRUE(row.tool->boundingBox().containsPoint(fingertipOf(hand)))
            << "the hand points at (" << fingertipOf(hand).x << ", " << fingertipOf(hand).y << ")";
    }
}
