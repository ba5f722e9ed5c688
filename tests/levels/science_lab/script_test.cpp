// The science lab's script pinned by its numbers: the lab is played once by
// the test player, through touches alone, and every frame is watched. What
// was seen is then held against tables worked out by hand from the level's
// rules: how many weakenings, soaks and wipes each rubbing step takes and
// what it leaves, how long each waiting step lasts, where and when each
// hint shows, and which sounds play at each step, in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/particle_system.h"
#include "engine/scene_manager.h"
#include "levels/toy_repair/toy_repair.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/playthrough.h"
#include "support/science_lab_script.h"
#include "support/script_helpers.h"

namespace {

using namespace testplay;
using Step = ScienceLab_View::Step;
using engine::Vec2;

constexpr double kFrame = 1.0 / 60;
// A timer started by a touch counts the frame of the touch: it may fire up
// to two frames before its delay counted from the end of that frame.
constexpr double kTimerSlack = 2.5 * kFrame;

// A praise voice is one of eight, picked at random: the tables say "praise".
const std::set<std::string> kPraise{"amezing123k.mp3",   "awesome123k.mp3",   "beautyful123k.mp3",
                                    "wonderful123k.mp3", "fantastic123k.mp3", "great123k.mp3",
                                    "perfect123k.mp3",   "well_done123k.mp3"};

struct Sound {
    double at;  // game time
    int step;   // the step at the end of the frame it started in
    std::string name;
};

struct HintShown {
    double at;
    int step;
    Vec2 from;                  // where the hand was in the frame it started
    std::optional<Vec2> to;     // where it first hid: a drag hint's end, a tap hint's place
    std::vector<Vec2> shownAt;  // where it showed again
};

// Everything the watch of one playthrough saw.
struct Watched {
    bool finished = false;
    std::map<int, double> entered;  // the first time the lab was at each step
    std::vector<Sound> sounds;
    std::vector<HintShown> hints;
    double nextPlacedAt = -1;

    // Step 1: weakenings, each a fire whose strength fell but stayed above 0.
    int weakenings = 0;
    int weakeningsAtFireBarFull = -1;  // before the move that fills it
    std::array<int, 7> fireWeakenings{};
    std::vector<int> fireWeakeningsWhenOut;  // of each fire that went out before the bar filled
    int outMovesThatFilledTheBar = 0;
    bool fireBarFollowsWeakenings = true;
    // Step 5: soaks, each a spill whose opacity rose.
    int soaks = 0;
    int soaksAtSprayBarFull = -1;
    std::array<int, 3> spillSoaks{};
    int highestSoakedSpill = 0;
    bool ringGoesPastTwoFortyFour = true;
    bool sprayBarFollowsSoaks = true;
    // Step 7: wipes, each a spill whose opacity fell.
    int wipes = 0;
    int wipesAtWipeBarFull = -1;
    std::array<int, 3> spillWipes{};
    std::vector<int> spillWipesWhenFinished;
    std::vector<int> spillOpacityBeforeFinish;
    bool wipeBarFollowsWipes = true;
    // Counts: items binned when the lab moved on, wires joined when it moved on.
    int binnedWhenSprayCame = -1;
    int stepWithFiveBinned = -1;
    int joinedWhenTapeCame = -1;
    int stepWithTwoJoined = -1;
    // What the completions left.
    std::array<int, 7> firesAfterFireBar{};
    std::array<bool, 7> flamesAfterFireBar{};
    float fireBarAfter = -1, sprayBarAfter = -1, wipeBarAfter = -1;
    std::array<int, 3> spillsAfterSprayBar{};
    std::array<bool, 3> ringsAfterSprayBar{};
    std::array<int, 3> spillsAfterWipeBar{};
    std::array<int, 3> wiresAfterJoin{};
    std::vector<int> tapePiecesShown;  // tape pieces in the order they showed
    int levelnoAfterNext = -1;
    // When each watched thing reached its place, each time it did.
    std::map<std::string, std::vector<double>> arrivals;
};

// Plays the lab once from its opening to the between-levels screen, watching.
class Watcher {
public:
    Watched watch() {
        GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
        LEVELNO = 3;
        EXPECT_TRUE(openLevel(3));
        ScienceLab_View* lab = ScienceLabScript::level();
        EXPECT_NE(lab, nullptr);
        if (!lab) return {};
        ScienceLabScript script({});
        TouchPlayer player(*lab, {});
        engine::SceneManager& manager = engine::SceneManager::instance();
        lab_ = lab;
        remember();
        const double start = manager.time();
        record(env, start);
        w_.entered[0] = start;
        while (!script.finished() && manager.time() < start + 900) {
            script.act(player);
            if (!ScienceLabScript::level()) break;
            look(manager.time());
            record(env, manager.time());
            remember();
        }
        manager.stepFrame();
        w_.finished = script.finished() && runningLevel<loading_screen_complete>() != nullptr;
        w_.levelnoAfterNext = LEVELNO;
        return w_;
    }

private:
    void record(GameEnvironment& env, double now) {
        const auto calls = env.audio().calls();
        for (; seenCalls_ < calls.size(); ++seenCalls_) {
            const auto& call = calls[seenCalls_];
            if (call.kind != engine::RecordingAudioDevice::Kind::Start) continue;
            // The background music comes and goes with the banner fit, not the script.
            if (call.name == "bg_new_one.mp3") continue;
            w_.sounds.push_back({now, lab_ ? int(lab_->step()) : -1,
                                 kPraise.count(call.name) ? std::string("praise") : call.name});
        }
    }

    void remember() {
        step_ = lab_->step();
        for (std::size_t k = 0; k < 7; ++k) fires_[k] = lab_->fires().boxes[k]->opacity();
        for (std::size_t k = 0; k < 3; ++k) spills_[k] = lab_->spills().spills[k]->opacity();
        for (std::size_t k = 0; k < 3; ++k) pieces_[k] = lab_->taping().pieces[k]->isVisible();
        const engine::Sprite& hand = *lab_->frame().hintHand;
        handRunning_ = hand.numberOfRunningActions() > 0;
        handVisible_ = hand.isVisible();
        nextX_ = lab_->frame().nextButton->position().x;
    }

    void look(double now) {
        const ScienceLab_View& lab = *lab_;
        const Step step = lab.step();
        if (!w_.entered.count(int(step))) w_.entered[int(step)] = now;
        lookAtFires(step);
        lookAtSpills(step);
        lookAtCounts(step);
        lookAtHint(now, step);
        for (std::size_t k = 0; k < 3; ++k) {
            if (!pieces_[k] && lab.taping().pieces[k]->isVisible()) w_.tapePiecesShown.push_back(int(k) + 1);
        }
        if (nextX_ > 1024 && lab.frame().nextButton->position().x < 1024) w_.nextPlacedAt = now;
        lookAtArrivals(now);
    }

    // Things that come and go, and the place (or scale) that counts as arrived.
    struct Watch {
        const char* name;
        std::function<Vec2(const ScienceLab_View&)> value;
        Vec2 there;
    };
    static const std::vector<Watch>& watches() {
        static const std::vector<Watch> kWatches{
            {"extinguisher",
             [](const ScienceLab_View& l) { return l.fires().extinguisher->position(); },
             {47.77f, 128.40f}},
            {"bin",
             [](const ScienceLab_View& l) { return l.burntItems().binFront->position(); },
             {110.87f, 40.80f}},
            {"spray", [](const ScienceLab_View& l) { return l.spills().spray->position(); }, {68.51f, 114}},
            {"wiper", [](const ScienceLab_View& l) { return l.spills().wiper->position(); }, {181.18f, 216}},
            {"bar frame",
             [](const ScienceLab_View& l) { return l.frame().barFrame->position(); },
             {992.45f, 318}},
            {"zoom open",
             [](const ScienceLab_View& l) {
                 return Vec2{l.frame().zoomLayer->scaleX(), 0};
             },
             {1, 0}},
            {"zoom shut",
             [](const ScienceLab_View& l) {
                 return Vec2{l.frame().zoomLayer->scaleX(), 0};
             },
             {0, 0}},
            {"cover away", [](const ScienceLab_View& l) { return l.wires().cover->position(); }, {2000, 384}},
            {"tool panel",
             [](const ScienceLab_View& l) { return l.frame().toolPanel->position(); },
             {89.24f, 160.80f}},
            {"tape roll",
             [](const ScienceLab_View& l) { return l.taping().roll->position(); },
             {109.07f, 111.60f}},
            {"new fuse",
             [](const ScienceLab_View& l) { return l.fuse().newFuse->position(); },
             {117.18f, 164.40f}},
            {"new fuse in",
             [](const ScienceLab_View& l) { return l.fuse().newFuse->position(); },
             {762.59f, 384}},
            // Gone: 500 left of their rest places, or 500 right for the bar frame.
            {"extinguisher gone",
             [](const ScienceLab_View& l) { return l.fires().extinguisher->position(); },
             {47.77f - 500, 128.40f}},
            {"bin gone",
             [](const ScienceLab_View& l) { return l.burntItems().binFront->position(); },
             {110.87f - 500, 40.80f}},
            {"bar frame out",
             [](const ScienceLab_View& l) { return l.frame().barFrame->position(); },
             {992.45f + 500, 318}},
            {"spray gone",
             [](const ScienceLab_View& l) { return l.spills().spray->position(); },
             {68.51f - 500, 114}},
            {"wiper gone",
             [](const ScienceLab_View& l) { return l.spills().wiper->position(); },
             {181.18f - 500, 216}},
            {"tape roll gone",
             [](const ScienceLab_View& l) { return l.taping().roll->position(); },
             {109.07f - 500, 111.60f}},
            {"tool panel gone",
             [](const ScienceLab_View& l) { return l.frame().toolPanel->position(); },
             {89.24f - 500, 160.80f}},
            {"cover shown",
             [](const ScienceLab_View& l) {
                 return Vec2{float(l.wires().cover->isVisible()), 0};
             },
             {1, 0}},
            {"fire bar aside",
             [](const ScienceLab_View& l) { return l.frame().fireBar->position(); },
             {992.45f + 500, 318}},
            {"spray bar aside",
             [](const ScienceLab_View& l) { return l.frame().sprayBar->position(); },
             {992.45f + 500, 318}},
            {"wipe bar aside",
             [](const ScienceLab_View& l) { return l.frame().wipeBar->position(); },
             {992.45f + 500, 318}},
            {"More grown",
             [](const ScienceLab_View& l) {
                 return Vec2{l.frame().moreButton->scaleX(), 0};
             },
             {1.1f, 0}},
            {"More back",
             [](const ScienceLab_View& l) {
                 return Vec2{l.frame().moreButton->scaleX(), 0};
             },
             {1, 0}},
            {"item 1 grown",
             [](const ScienceLab_View& l) {
                 return Vec2{l.burntItems().items[0]->scaleX(), 0};
             },
             {1.05f, 0}},
            {"old fuse home",
             [](const ScienceLab_View& l) { return l.fuse().oldFuse->position(); },
             {762.59f, 384}},
            {"old fuse out",
             [](const ScienceLab_View& l) { return l.fuse().oldFuse->position(); },
             {762.59f, 384 - 700}},
            {"items pulse",
             [](const ScienceLab_View& l) {
                 return Vec2{float(l.burntItems().items[0]->scaleX() > 1.001f), 0};
             },
             {1, 0}},
        };
        return kWatches;
    }

    void lookAtArrivals(double now) {
        const auto& all = watches();
        if (arrived_.size() != all.size()) arrived_.assign(all.size(), true);  // as they stand at the start
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Vec2 v = all[k].value(*lab_);
            // Places to a hundredth; a scale, which moves slowly, to a ten-thousandth.
            const float near = all[k].there.x < 2 && all[k].there.y == 0 ? 1e-4f : 0.01f;
            const bool there = std::abs(v.x - all[k].there.x) < near && std::abs(v.y - all[k].there.y) < near;
            if (there && !arrived_[k]) w_.arrivals[all[k].name].push_back(now);
            arrived_[k] = there;
        }
    }

    void lookAtFires(Step step) {
        if (step_ != Step::Extinguishing) return;
        const ScienceLab_View& lab = *lab_;
        for (std::size_t k = 0; k < 7; ++k) {
            const int now = lab.fires().boxes[k]->opacity();
            if (now < fires_[k] && now > 0) {
                ++w_.weakenings;
                ++w_.fireWeakenings[k];
            } else if (now == 0 && fires_[k] > 0 && step == Step::Extinguishing) {
                w_.fireWeakeningsWhenOut.push_back(w_.fireWeakenings[k]);
            }
        }
        if (step == Step::Extinguishing) {
            // working: each weakening adds 0.972644376899696 to the fire bar.
            if (std::abs(lab.frame().fireBar->percentage() - w_.weakenings * 0.972644376899696) > 1e-3)
                w_.fireBarFollowsWeakenings = false;
        } else if (step == Step::FiresOut) {
            w_.weakeningsAtFireBarFull = w_.weakenings;
            w_.fireBarAfter = lab.frame().fireBar->percentage();
            for (std::size_t k = 0; k < 7; ++k) {
                w_.firesAfterFireBar[k] = lab.fires().boxes[k]->opacity();
                w_.flamesAfterFireBar[k] = lab.fires().flames[k]->isVisible();
            }
        }
    }

    void lookAtSpills(Step step) {
        const ScienceLab_View& lab = *lab_;
        const auto& spills = lab.spills();
        if (step_ == Step::Spraying) {
            for (std::size_t k = 0; k < 3; ++k) {
                const int now = spills.spills[k]->opacity();
                if (step == Step::Spraying && now > spills_[k]) {
                    w_.soaks += now - spills_[k] == 1 ? 1 : 1000;  // a rise other than one fails the count
                    ++w_.spillSoaks[k];
                }
                if (step == Step::Spraying) {
                    w_.highestSoakedSpill = std::max(w_.highestSoakedSpill, now);
                    // working: a spill past 244 loses its ring at once; the rings show 3 s
                    // after the burnt items are binned, before the spray is picked.
                    if (spills.rings[k]->isVisible() != (now <= 244)) w_.ringGoesPastTwoFortyFour = false;
                }
            }
            if (step == Step::Spraying &&
                std::abs(lab.frame().sprayBar->percentage() - w_.soaks * 0.239885057471264) > 1e-3)
                w_.sprayBarFollowsSoaks = false;
            if (step == Step::WiperPick) {
                w_.soaksAtSprayBarFull = w_.soaks;
                w_.sprayBarAfter = lab.frame().sprayBar->percentage();
                for (std::size_t k = 0; k < 3; ++k) {
                    w_.spillsAfterSprayBar[k] = spills.spills[k]->opacity();
                    w_.ringsAfterSprayBar[k] = spills.rings[k]->isVisible();
                }
            }
        }
        if (step_ == Step::Wiping) {
            for (std::size_t k = 0; k < 3; ++k) {
                const int now = spills.spills[k]->opacity();
                const bool parked = spills.spills[k]->position().x > 1024;
                if (step == Step::Wiping && now < spills_[k]) {
                    ++w_.wipes;
                    ++w_.spillWipes[k];
                }
                // The wipe that finishes a spill sets it back to 11 as it parks it.
                if (step == Step::Wiping && parked && !finished_[k]) {
                    finished_[k] = true;
                    ++w_.wipes;
                    ++w_.spillWipes[k];
                    w_.spillWipesWhenFinished.push_back(w_.spillWipes[k]);
                    w_.spillOpacityBeforeFinish.push_back(now);
                }
            }
            if (step == Step::Wiping &&
                std::abs(lab.frame().wipeBar->percentage() - w_.wipes * 0.272108843537415) > 1e-3)
                w_.wipeBarFollowsWipes = false;
            if (step == Step::SpillsDone) {
                for (std::size_t k = 0; k < 3; ++k) w_.spillsAfterWipeBar[k] = spills.spills[k]->opacity();
                w_.wipesAtWipeBarFull = w_.wipes;
                w_.wipeBarAfter = lab.frame().wipeBar->percentage();
            }
        }
    }

    void lookAtCounts(Step step) {
        const ScienceLab_View& lab = *lab_;
        int binned = 0;
        for (ScienceLab_View::ItemFlag flag : lab.burntItems().flags)
            binned += flag >= ScienceLab_View::ItemFlag::Binned;
        if (binned == 5 && w_.stepWithFiveBinned < 0) w_.stepWithFiveBinned = int(step);
        if (step_ == Step::BurntItems && step == Step::SprayPick) w_.binnedWhenSprayCame = binned;
        int joined = 0;
        for (const engine::Sprite* wire : lab.wires().full) joined += wire->opacity() >= 250;
        if (joined == 2 && w_.stepWithTwoJoined < 0) w_.stepWithTwoJoined = int(step);
        if (step_ == Step::Wires && step == Step::FirstTapePick) {
            w_.joinedWhenTapeCame = joined;
            for (std::size_t k = 0; k < 3; ++k) w_.wiresAfterJoin[k] = lab.wires().full[k]->opacity();
        }
    }

    void lookAtHint(double now, Step step) {
        const engine::Sprite& hand = *lab_->frame().hintHand;
        const bool running = hand.numberOfRunningActions() > 0;
        if (running && !handRunning_) w_.hints.push_back({now, int(step), hand.position(), std::nullopt, {}});
        if (running && !w_.hints.empty()) {
            HintShown& hint = w_.hints.back();
            // A drag hint's sweep ends where the hand hides; it shows again where it starts.
            if (handVisible_ && !hand.isVisible() && !hint.to) hint.to = hand.position();
            if (!handVisible_ && hand.isVisible()) hint.shownAt.push_back(hand.position());
        }
    }

    ScienceLab_View* lab_ = nullptr;
    Watched w_;
    std::size_t seenCalls_ = 0;
    Step step_ = Step::ExtinguisherPick;
    std::array<int, 7> fires_{};
    std::array<int, 3> spills_{};
    std::array<bool, 3> finished_{};
    std::array<bool, 3> pieces_{};
    std::vector<bool> arrived_;
    bool handRunning_ = false;
    bool handVisible_ = false;
    float nextX_ = 0;
};

class ScienceLabWatched : public ::testing::Test {
protected:
    static void SetUpTestSuite() { watched_ = new Watched(Watcher().watch()); }
    static void TearDownTestSuite() {
        delete watched_;
        watched_ = nullptr;
    }
    static const Watched& w() { return *watched_; }
    static Watched* watched_;
};
Watched* ScienceLabWatched::watched_ = nullptr;

TEST_F(ScienceLabWatched, IsPlayedToTheBetweenLevelsScreenWhichOpensLevelFour) {
    EXPECT_TRUE(w().finished);
    EXPECT_EQ(w().levelnoAfterNext, 4);
}

// --- the rubbing and counting steps --------------------------------------------

// What each rubbing or counting step takes and leaves, as the test player
// played it: one row a figure, worked out from the rules.
TEST_F(ScienceLabWatched, EachStepTakesTheRulesCountAndLeavesWhatTheRulesSay) {
    const Watched& s = w();
    struct Row {
        const char* what;
        int seen;
        int expected;
    };
    const std::vector<Row> rows{
        // working: 100 / 0.972644376899696 = 102.81: 102 weakenings leave the bar at 99.21,
        // and the move with the 103rd fills it (the completion hides what that move did).
        {"weakenings before the move that fills the fire bar", s.weakeningsAtFireBarFull, 102},
        // working: the completion sets the bar to 99 (kept as an int to compare).
        {"fire bar after its completion", int(s.fireBarAfter), 99},
        // working: 103 = 6 * 15 + 13: six fires go out, after 15 weakenings each, before the bar fills.
        {"fires out before the bar fills", int(s.fireWeakeningsWhenOut.size()), 6},
        // working: 100 / 0.239885057471264 = 416.87: 416 soaks leave the bar at 99.79,
        // and the move with the 417th fills it.
        {"soaks before the move that fills the spray bar", s.soaksAtSprayBarFull, 416},
        // working: a spill soaks from 100 by 1 up to 245 and no further.
        {"highest soaked spill while spraying", s.highestSoakedSpill, 245},
        {"spray bar after its completion", int(s.sprayBarAfter), 99},
        // working: 100 / 0.272108843537415 = 367.5: 367 wipes leave the bar at 99.86, and
        // the move with the 368th fills it (the third spill's 122nd, from 13 to 11).
        {"wipes before the move that fills the wipe bar", s.wipesAtWipeBarFull, 367},
        // working: 368 = 2 * 123 + 122: two spills are finished before the bar fills.
        {"spills finished before the wipe bar fills", int(s.spillWipesWhenFinished.size()), 2},
        {"wipe bar after its completion", int(s.wipeBarAfter), 99},
        // working: six burnt items; the sixth bin moves the lab to step 4.
        {"items binned when the spray comes", s.binnedWhenSprayCame, 6},
        {"step with five items binned", s.stepWithFiveBinned, int(Step::BurntItems)},
        // working: three wires; the third join moves the lab to step 15.
        {"wires joined when the tape comes", s.joinedWhenTapeCame, 3},
        {"step with two wires joined", s.stepWithTwoJoined, int(Step::Wires)},
    };
    for (const Row& row : rows) EXPECT_EQ(row.seen, row.expected) << row.what;

    // working: a fire at 255 loses 16 a weakening while at 21 or more:
    // 255 - 15 * 16 = 15 < 21, so 15 weakenings, and the next move puts it out.
    for (int weakenings : s.fireWeakeningsWhenOut) EXPECT_EQ(weakenings, 15);
    // working: a spill at 255 loses 2 a wipe while at 11 or more:
    // 255 - 2 * 122 = 11, 11 - 2 = 9 <= 10, so the 123rd wipe finishes it.
    for (int wipes : s.spillWipesWhenFinished) EXPECT_EQ(wipes, 123);
    // working: a finished spill is set to 11 and parked.
    for (int opacity : s.spillOpacityBeforeFinish) EXPECT_EQ(opacity, 11);
    EXPECT_TRUE(s.fireBarFollowsWeakenings) << "each weakening adds 0.972644376899696";
    EXPECT_TRUE(s.sprayBarFollowsSoaks) << "each soak adds 0.239885057471264";
    EXPECT_TRUE(s.wipeBarFollowsWipes) << "each wipe adds 0.272108843537415";
    EXPECT_TRUE(s.ringGoesPastTwoFortyFour);

    // The completions put every fire out, soak every spill to 255 and take
    // every ring away, wipe every spill to 11, and make every wire 255.
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(s.firesAfterFireBar[k], 0) << "fire " << k + 1;
        EXPECT_FALSE(s.flamesAfterFireBar[k]) << "fire " << k + 1;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(s.spillsAfterSprayBar[k], 255) << "spill " << k + 1;
        EXPECT_FALSE(s.ringsAfterSprayBar[k]) << "spill " << k + 1;
        EXPECT_EQ(s.spillsAfterWipeBar[k], 11) << "spill " << k + 1;
        EXPECT_EQ(s.wiresAfterJoin[k], 255) << "wire " << k + 1;
    }
}

// --- the order and the waits -----------------------------------------------------

TEST_F(ScienceLabWatched, TheStepsComeInOrderAndEachWaitLastsItsTime) {
    const Watched& s = w();
    // Every step of the script is reached, in order of its number.
    std::vector<std::pair<double, int>> byTime;
    for (const auto& [step, at] : s.entered) byTime.push_back({at, step});
    std::sort(byTime.begin(), byTime.end());
    std::vector<int> order;
    for (const auto& [at, step] : byTime) order.push_back(step);
    std::vector<int> all(30);
    for (int k = 0; k < 30; ++k) all[k] = k;
    EXPECT_EQ(order, all);

    struct Wait {
        Step from;
        double seconds;  // from entering `from` to entering the step after it
    };
    constexpr std::array kWaits{
        Wait{Step::FiresOut, 3.1},        // working: GenVar_3 at 3.1 s after the fire bar fills
        Wait{Step::SpillsDone, 2.1},      // working: GenVar_9 at 2.1 s after the wipe bar fills
        Wait{Step::BoxOpening, 1.1},      // working: GenVar_11 at 1.1 s after the wall box tap
        Wait{Step::CoverSliding, 1.1},    // working: GenVar_13 at 1.1 s after the cover tap
        Wait{Step::FirstTapeDone, 2.1},   // working: GenVar_18 at 2.1 s after the first tape
        Wait{Step::SecondTapeDone, 2.1},  // working: GenVar_21 at 2.1 s after the second tape
        Wait{Step::ThirdTapeDone, 3.1},   // working: GenVar_24 at 3.1 s after the third tape
        Wait{Step::FuseWiggling, 1.1},    // working: GenVar_26 at 1.1 s after the first fuse tap
    };
    for (const Wait& wait : kWaits) {
        const int from = int(wait.from);
        ASSERT_TRUE(s.entered.count(from) && s.entered.count(from + 1)) << "step " << from;
        EXPECT_NEAR(s.entered.at(from + 1) - s.entered.at(from), wait.seconds, kTimerSlack)
            << "step " << from;
    }
    // working: ViewEnd_Particle at 4.5 s after the fuse goes in brings Next in.
    EXPECT_NEAR(s.nextPlacedAt - s.entered.at(int(Step::Finished)), 4.5, kTimerSlack);
    // working: the joints take their tape in the order wire 1, wire 3, wire 2,
    // which are tape pieces 1, 2 and 3.
    EXPECT_EQ(s.tapePiecesShown, (std::vector<int>{1, 2, 3}));
}

// When each thing that comes and goes gets to its place, counted from the
// step that sends it: the tool of each chore can be taken only from then.
TEST_F(ScienceLabWatched, EachToolArrivesAndLeavesAtItsTime) {
    const Watched& s = w();
    struct Arrival {
        const char* what;
        std::size_t nth;  // its first, second... arrival there
        int after;        // the step whose start sends it
        double seconds;
    };
    const std::vector<Arrival> kArrivals{
        // working: the extinguisher slides in over 1 s from the set-up.
        {"extinguisher", 0, 0, 1},
        // working: the fire bar's completion sends it back to its rest in 1 s.
        {"extinguisher", 1, int(Step::FiresOut), 1},
        // working: the bin waits 2 s and slides in over 1 s.
        {"bin", 0, int(Step::FiresOut), 3},
        // working: the bar frame: in over 1 s at the set-up; back 2 + 1 s after the sixth bin;
        // after the spray, out by 500 after 1 s and back by 500 in a second more.
        {"bar frame", 0, 0, 1},
        {"bar frame", 1, int(Step::SprayPick), 3},
        {"bar frame", 2, int(Step::WiperPick), 3},
        // working: the spray waits 2 s and slides in over 1 s; so does the wiper.
        {"spray", 0, int(Step::SprayPick), 3},
        {"wiper", 0, int(Step::WiperPick), 3},
        // working: the spray goes back to its rest in 1 s when its bar is full, the wiper in 0.5 s.
        {"spray", 1, int(Step::WiperPick), 1},
        {"wiper", 1, int(Step::SpillsDone), 0.5},
        // working: the close-up grows over 1 s from the wall box tap; the cover slides away in 1 s.
        {"zoom open", 0, int(Step::BoxOpening), 1},
        {"cover away", 0, int(Step::CoverSliding), 1},
        // working: the panel and the roll wait 1 s and slide in over 1 s after the third join.
        {"tool panel", 0, int(Step::FirstTapePick), 2},
        {"tape roll", 0, int(Step::FirstTapePick), 2},
        // working: each pass's roll glides to its joint (0.5 s), rubs (1 s) and is back at 2 s.
        {"tape roll", 1, int(Step::FirstTapeDone), 2},
        {"tape roll", 2, int(Step::SecondTapeDone), 2},
        {"tape roll", 3, int(Step::ThirdTapeDone), 2},
        // working: the panel and the new fuse wait 1.5 s and slide in over 1 s after the second tap.
        {"tool panel", 1, int(Step::NewFusePick), 2.5},
        {"new fuse", 0, int(Step::NewFusePick), 2.5},
        // working: the fuse glides into its slot in 1 s; the close-up shrinks from 3.5 s to 4.5 s.
        {"new fuse in", 0, int(Step::Finished), 1},
        {"zoom shut", 0, int(Step::Finished), 4.5},
        // working: what leaves: the extinguisher 1 s to its rest and 1 s off; the bar frame waits
        // 1 s and moves out in 1 s (after the fires, the spray and the wipe); the bin waits 1 s
        // and leaves in 1 s; the spray 1 s to its rest and 1 s off; the wiper 0.5 s and 1 s.
        {"extinguisher gone", 0, int(Step::FiresOut), 2},
        // (It first passes that place halfway through its slide in at the set-up.)
        {"bar frame out", 0, 0, 0.5},
        {"bar frame out", 1, int(Step::FiresOut), 2},
        {"bin gone", 0, int(Step::SprayPick), 2},
        {"spray gone", 0, int(Step::WiperPick), 2},
        {"bar frame out", 2, int(Step::WiperPick), 2},
        {"wiper gone", 0, int(Step::SpillsDone), 1.5},
        {"bar frame out", 3, int(Step::SpillsDone), 2},
        // working: the third tape: the roll glides (0.5 s), rubs (1 s), comes back (0.5 s) and
        // leaves (1 s); the panel waits 2 s and leaves in 1 s. After the fuse, the panel waits
        // 1.5 s and leaves in 1 s, and the cover shows again at 2.5 s.
        {"tape roll gone", 0, int(Step::ThirdTapeDone), 3},
        {"tool panel gone", 0, int(Step::ThirdTapeDone), 3},
        {"tool panel gone", 1, int(Step::Finished), 2.5},
        {"cover shown", 0, int(Step::Finished), 2.5},
        // working: the old fuse wiggles by -10, 20, -20 and 10, 0.25 s each, and is back at 1 s;
        // at the second tap it wiggles, grows in 0.25 s and drops by 700 in 0.25 s: out at 1.5 s.
        {"old fuse home", 0, int(Step::FuseWiggling), 1},
        {"old fuse home", 1, int(Step::NewFusePick), 1},
        {"old fuse out", 0, int(Step::NewFusePick), 1.5},
        // working: each bar in use moves aside with the frame: it waits 1 s and moves by 500 in 1 s.
        {"fire bar aside", 0, int(Step::FiresOut), 2},
        {"spray bar aside", 0, int(Step::WiperPick), 2},
        {"wipe bar aside", 0, int(Step::SpillsDone), 2},
        // working: the More button grows to 1.1 in 0.5 s and back in 0.5 s, for ever: 1.1 at 0.5 s
        // and 1.5 s; a burnt item grows to 1.05 in 0.5 s once its pulse starts, 3 s after the fires.
        {"More grown", 0, 0, 0.5},
        {"More grown", 1, 0, 1.5},
        {"More back", 0, 0, 1},
        {"More back", 1, 0, 2},
        {"item 1 grown", 0, int(Step::FiresOut), 3.5},
        {"item 1 grown", 1, int(Step::FiresOut), 4.5},
        // working: the burnt items start to pulse 3 s after the fire bar's completion.
        {"items pulse", 0, int(Step::FiresOut), 3},
    };
    for (const Arrival& a : kArrivals) {
        SCOPED_TRACE(std::string(a.what) + " #" + std::to_string(a.nth + 1));
        ASSERT_TRUE(s.arrivals.count(a.what));
        ASSERT_GT(s.arrivals.at(a.what).size(), a.nth);
        EXPECT_NEAR(s.arrivals.at(a.what)[a.nth] - s.entered.at(a.after), a.seconds, kTimerSlack);
    }
}

// A burnt item binned on its own: the throw at 0.5 s, at 1 s the clatter and
// the bin's burst sound, and the reward step's praise 0.25 s after that.
TEST(ScienceLabBin, AnItemBinnedAloneIsThrownClattersAndIsPraised) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {});
    ScienceLabScript script({});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    while (lab->step() != Step::BurntItems && manager.time() < start + 300) script.act(player);
    ASSERT_EQ(lab->step(), Step::BurntItems);
    if (player.isDown()) player.up();
    player.wait(60);
    const engine::Sprite& item = *lab->burntItems().items[3];
    const auto at = player.pickPoint(item);
    ASSERT_TRUE(at);
    env.audio().clear();
    ASSERT_TRUE(player.down(*at));
    const double picked = manager.time();
    std::vector<std::pair<double, std::string>> sounds;
    std::size_t seen = 0;
    const auto record = [&] {
        const auto calls = env.audio().calls();
        for (; seen < calls.size(); ++seen) {
            if (calls[seen].kind != engine::RecordingAudioDevice::Kind::Start ||
                calls[seen].name == "bg_new_one.mp3")
                continue;
            sounds.push_back({manager.time(), kPraise.count(calls[seen].name) ? "praise" : calls[seen].name});
        }
    };
    record();
    double binned = -1;
    for (int n = 0; n < 120 && binned < 0; ++n) {
        player.moveToward(lab->burntItems().binFront->boundingBox().center(), 20);
        record();
        if (lab->burntItems().flags[3] == ScienceLab_View::ItemFlag::Binned) binned = manager.time();
    }
    ASSERT_GT(binned, 0);
    player.up();
    for (int n = 0; n < 120; ++n) {
        player.wait();
        record();
    }
    EXPECT_EQ(lab->step(), Step::BurntItems);
    // working: the pick's click; then from the bin: ThrowTrash_Sound at 0.5 s; Dustbin_Sound, the
    // reward step and Dustbin_Particle at 1 s; the reward step finds the item binned and asks
    // for the praise at 0.25 s.
    const std::vector<std::pair<double, std::string>> expected{{0, "button_touch123k.mp3"},
                                                               {0.5, "throwk.mp3"},
                                                               {1, "metaldropk.mp3"},
                                                               {1, "particles_soundk.mp3"},
                                                               {1.25, "praise"}};
    ASSERT_EQ(sounds.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(sounds[k].second, expected[k].second);
        EXPECT_NEAR(sounds[k].first - (k == 0 ? picked : binned), expected[k].first, kTimerSlack)
            << expected[k].second;
    }
}

// --- the hints --------------------------------------------------------------------

// Each hint: at which step it shows, how long after the success that brings
// it, and where. The points are the level's rules but at steps 0, 6, 14, 23
// and 25, where the rules' hand shows a gesture that, copied, gets nothing
// done, at steps 9, 13, 18, 21, 24 and 27, where its fingertip lay at the edge
// of the thing to take, and at the ends of the drags at steps 2, 4, 14, 15, 17,
// 20 and 27, where the thing taken stopped beside where it goes (the level
// says why at its table of hints; following each hint is tested on its own).
// A tap hint comes down 24 onto its point and lifts again while it shows; the rubbing tools'
// hints go round all their work. The points are places of the
// level's first hand picture, whose fingertip was 72 below them; the hand now points down with its fingertip
// 58 from its centre, so it stands 72 - 58 = 14 below each point, with its fingertip on the same spot.
TEST_F(ScienceLabWatched, EachHintShowsItsGestureAtItsTime) {
    const Watched& s = w();
    struct Expected {
        Step shownAt;
        Step after;      // the success that requests it (its step, entered)
        double seconds;  // how long after it
        Vec2 from;
        std::optional<Vec2> to;  // drag hints only
        bool round = false;      // goes round the tool's work until the tool is taken
    };
    const std::array kHints{
        // working: the set-up requests the hint at 1 s.
        // Rounds over every fire or spill (the level says why at its table of rounds), from the
        // tool's rest, as the drags they replace started.
        Expected{Step::ExtinguisherPick, Step::ExtinguisherPick, 1, {81.13f, 260}, std::nullopt, true},
        // working: the fire bar's completion requests it at 3 s.
        // The paper's middle, its place (346.14, 153.60) less half its 100 width, plus 72; the
        // bin's mouth, the paper held over it: (160.87, 167) plus 72.
        Expected{Step::FiresOut, Step::FiresOut, 3, {296.14f, 225.60f}, Vec2{160.87f, 239}},
        // working: the sixth bin requests it at 3 s. It starts at the bottle's middle (93.5, 89)
        // plus the fingertip's 72: (93.5, 161), not the level's (87.44, 261.60), whose fingertip
        // lay on the trigger's top rim.
        Expected{Step::SprayPick, Step::SprayPick, 3, {93.5f, 161}, std::nullopt, true},
        // working: the spray bar's completion requests it at 2 s.
        Expected{Step::WiperPick, Step::WiperPick, 2, {181.18f, 288}, std::nullopt, true},
        // working: the wipe bar's completion requests it at 2 s.
        Expected{Step::SpillsDone, Step::SpillsDone, 2, {190.20f, 705.60f}, std::nullopt},
        // working: the wall box tap at 1 s, the cover tap at 1 s, the switch tap at 1 s.
        Expected{Step::BoxOpening, Step::BoxOpening, 1, {492.17f, 457.20f}, std::nullopt},
        // On the switch's knob, its middle (226.25, 417.40) plus 72, not (221.75, 505.20), whose
        // fingertip lay on the knob's top edge.
        Expected{Step::CoverSliding, Step::CoverSliding, 1, {226.25f, 489.40f}, std::nullopt},
        // Onto the lower end (426.37, 266.40), plus 72.
        Expected{Step::Wires, Step::Wires, 1, {443.49f, 576}, Vec2{426.37f, 338.40f}},
        // working: the third join at 2 s; the tape passes at 2 s, 2 s and 3 s. The tape's drags
        // start at the roll's middle, its rest (109.07, 111.60), plus 72: not the level's
        // (89.24, 195.60), whose fingertip lay on the rim of the roll's hole. They end at the
        // roll's glide points, plus 72, its sticky end 60 right of them on the joint.
        Expected{Step::FirstTapePick, Step::FirstTapePick, 2, {109.07f, 183.60f}, Vec2{413.75f, 442.80f}},
        Expected{Step::FirstTapeDone, Step::FirstTapeDone, 2, {109.07f, 183.60f}, Vec2{466.93f, 417.60f}},
        Expected{Step::SecondTapeDone, Step::SecondTapeDone, 2, {109.07f, 183.60f}, Vec2{520.11f, 386.40f}},
        // The fuse taps point at the old fuse's middle, its place (762.59, 384) plus 72; the new
        // fuse's drag starts at its rest (117.18, 164.40) plus 72, not at (108.17, 310.80), and
        // ends at the slot's middle, the old fuse's place, plus 72.
        Expected{Step::ThirdTapeDone, Step::ThirdTapeDone, 3, {762.59f, 456}, std::nullopt},
        // working: the first fuse tap at 1 s, the second at 2.5 s.
        Expected{Step::FuseWiggling, Step::FuseWiggling, 1, {762.59f, 456}, std::nullopt},
        Expected{Step::NewFusePick, Step::NewFusePick, 2.5, {117.18f, 236.40f}, Vec2{762.59f, 456}},
    };
    ASSERT_EQ(s.hints.size(), kHints.size());
    auto lowered = [](Vec2 place) { return place - Vec2{0, 14}; };
    constexpr Vec2 kTapLift{0, 24};
    for (std::size_t k = 0; k < kHints.size(); ++k) {
        Expected e = kHints[k];
        e.from = lowered(e.from) + (e.to || e.round ? Vec2{} : kTapLift);
        if (e.to) e.to = lowered(*e.to);
        const HintShown& seen = s.hints[k];
        SCOPED_TRACE("hint " + std::to_string(k + 1) + " at step " + std::to_string(int(e.shownAt)));
        EXPECT_EQ(seen.step, int(e.shownAt));
        EXPECT_NEAR(seen.at - s.entered.at(int(e.after)), e.seconds, kTimerSlack);
        // A tap hint shows, taps and hides where it started; a drag hint sweeps to its end, hides
        // and starts over.
        // A round goes on until the tool is taken, and is put away then.
        ASSERT_TRUE(seen.to || e.round);
        if (e.round) {
            EXPECT_FALSE(seen.to) << "a round hid on its way";
        } else if (e.to) {
            EXPECT_NEAR(seen.to->x, e.to->x, 0.01f);
            EXPECT_NEAR(seen.to->y, e.to->y, 0.01f);
        } else {
            EXPECT_NEAR(seen.to->x, e.from.x, 0.01f);
            EXPECT_NEAR(seen.to->y, e.from.y, 0.01f);
        }
        // Where it starts again, within the frame's move it may already have made.
        for (Vec2 start : seen.shownAt) {
            EXPECT_NEAR(start.x, e.from.x, 12);
            EXPECT_NEAR(start.y, e.from.y, 12);
        }
        EXPECT_NEAR(seen.from.x, e.from.x, 0.01f);
        EXPECT_NEAR(seen.from.y, e.from.y, 0.01f);
    }
}

// --- the cues ----------------------------------------------------------------------

// The sounds that start while the lab is at each step, in order, and when
// (seconds after the step began; -1 where the child's pace decides). The
// test player takes the burnt items and joins the wires quickly, so the
// throw, the clatter and the join praise, each one timer, sound once for all.
TEST_F(ScienceLabWatched, EachStepPlaysItsCuesInOrder) {
    struct Cue {
        double at;
        const char* name;
    };
    constexpr double kPace = -1;
    const std::map<int, std::vector<Cue>> kCues{
        // working: the fire loop at the set-up; the arrival cue at 0.1 s.
        {0, {{0, "p6_firek.mp3"}, {0.1, "tool_aayuk.mp3"}}},
        // working: the extinguisher's loop at the pick, a praise as fires go out: six before the
        // bar fills (see the fire bar's rows), but the two on the floor at the left, their boxes
        // 80 x 96 over their flames, are under the script's jet together and go out in one move,
        // with one praise.
        {1,
         {{0, "fire_Extinguisher_sprayk.mp3"},
          {kPace, "praise"},
          {kPace, "praise"},
          {kPace, "praise"},
          {kPace, "praise"},
          {kPace, "praise"}}},
        // working: the reward step at 1 s: praise 0.25 s, departure 1 s, arrival 2 s later.
        {2, {{1.25, "praise"}, {2, "Pachhu_gayuk.mp3"}, {3, "tool_aayuk.mp3"}}},
        // working: a click at each of the six picks.
        {3,
         {{kPace, "button_touch123k.mp3"},
          {kPace, "button_touch123k.mp3"},
          {kPace, "button_touch123k.mp3"},
          {kPace, "button_touch123k.mp3"},
          {kPace, "button_touch123k.mp3"},
          {kPace, "button_touch123k.mp3"}}},
        // working: the last bin: the throw at 0.5 s, at 1 s the clatter, the bin's burst sound and
        // the reward step (asked again by the all-binned test, so it runs last): clap and burst
        // sound, praise 0.25 s, departure 1 s and arrival 2 s after it.
        {4,
         {{0.5, "throwk.mp3"},
          {1, "metaldropk.mp3"},
          {1, "particles_soundk.mp3"},
          {1, "Clapingk.mp3"},
          {1, "particles_soundk.mp3"},
          {1.25, "praise"},
          {2, "Pachhu_gayuk.mp3"},
          {3, "tool_aayuk.mp3"}}},
        // working: the spray's loop, then the click.
        {5, {{0, "cleaningSprayk.mp3"}, {0, "button_touch123k.mp3"}}},
        {6, {{1.25, "praise"}, {2, "Pachhu_gayuk.mp3"}, {3, "tool_aayuk.mp3"}}},
        // working: the wiper's loop, the click; a burst sound and a praise for each finished spill.
        {7,
         {{0, "ointment_rubbingk.mp3"},
          {0, "button_touch123k.mp3"},
          {kPace, "particles_soundk.mp3"},
          {kPace, "praise"},
          {kPace, "particles_soundk.mp3"},
          {kPace, "praise"}}},
        // working: the reward step at 1 s: clap, burst sound, praise 0.25 s, departure 1 s after.
        {8, {{1, "Clapingk.mp3"}, {1, "particles_soundk.mp3"}, {1.25, "praise"}, {2, "Pachhu_gayuk.mp3"}}},
        {9, {}},
        // working: the wall box tap: the wood click and the arrival cue.
        {10, {{0, "button_touch_Woodk.mp3"}, {0, "tool_aayuk.mp3"}}},
        {11, {}},
        // working: the cover tap: the click; praise at 1 s.
        {12, {{0, "button_touch123k.mp3"}, {1, "praise"}}},
        {13, {}},
        // working: the switch; then each end picked: its wire's loop and the click.
        {14,
         {{0, "On_Switchk.mp3"},
          {kPace, "Electrick.mp3"},
          {kPace, "button_touch123k.mp3"},
          {kPace, "Electrick.mp3"},
          {kPace, "button_touch123k.mp3"},
          {kPace, "Electrick.mp3"},
          {kPace, "button_touch123k.mp3"}}},
        // working: the join's praise at 0.25 s; the reward step at 0.5 s: clap, burst sound,
        // praise 0.25 s and arrival 1 s after it.
        {15,
         {{0.25, "praise"},
          {0.5, "Clapingk.mp3"},
          {0.5, "particles_soundk.mp3"},
          {0.75, "praise"},
          {1.5, "tool_aayuk.mp3"}}},
        // working: each tape pass: the click at the pick, the sticker sound, praise at 2 s.
        {16, {{0, "button_touch123k.mp3"}}},
        {17, {{0, "box_dress_up_sticker_placedk.mp3"}, {2, "praise"}}},
        {18, {}},
        {19, {{0, "button_touch123k.mp3"}}},
        {20, {{0, "box_dress_up_sticker_placedk.mp3"}, {2, "praise"}}},
        {21, {}},
        {22, {{0, "button_touch123k.mp3"}}},
        {23, {{0, "box_dress_up_sticker_placedk.mp3"}, {2, "praise"}}},
        {24, {}},
        // working: the first fuse tap: the wood click, praise at 1 s.
        {25, {{0, "button_touch_Woodk.mp3"}, {1, "praise"}}},
        {26, {}},
        // working: the second fuse tap: the wood click; the reward step at 1.5 s: praise 0.25 s,
        // departure and arrival 1 s after it.
        {27,
         {{0, "button_touch_Woodk.mp3"},
          {1.75, "praise"},
          {2.5, "Pachhu_gayuk.mp3"},
          {2.5, "tool_aayuk.mp3"}}},
        {28, {{0, "button_touch123k.mp3"}}},
        // working: the reward step at 1.5 s: burst sound, praise 0.25 s, departure 1 s after;
        // the finale at 4.5 s: the burst sound and the cheer.
        {29,
         {{1.5, "particles_soundk.mp3"},
          {1.75, "praise"},
          {2.5, "Pachhu_gayuk.mp3"},
          {4.5, "particles_soundk.mp3"},
          {4.5, "cheerk.mp3"}}},
    };
    const Watched& s = w();
    for (const auto& [step, cues] : kCues) {
        std::vector<Sound> seen;
        for (const Sound& sound : s.sounds) {
            if (sound.step == step) seen.push_back(sound);
        }
        std::vector<std::string> names, expected;
        for (const Sound& sound : seen) names.push_back(sound.name);
        for (const Cue& cue : cues) expected.push_back(cue.name);
        EXPECT_EQ(names, expected) << "at step " << step;
        if (names != expected) continue;
        for (std::size_t k = 0; k < cues.size(); ++k) {
            if (cues[k].at == kPace) continue;
            EXPECT_NEAR(seen[k].at - s.entered.at(step), cues[k].at, kTimerSlack)
                << cues[k].name << " at step " << step;
        }
    }
}

// --- nothing later can be started earlier ------------------------------------------

// What the child has got done, to see that a touch did nothing.
std::vector<float> progress(const ScienceLab_View& lab) {
    std::vector<float> p{float(lab.step()), lab.frame().fireBar->percentage(),
                         lab.frame().sprayBar->percentage(), lab.frame().wipeBar->percentage(),
                         lab.frame().zoomLayer->scaleX()};
    for (ScienceLab_View::ItemFlag flag : lab.burntItems().flags) p.push_back(float(flag));
    for (ScienceLab_View::EndFlag flag : lab.wires().endFlags) p.push_back(float(flag));
    for (const engine::Sprite* s : lab.fires().boxes) p.push_back(s->opacity());
    for (const engine::Sprite* s : lab.spills().spills) p.push_back(s->opacity());
    for (const engine::Sprite* s : lab.wires().full) p.push_back(s->opacity());
    for (const engine::Sprite* s : lab.taping().pieces) p.push_back(s->isVisible());
    p.push_back(lab.wires().cover->position().x);
    p.push_back(lab.wires().onSwitch->isVisible());
    p.push_back(lab.fuse().oldFuse->isVisible());
    p.push_back(float(LEVELNO));
    return p;
}

// At each step where the child acts, every thing of a later chore is
// touched and dragged about: nothing moves on, and the lab then goes on.
TEST(ScienceLabOrder, NothingOfALaterChoreCanBeStartedEarlier) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {.checkPaint = false});
    ScienceLabScript script({});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();

    struct Thing {
        const char* name;
        Step from;  // the first step at which touching it does something
        const engine::Sprite* box;
        const engine::Sprite* picture;
    };
    const auto& wires = lab->wires();
    const std::vector<Thing> things{
        {"extinguisher", Step::ExtinguisherPick, lab->fires().extinguisher, nullptr},
        {"burnt item 1", Step::BurntItems, lab->burntItems().items[0], nullptr},
        {"burnt item 6", Step::BurntItems, lab->burntItems().items[5], nullptr},
        {"spray", Step::SprayPick, lab->spills().spray, nullptr},
        {"wiper", Step::WiperPick, lab->spills().wiper, nullptr},
        {"wall box", Step::WallBoxTap, wires.wallBox, nullptr},
        {"box cover", Step::CoverTap, wires.cover, nullptr},
        {"On switch", Step::SwitchTap, wires.onSwitch, nullptr},
        {"upper end of wire 1", Step::Wires, wires.endBoxes[0], wires.upperPieces[0]},
        {"lower end of wire 2", Step::Wires, wires.endBoxes[4], wires.lowerPieces[1]},
        {"tape roll", Step::FirstTapePick, lab->taping().roll, nullptr},
        {"old fuse", Step::FirstFuseTap, lab->fuse().oldFuse, nullptr},
        {"new fuse", Step::NewFusePick, lab->fuse().newFuse, nullptr},
        {"Next", Step::Finished, lab->frame().nextButton, nullptr},
    };
    const std::vector<Step> checkpoints{Step::ExtinguisherPick, Step::BurntItems,    Step::SprayPick,
                                        Step::WiperPick,        Step::WallBoxTap,    Step::CoverTap,
                                        Step::SwitchTap,        Step::Wires,         Step::FirstTapePick,
                                        Step::SecondTapePick,   Step::ThirdTapePick, Step::FirstFuseTap,
                                        Step::SecondFuseTap,    Step::NewFusePick};
    int touched = 0;
    for (Step checkpoint : checkpoints) {
        while (lab->step() != checkpoint && manager.time() < start + 900) script.act(player);
        ASSERT_EQ(lab->step(), checkpoint);
        if (player.isDown()) player.up();
        // Whatever is coming has come.
        player.wait(240);
        ASSERT_EQ(lab->step(), checkpoint);
        // The things of this step, which the touches must not hit.
        std::vector<engine::Rect> now;
        for (const Thing& thing : things) {
            const engine::Sprite& shown = thing.picture ? *thing.picture : *thing.box;
            if (int(thing.from) <= int(checkpoint) && shown.isVisible())
                now.push_back(thing.box->boundingBox());
        }
        for (const Thing& thing : things) {
            if (int(thing.from) <= int(checkpoint)) continue;
            const auto point = player.pickPoint(*thing.box, thing.picture);
            if (!point) continue;
            if (std::any_of(now.begin(), now.end(),
                            [&](const engine::Rect& r) { return r.containsPoint(*point); }))
                continue;
            const std::vector<float> before = progress(*lab);
            ASSERT_TRUE(player.down(*point));
            for (Vec2 to : {Vec2{300, 300}, Vec2{500, 400}, Vec2{760, 390}, Vec2{110, 60}}) {
                while (!player.moveToward(to, 40)) {
                }
            }
            player.up();
            player.wait(2);
            EXPECT_EQ(progress(*lab), before) << thing.name << " touched at step " << int(checkpoint);
            ++touched;
        }
    }
    // The lab is not spoilt by it: it plays on to the between-levels screen.
    const PlaythroughResult result = playToEnd(script, player, 900);
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_EQ(LEVELNO, 4);
    // What lies in reach then: the burnt items and the wall box early, the
    // close-up's parts once it is open (not under the cover), the old fuse
    // while the tape is at work.
    EXPECT_GE(touched, 30);
}

// What draws over what, where a chore needs it: the tape roll, the panel
// and the new fuse over the close-up, the dustbin's front over the burnt
// things, the bars over the room and the hint hand over every tool.
TEST(ScienceLabOrder, TheToolsDrawOverTheCloseUpAndTheBinOverTheItems) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    const ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    const auto rank = [&](const engine::Node* node) {
        const auto& children = lab->children();
        for (std::size_t k = 0; k < children.size(); ++k) {
            if (children[k].get() == node) return std::pair{children[k]->localZOrder(), int(k)};
        }
        ADD_FAILURE() << "not a child of the level";
        return std::pair{0, 0};
    };
    const engine::Node* zoom = lab->frame().zoomLayer;
    for (const engine::Node* over : std::initializer_list<const engine::Node*>{
             lab->frame().toolPanel, lab->taping().roll, lab->fuse().newFuse, lab->frame().hintHand}) {
        EXPECT_GT(rank(over), rank(zoom));
    }
    EXPECT_GT(rank(lab->taping().roll), rank(lab->frame().toolPanel));
    EXPECT_GT(rank(lab->fuse().newFuse), rank(lab->frame().toolPanel));
    for (const engine::Sprite* item : lab->burntItems().items)
        EXPECT_GT(rank(lab->burntItems().binFront), rank(item));
    EXPECT_GT(rank(lab->burntItems().binFront), rank(lab->burntItems().binBack));
    for (const engine::Node* tool : std::initializer_list<const engine::Node*>{
             lab->fires().extinguisher, lab->spills().spray, lab->spills().wiper, lab->taping().roll})
        EXPECT_GT(rank(lab->frame().hintHand), rank(tool));
    EXPECT_GT(rank(lab->frame().barFrame), rank(lab->frame().hintHand));
    EXPECT_GT(rank(lab->frame().fireBar), rank(lab->frame().barFrame));
}

// The home button's click is heard over the paused game: it starts after
// all audio is paused for the exit popup.
TEST(ScienceLabOrder, TheHomeButtonsClickPlaysAfterTheGameIsPaused) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    open_check = 0;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {});
    player.wait(30);
    env.audio().clear();
    ASSERT_TRUE(player.down(lab->frame().homeButton->position()));
    const auto calls = env.audio().calls();
    int lastPause = -1, click = -1;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].kind == engine::RecordingAudioDevice::Kind::Pause) lastPause = int(k);
        if (calls[k].kind == engine::RecordingAudioDevice::Kind::Start &&
            calls[k].name == "button_touch123k.mp3")
            click = int(k);
    }
    EXPECT_GE(lastPause, 0) << "the fire loop and the music are paused";
    EXPECT_GT(click, lastPause);
    player.up();
    EXPECT_EQ(open_check, 1);
    answerNo(player, *lab);
}

// The lab as its set-up leaves it, at 1024 x 768 (every factor 1): each
// thing's place, scale, z order and start state, as the level's tables give
// them. The boxes the touches test follow from these.
TEST(ScienceLabSetUp, EachThingStartsWhereTheTablesPutIt) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    const ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    struct Row {
        std::string what;
        const engine::Node* node;
        Vec2 place;
        Vec2 scale;  // x and y
        int z;
        bool shown;
        int opacity = 255;
        float rotation = 0;
        Vec2 anchor{0.5f, 0.5f};
    };
    const auto& fr = lab->frame();
    const auto& fi = lab->fires();
    const auto& bi = lab->burntItems();
    const auto& sp = lab->spills();
    const auto& wi = lab->wires();
    const auto& ta = lab->taping();
    const auto& fu = lab->fuse();
    std::vector<Row> rows{
        {"background", fr.background, {512, 384}, {1, 1}, 0, true},
        {"home", fr.homeButton, {859.92f, 705.60f}, {1, 1}, 50, true},
        {"More", fr.moreButton, {969.92f, 705.60f}, {1, 1}, 50, true},
        {"Next", fr.nextButton, {1859.915649f, 644.40f - 40}, {1, 1}, 50, true},
        {"fire bar", fr.fireBar, {992.45f, 318}, {1, 1}, 200, true},
        {"spray bar", fr.sprayBar, {992.45f, 318}, {1, 1}, 200, true},
        {"wipe bar", fr.wipeBar, {992.45f, 318}, {1, 1}, 200, true},
        {"zoom layer", fr.zoomLayer, {0, 0}, {0, 0}, 10, true},
        {"tool panel", fr.toolPanel, {-589.24f, 160.80f}, {1, 1}, 10, true},
        // Turned half round, so that the upright hand picture points down as the level's first,
        // turned a quarter, did.
        {"hint hand", fr.hintHand, {395.72f, 200.40f}, {1, 1}, 100, false, 255, 180},
        {"jet", fi.jet, {173.07f, 198}, {1, 1}, 0, false},
        {"jet box", fi.jetBox, {94.65f, 166.80f}, {5, 1}, 0, false},
        {"dustbin back", bi.binBack, {-410.87f, 40.80f}, {0.8f, 0.8f}, 0, true, 255, 0, {0.5f, 0.1f}},
        {"dustbin front", bi.binFront, {-410.87f, 40.80f}, {0.8f, 0.8f}, 6, true, 255, 0, {0.5f, 0.1f}},
        {"spray", sp.spray, {-568.51f, 114}, {1, 1}, 0, true, 255, 0, {0.1f, 0.5f}},
        {"wiper", sp.wiper, {-481.18f, 216}, {1, 1}, 0, true, 255, 0, {0.7f, 0.6f}},
        {"spray mist", sp.mist, {181, 192}, {1, 1}, 0, false},
        {"spray box", sp.sprayBox, {94.65f, 166.80f}, {2, 1}, 0, false},
        {"wiper box", sp.wiperBox, {94.65f, 166.80f}, {0.5f, 0.5f}, 0, false},
        {"wall box", wi.wallBox, {210.93f, 620.40f}, {1, 1}, 0, true},
        {"close-up backdrop", wi.backdrop, {512, 384}, {1, 1}, 0, true},
        {"open box", wi.openBox, {512, 384}, {1, 1}, 0, true},
        {"On switch", wi.onSwitch, {226.25f, 386.40f}, {1, 1}, 0, true},
        {"Off switch", wi.offSwitch, {225.35f, 316.80f}, {1, 1}, 0, false},
        {"box cover", wi.cover, {512, 384}, {1, 1}, 0, true},
        {"tape roll", ta.roll, {-409.07f, 111.60f}, {1, 1}, 15, true},
        {"tape box", ta.tapeBox, {94.65f, 166.80f}, {0.5f, 0.5f}, 0, false},
        {"old fuse", fu.oldFuse, {762.59f, 384}, {1, 1}, 0, true},
        {"new fuse", fu.newFuse, {-417.18f, 164.40f}, {1.05f, 1.05f}, 15, true},
        {"fuse slot box", fu.slotBox, {764.39f, 385.20f}, {1, 1}, 0, false},
    };
    constexpr std::array kFireBoxes{Vec2{279.44f, 161},     Vec2{269.52f, 474.20f}, Vec2{690.48f, 494.60f},
                                    Vec2{668.85f, 222.20f}, Vec2{415.55f, 137},     Vec2{652.62f, 110.60f},
                                    Vec2{882.48f, 176.60f}};
    for (std::size_t k = 0; k < 7; ++k) {
        const std::string n = std::to_string(k + 1);
        // 80 x 96 units of a 64 x 64 picture, its foot 24 below the place,
        // over the flames drawn from there.
        rows.push_back(
            {"fire box " + n, fi.boxes[k], kFireBoxes[k], {1.25f, 1.5f}, 0, true, 255, 0, {0.5f, 0.25f}});
        // working: each fire's particle 5 below its box.
        rows.push_back({"fire " + n, fi.flames[k], kFireBoxes[k] - Vec2{0, 5}, {1, 1}, 0, true});
        if (fi.smoke[k])
            rows.push_back({"smoke " + n, fi.smoke[k], kFireBoxes[k] - Vec2{0, 5}, {1, 1}, 0, false});
    }
    constexpr std::array kItems{Vec2{455.21f, 134.40f}, Vec2{700.39f, 222},     Vec2{687.77f, 105.60f},
                                Vec2{346.14f, 153.60f}, Vec2{932.06f, 165.60f}, Vec2{602.14f, 248.40f}};
    for (std::size_t k = 0; k < 6; ++k) {
        const float scale = k == 5 ? 0.8f : 1;
        rows.push_back({"burnt item " + std::to_string(k + 1),
                        bi.items[k],
                        kItems[k],
                        {scale, scale},
                        0,
                        true,
                        255,
                        0,
                        {1, 0.5f}});
    }
    constexpr std::array kSpills{Vec2{361.46f, 220.80f}, Vec2{769.80f, 160.80f}, Vec2{549.86f, 206.40f}};
    for (std::size_t k = 0; k < 3; ++k) {
        rows.push_back({"spill " + std::to_string(k + 1), sp.spills[k], kSpills[k], {1, 1}, 0, true, 100});
        // working: a ring turns 360 degrees in 5 s: 1.2 in the frame that has run.
        rows.push_back(
            {"spill ring " + std::to_string(k + 1), sp.rings[k], kSpills[k], {1, 1}, 0, false, 255, 1.2f});
    }
    constexpr std::array kFull{Vec2{473.24f, 387.60f}, Vec2{532.73f, 385.20f}, Vec2{505.69f, 386.40f}};
    constexpr std::array kUpper{Vec2{474.14f, 542.40f}, Vec2{520.11f, 548.40f}, Vec2{506.59f, 517.20f}};
    constexpr std::array kLower{Vec2{457.01f, 230.40f}, Vec2{533.63f, 225.60f}, Vec2{510.20f, 255.60f}};
    constexpr std::array kUpperEnd{Vec2{443.49f, 499.20f}, Vec2{538.14f, 508.80f}, Vec2{515.61f, 444}};
    constexpr std::array kLowerEnd{Vec2{426.37f, 266.40f}, Vec2{549.86f, 255.60f}, Vec2{524.62f, 318}};
    constexpr std::array kTape{Vec2{448.90f, 370.80f}, Vec2{504.79f, 350.40f}, Vec2{557.07f, 319.20f}};
    constexpr std::array kTapeTurn{0.0f, 10.0f, 5.0f};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        rows.push_back({"full wire " + n, wi.full[k], kFull[k], {1, 1}, 0, true, 0});
        rows.push_back({"upper cut piece " + n, wi.upperPieces[k], kUpper[k], {1, 1}, 0, true, 255, 180});
        rows.push_back({"lower cut piece " + n, wi.lowerPieces[k], kLower[k], {1, 1}, 0, true});
        rows.push_back({"upper end box " + n, wi.endBoxes[k], kUpperEnd[k], {0.5f, 0.5f}, 0, false});
        rows.push_back({"lower end box " + n, wi.endBoxes[3 + k], kLowerEnd[k], {0.5f, 0.5f}, 0, false});
        rows.push_back({"tape piece " + n, ta.pieces[k], kTape[k], {1, 1}, 0, false, 255, kTapeTurn[k]});
    }
    // The level has run one frame: the pulsing buttons have grown a little,
    // and what slides in from the set-up (the extinguisher, the bar frame)
    // is on its way; their arrivals are timed with the play.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.node, nullptr);
        const bool pulsing = row.node == fr.moreButton || row.node == fr.nextButton;
        EXPECT_NEAR(row.node->position().x, row.place.x, 0.01f);
        EXPECT_NEAR(row.node->position().y, row.place.y, 0.01f);
        EXPECT_NEAR(row.node->scaleX(), row.scale.x, pulsing ? 0.01f : 1e-4f);
        EXPECT_NEAR(row.node->scaleY(), row.scale.y, pulsing ? 0.01f : 1e-4f);
        EXPECT_EQ(row.node->localZOrder(), row.z);
        EXPECT_EQ(row.node->isVisible(), row.shown);
        EXPECT_EQ(row.node->opacity(), row.opacity);
        EXPECT_NEAR(row.node->rotation(), row.rotation, 1e-4f);
        if (dynamic_cast<const engine::ParticleSystem*>(row.node))
            continue;  // an effect has no picture to anchor
        EXPECT_NEAR(row.node->anchorPoint().x, row.anchor.x, 1e-4f);
        EXPECT_NEAR(row.node->anchorPoint().y, row.anchor.y, 1e-4f);
    }
    EXPECT_NEAR(fi.extinguisher->anchorPoint().x, 0.1f, 1e-4f);
    EXPECT_NEAR(fi.extinguisher->anchorPoint().y, 0.5f, 1e-4f);
    EXPECT_EQ(fi.extinguisher->localZOrder(), 0);
    EXPECT_EQ(fr.barFrame->localZOrder(), 200);
    for (const engine::Sprite* piece : wi.upperPieces) EXPECT_TRUE(piece->isFlippedX());
}

// Each tape pass takes its own joint, wire 1, then wire 3, then wire 2: the
// tape held over a wire of another pass alone does nothing.
TEST(ScienceLabOrder, TheTapePassesTakeWireOneThenThreeThenTwo) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {});
    ScienceLabScript script({});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    const auto& full = lab->wires().full;
    // The tape's sticky end, a box a quarter of the hit-box picture's 64
    // units across, is 60 right of the finger.
    constexpr float kHalfTape = 16;
    const auto tapeBoxAt = [&](Vec2 finger) {
        return engine::Rect{{finger.x + 60 - kHalfTape, finger.y - kHalfTape},
                            {2 * kHalfTape, 2 * kHalfTape}};
    };
    // A finger place where the tape's box meets wire `only` and none of `others`.
    const auto overOnly = [&](int only, std::vector<int> others) -> std::optional<Vec2> {
        const engine::Rect target = full[only]->boundingBox();
        for (float y = target.minY(); y <= target.maxY(); y += 4) {
            for (float x = target.minX() - 60; x <= target.maxX() - 60 + 2 * kHalfTape; x += 4) {
                const engine::Rect tape = tapeBoxAt({x, y});
                if (!tape.intersectsRect(target)) continue;
                if (std::none_of(others.begin(), others.end(),
                                 [&](int o) { return tape.intersectsRect(full[o]->boundingBox()); }))
                    return Vec2{x, y};
            }
        }
        return std::nullopt;
    };
    struct Pass {
        Step pick, carry, done;
        int target;  // working: the joints are taped in the order wire 1, wire 3, wire 2
    };
    constexpr std::array kPasses{Pass{Step::FirstTapePick, Step::FirstTapeCarry, Step::FirstTapeDone, 0},
                                 Pass{Step::SecondTapePick, Step::SecondTapeCarry, Step::SecondTapeDone, 2},
                                 Pass{Step::ThirdTapePick, Step::ThirdTapeCarry, Step::ThirdTapeDone, 1}};
    int wrongTried = 0;
    for (const Pass& pass : kPasses) {
        while (lab->step() != pass.pick && manager.time() < start + 900) script.act(player);
        ASSERT_EQ(lab->step(), pass.pick);
        if (player.isDown()) player.up();
        player.wait(150);
        for (int wrong = 0; wrong < 3; ++wrong) {
            if (wrong == pass.target) continue;
            const auto place = overOnly(wrong, {pass.target});
            if (!place) continue;
            const auto on = player.pickPoint(*lab->taping().roll);
            ASSERT_TRUE(on);
            ASSERT_TRUE(player.down(*on));
            ASSERT_EQ(lab->step(), pass.carry);
            // Low under the wires first, then up to the place.
            while (!player.moveToward({place->x, 120}, 20)) {
            }
            while (!player.moveToward(*place, 20)) {
            }
            player.move(*place + Vec2{0, 1});
            EXPECT_EQ(lab->step(), pass.carry) << "wire " << wrong + 1 << " taken at step " << int(pass.pick);
            player.up();
            player.wait(40);
            ++wrongTried;
        }
        const auto place = overOnly(pass.target, {});
        ASSERT_TRUE(place);
        ASSERT_TRUE(player.down(*player.pickPoint(*lab->taping().roll)));
        while (!player.moveToward({place->x, 120}, 20)) {
        }
        for (int n = 0; n < 40 && lab->step() == pass.carry; ++n) player.moveToward(*place, 20);
        EXPECT_EQ(lab->step(), pass.done) << "wire " << pass.target + 1;
        player.up();
    }
    EXPECT_GE(wrongTried, 4);
}

// Next is out of reach until the finale brings it in 4.5 s after the fuse;
// then a tap on it opens the between-levels screen, which opens level 4.
TEST(ScienceLabOrder, NextLeadsToLevelFourOnlyAfterTheFinale) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {});
    ScienceLabScript script({});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    const engine::Sprite& next = *lab->frame().nextButton;
    // working: the finale places Next at (859.92, 644.40 - 40) at 1024 x 768.
    const Vec2 nextPlace{859.92f, 604.40f};
    const auto tapAtNextsPlace = [&] {
        ASSERT_TRUE(player.down(nextPlace));
        player.up();
        player.wait();
    };
    tapAtNextsPlace();
    EXPECT_EQ(ScienceLabScript::level(), lab);
    while (lab->step() != Step::Finished && manager.time() < start + 900) script.act(player);
    ASSERT_EQ(lab->step(), Step::Finished);
    if (player.isDown()) player.up();
    // working: ViewEnd_Particle runs 4.5 s after the fuse goes in: 270 frames.
    player.wait(262);
    tapAtNextsPlace();
    ASSERT_EQ(ScienceLabScript::level(), lab) << "Next came before the finale";
    EXPECT_EQ(LEVELNO, 3);
    player.wait(10);
    EXPECT_NEAR(next.position().x, nextPlace.x, 0.01f);
    EXPECT_NEAR(next.position().y, nextPlace.y, 0.01f);
    tapAtNextsPlace();
    EXPECT_EQ(ScienceLabScript::level(), nullptr);
    EXPECT_EQ(LEVELNO, 4);
    EXPECT_NE(runningLevel<loading_screen_complete>(), nullptr);
    // The between-levels screen opens level 4.
    for (int n = 0; n < 60 * 15 && !runningLevel<toy_repearing>(); ++n) manager.stepFrame();
    EXPECT_NE(runningLevel<toy_repearing>(), nullptr);
}

// Letting go sends the tool back with the return cue, but for the
// extinguisher and the wire ends, which go back silently; the step goes
// back one, and what was done stays.
TEST(ScienceLabRelease, EachLetGoPlaysTheReturnCueButTheExtinguishersAndTheWires) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {});
    ScienceLabScript script({.letGoEarly = true});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    const char* kReturn = "general_tools_back_to_place123k.mp3";

    struct Release {
        int from;  // the step let go at (3 and 14: an item's or an end's flag went back)
        int to;
        std::vector<std::string> sounds;
    };
    std::vector<Release> seen;
    std::size_t calls = 0;
    const auto inHand = [&] {
        int n = 0;
        for (ScienceLab_View::ItemFlag flag : lab->burntItems().flags)
            n += flag == ScienceLab_View::ItemFlag::InHand;
        for (ScienceLab_View::EndFlag flag : lab->wires().endFlags)
            n += flag == ScienceLab_View::EndFlag::InHand;
        return n;
    };
    while (!script.finished() && manager.time() < start + 900) {
        const int step = int(lab->step());
        const int held = inHand();
        script.act(player);
        if (!ScienceLabScript::level()) break;
        const auto all = env.audio().calls();
        std::vector<std::string> started;
        for (; calls < all.size(); ++calls) {
            if (all[calls].kind == engine::RecordingAudioDevice::Kind::Start &&
                all[calls].name != "bg_new_one.mp3")
                started.push_back(all[calls].name);
        }
        const int now = int(lab->step());
        if (now == step - 1 || (now == step && inHand() < held && !player.isDown()))
            seen.push_back({step, now, started});
    }
    EXPECT_TRUE(script.finished());

    // working: one let-go a step that holds something: the extinguisher (1), a
    // burnt item (3), the spray (5), the wiper (7), a wire end (14), the tape
    // three times (16, 19, 22) and the new fuse (28).
    const std::vector<std::pair<int, std::vector<std::string>>> expected{
        {1, {}},         {3, {kReturn}},  {5, {kReturn}},  {7, {kReturn}},  {14, {}},
        {16, {kReturn}}, {19, {kReturn}}, {22, {kReturn}}, {28, {kReturn}},
    };
    std::vector<std::pair<int, std::vector<std::string>>> got;
    for (const Release& release : seen) {
        got.push_back({release.from, release.sounds});
        if (release.from != 3 && release.from != 14) {
            EXPECT_EQ(release.to, release.from - 1);
        }
    }
    EXPECT_EQ(got, expected);
}

// --- what pulses and sparkles ---------------------------------------------------------------

// The times a scale is at its least and at its most, frame by frame.
struct Pulse {
    explicit Pulse(float top) : highest(top) {}
    float least = 1e9f, most = -1e9f;
    std::vector<double> mostAt;
    void look(float scale, float was, double at) {
        least = std::min(least, scale);
        most = std::max(most, scale);
        if (scale >= highest - 1e-4f && was < highest - 1e-4f) mostAt.push_back(at);
    }
    float highest;
};

// working: More and Next pulse for ever: to 1.1 in 0.5 s, back to 1 in 0.5 s; the icon-ad
// frame to 0.9 in 0.5 s and back to 1 in 0.5 s: each at its most once a second.
TEST(ScienceLabSetUp, TheCornerButtonsAndTheIconAdFramePulse) {
    GameEnvironment env({.bannerPixels = 50, .iconAdLoaded = true, .assetFolder = TAVRELO_ASSET_DIR});
    ASSERT_TRUE(openLevel(3));
    const ScienceLab_View& lab = *ScienceLabScript::level();
    ASSERT_NE(lab.frame().iconAdFrame, nullptr);
    TouchPlayer player(*ScienceLabScript::level(), {});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const std::vector<std::pair<const char*, const engine::Node*>> pulsing{
        {"More", lab.frame().moreButton},
        {"Next", lab.frame().nextButton},
        {"icon-ad frame", lab.frame().iconAdFrame}};
    std::vector<Pulse> pulses{Pulse(1.1f), Pulse(1.1f), Pulse(1)};
    std::vector<float> was;
    for (const auto& [what, node] : pulsing) was.push_back(node->scaleX());
    for (int frame = 0; frame < 240; ++frame) {
        player.wait();
        for (std::size_t k = 0; k < pulsing.size(); ++k) {
            pulses[k].look(pulsing[k].second->scaleX(), was[k], manager.time());
            was[k] = pulsing[k].second->scaleX();
        }
    }
    const std::vector<std::pair<float, float>> range{{1, 1.1f}, {1, 1.1f}, {0.9f, 1}};
    for (std::size_t k = 0; k < pulsing.size(); ++k) {
        SCOPED_TRACE(pulsing[k].first);
        EXPECT_NEAR(pulses[k].least, range[k].first, 0.005f);
        EXPECT_NEAR(pulses[k].most, range[k].second, 0.005f);
        ASSERT_GE(pulses[k].mostAt.size(), 3u);
        EXPECT_NEAR(pulses[k].mostAt[2] - pulses[k].mostAt[1], 1.0, 1.5 * kFrame);
    }
}

// working: from the fires' end the six burnt items each sparkle first after 8 s and then
// every 10 s while they wait: six hint sparkles at 8 s, six more at 18 s, none between.
// (The items can be taken from 3.1 s on; this child waits.)
TEST(ScienceLabSetUp, EachBurntItemSparklesFirstAfterEightSecondsThenEveryTen) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 3;
    ASSERT_TRUE(openLevel(3));
    ScienceLab_View* lab = ScienceLabScript::level();
    ASSERT_NE(lab, nullptr);
    TouchPlayer player(*lab, {});
    ScienceLabScript script({});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    while (lab->step() != Step::FiresOut && manager.time() < start + 300) script.act(player);
    ASSERT_EQ(lab->step(), Step::FiresOut);
    const double from = manager.time();
    if (player.isDown()) player.up();
    // The script waits for the items to be due, then the child waits too.
    while (lab->step() != Step::BurntItems && manager.time() < from + 10) script.act(player);
    ASSERT_EQ(lab->step(), Step::BurntItems);
    if (player.isDown()) player.up();
    std::set<const engine::Node*> known;
    for (const auto& child : lab->children()) known.insert(child.get());
    std::vector<double> sparkles;
    while (manager.time() < from + 19) {
        player.wait();
        for (const auto& child : lab->children()) {
            const auto* fx = dynamic_cast<const engine::ParticleSystem*>(child.get());
            if (fx && child->localZOrder() == 5000 && known.insert(fx).second)
                sparkles.push_back(manager.time() - from);
        }
    }
    ASSERT_EQ(lab->step(), Step::BurntItems);
    ASSERT_EQ(sparkles.size(), 12u);
    for (std::size_t k = 0; k < sparkles.size(); ++k)
        EXPECT_NEAR(sparkles[k], k < 6 ? 8 : 18, kTimerSlack) << "sparkle " << k + 1;
}

}  // namespace
