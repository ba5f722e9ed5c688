// The toy repair level's script pinned by its numbers: the level is played
// once by the test player, through touches alone, and every frame is
// watched. What was seen is then held against tables worked out by hand
// from the level's rules: the stages each toy goes through, in order; how
// many rubs each wiping and washing step takes and what it leaves; how long
// each busy stage and each touch lock lasts; and the cues of each stage.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio_device.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/draw_order.h"
#include "support/game_environment.h"
#include "support/playthrough.h"
#include "support/script_helpers.h"
#include "support/toy_repair_script.h"

namespace {

using namespace testplay;
using Ball = toy_repearing::BallStage;
using Phone = toy_repearing::PhoneStage;
using Teddy = toy_repearing::TeddyStage;
using engine::Vec2;

constexpr double kFrame = 1.0 / 60;
// A timer or action started by a touch counts the frame of the touch: it
// may end up to two frames before its delay counted from the end of it.
constexpr double kSlack = 2.5 * kFrame;

// A praise voice is one of ten (or silence), picked at random: "praise".
const std::set<std::string> kPraise{"amazing.mp3",
                                    "awesome.mp3",
                                    "perfect.mp3",
                                    "fantastic.mp3",
                                    "great.mp3",
                                    "welldone.mp3",
                                    "wonderful.mp3",
                                    "you_are_very_telented.mp3",
                                    "you_have_got_skills.mp3",
                                    "excellent.mp3"};

enum Toy { kBall, kPhone, kTeddy };
const char* const kToyNames[] = {"ball", "phone", "teddy"};

struct Sound {
    double at;
    Toy toy;    // the toy at work when it started
    int stage;  // that toy's stage at the end of the frame
    std::string name;
};

// A rubbing or washing step, as seen.
struct Rubbing {
    std::vector<int> rubsEachTarget;   // effective moves a target took until it was done
    int rubs = 0;                      // target changes until the step completed
    int moves = 0;                     // moves that changed a target
    float barBefore = -1;              // the bar at the frame before the completing move
    bool barFollowsRubs = true;        // the bar was rubs times the step's increment all along
    std::vector<int> opacitiesBefore;  // the targets' opacities before the completing move
    std::vector<int> opacitiesAfter;   // and after it
    float barAfter = -1;
};

// The touch lock clearing, timed from the last change of stage that a touch made.
struct LockWindow {
    Toy toy;
    int from, to;
    double seconds;
};

// A look at one thing some time after a toy came to a stage (its nth
// coming, counted from 1), to pin where the level moves it and when.
struct Probe {
    const char* what;
    Toy toy;
    int stage;
    int nth;
    double seconds;
    std::function<const engine::Sprite*(const toy_repearing&)> node;
    std::optional<Vec2> place;
    int shown = -1;    // 1 shown, 0 hidden; unchecked when negative
    float scale = -1;  // unchecked when negative
    int opacity = -1;  // unchecked when negative
};

struct Look {
    bool taken = false;
    Vec2 place;
    bool shown = false;
    float scale = 0;
    int opacity = 0;
};

// A burst as it is added to the layer: the toy at work, its stage at the
// end of that frame, and the burst's place.
struct BurstSeen {
    Toy toy;
    int stage;
    Vec2 place;
    int item;  // the phone's item in hand (1 or 2) at a drop stage, else 0
};

const std::vector<Probe>& probes();

struct Watched {
    bool finished = false;
    int levelnoAfterNext = -1;
    std::array<std::vector<int>, 3> stages;         // each toy's stages, in the order they came
    std::array<std::vector<double>, 3> stageTimes;  // when each came
    std::vector<Sound> sounds;
    std::vector<LockWindow> locks;
    Rubbing ballTowel, phoneTowel;
    std::array<Rubbing, 4> washes;  // shower, soap, brush, rinse
    double nextShownAt = -1;
    double teddyClosedAt = -1;
    // Each drag hint as it starts: when, after which change of stage a touch
    // made, from where to where.
    struct DragHint {
        double after;  // seconds after that change
        Toy toy;
        int from, to;
        Vec2 start, end;
    };
    std::vector<DragHint> dragHints;
    std::vector<Look> looks;  // one a probe, in the order of probes()
    std::vector<BurstSeen> bursts;
};

int stageOf(const toy_repearing& l, Toy toy) {
    return toy == kBall ? int(l.ball().stage) : toy == kPhone ? int(l.phone().stage) : int(l.teddy().stage);
}

// The toy being worked on: the first that is open and not yet closed.
Toy toyAtWork(const toy_repearing& l) {
    if (l.ball().stage != Ball::Repaired) return kBall;
    if (l.phone().stage != Phone::Repaired) return kPhone;
    return kTeddy;
}

class Watcher {
public:
    Watched watch() {
        GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
        LEVELNO = 4;
        open_check = 0;
        EXPECT_TRUE(openLevel(4));
        toy_repearing* toys = ToyRepairScript::level();
        EXPECT_NE(toys, nullptr);
        if (!toys) return {};
        l_ = toys;
        w_.looks.assign(probes().size(), {});
        due_.assign(probes().size(), -1);
        for (const auto& child : toys->children()) burstsSeen_.insert(child.get());
        ToyRepairScript script({});
        TouchPlayer player(*toys, {});
        engine::SceneManager& manager = engine::SceneManager::instance();
        const double start = manager.time();
        for (Toy toy : {kBall, kPhone, kTeddy}) {
            w_.stages[toy].push_back(stageOf(*toys, toy));
            w_.stageTimes[toy].push_back(start);
        }
        remember();
        record(env, start);
        while (!script.finished() && manager.time() < start + 1500) {
            script.act(player);
            if (!ToyRepairScript::level()) break;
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
    // The changes of stage that a delayed write makes (after a busy or a wait
    // stage, and the shelf toy made available by the close before it); every
    // other change is a touch's.
    static bool writtenByCallback(Toy toy, int from, int to) {
        static const std::set<std::array<int, 3>> kWritten{
            {kBall, 8, 7},    {kBall, 8, 9},    {kBall, 21, 19},  {kBall, 21, 22},  {kPhone, 50, 0},
            {kPhone, 9, 7},   {kPhone, 9, 10},  {kPhone, 12, 10}, {kPhone, 12, 13}, {kPhone, 15, 13},
            {kPhone, 15, 16}, {kPhone, 18, 16}, {kPhone, 18, 19}, {kPhone, 21, 19}, {kPhone, 21, 22},
            {kTeddy, 50, 0},  {kTeddy, 3, 2},   {kTeddy, 3, 4},   {kTeddy, 6, 4},   {kTeddy, 6, 7},
            {kTeddy, 17, 15}, {kTeddy, 17, 18},
        };
        return kWritten.count({toy, from, to}) > 0;
    }

    struct Seen {
        std::array<int, 3> stage{};
        int lock = 0;
        float bar = 0;
        std::vector<int> ballDust, phoneDust;
        std::array<int, 3> teddy{};  // dust, soap foam, brush foam
        bool nextVisible = false;
    };

    Seen now() const {
        Seen s;
        for (Toy toy : {kBall, kPhone, kTeddy}) s.stage[toy] = stageOf(*l_, toy);
        s.lock = l_->touchLock();
        s.bar = l_->frame().bar->percentage();
        for (const engine::Sprite* d : l_->ball().dust) s.ballDust.push_back(d->opacity());
        for (const engine::Sprite* d : l_->phone().dust) s.phoneDust.push_back(d->opacity());
        s.teddy = {l_->teddy().dust->opacity(), l_->teddy().soapFoam->opacity(),
                   l_->teddy().brushFoam->opacity()};
        s.nextVisible = l_->frame().nextButton->isVisible();
        return s;
    }

    void remember() { was_ = now(); }

    void record(GameEnvironment& env, double at) {
        const auto calls = env.audio().calls();
        for (; seenCalls_ < calls.size(); ++seenCalls_) {
            const auto& call = calls[seenCalls_];
            if (call.kind != engine::RecordingAudioDevice::Kind::Start) continue;
            if (call.name == "bg_new_one.mp3") continue;  // the banner fit's, not the script's
            // A praise is one pick in eleven silent: it is counted where its
            // timer runs (below), not by what it plays.
            if (kPraise.count(call.name)) continue;
            const Toy toy = toyAtWork(*l_);
            w_.sounds.push_back({at, toy, stageOf(*l_, toy), call.name});
        }
        const bool praisePending = l_->isScheduled(&toy_repearing::appreciate_sound);
        if (praisePending_ && !praisePending) {
            const Toy toy = toyAtWork(*l_);
            w_.sounds.push_back({at, toy, stageOf(*l_, toy), "praise"});
        }
        praisePending_ = praisePending;
    }

    // Rubbing: `targets` are the opacities that the step changes, `work` its
    // work stage, `increment` the bar's gain a rub (for the bar check).
    void lookAtRubbing(Rubbing& r, Toy toy, int work, const std::vector<int>& before,
                       const std::vector<int>& after, double increment, bool barPerTarget,
                       std::vector<int>& rubsSoFar, const Seen& s) {
        if (was_.stage[toy] != work) return;
        if (rubsSoFar.size() != before.size()) rubsSoFar.assign(before.size(), 0);
        bool changed = false;
        for (std::size_t k = 0; k < before.size(); ++k) {
            rubsSoFar[k] += after[k] != before[k];
            r.rubs += after[k] != before[k];
            changed = changed || after[k] != before[k];
        }
        r.moves += changed;
        if (s.stage[toy] == work) {
            if (std::abs(s.bar - (barPerTarget ? r.rubs : r.moves) * increment) > 2e-3)
                r.barFollowsRubs = false;
            r.barBefore = s.bar;
            r.opacitiesBefore = after;
            return;
        }
        // The completing move: the step moved on in it.
        r.opacitiesAfter = after;
        r.barAfter = s.bar;
        r.rubsEachTarget = rubsSoFar;
    }

    void look(double at) {
        const Seen s = now();
        for (Toy toy : {kBall, kPhone, kTeddy}) {
            if (s.stage[toy] != was_.stage[toy]) {
                w_.stages[toy].push_back(s.stage[toy]);
                w_.stageTimes[toy].push_back(at);
                const int nth = ++comings_[{toy, s.stage[toy]}];
                for (std::size_t k = 0; k < probes().size(); ++k) {
                    const Probe& p = probes()[k];
                    if (p.toy == toy && p.stage == s.stage[toy] && p.nth == nth) due_[k] = at + p.seconds;
                }
                if (!writtenByCallback(toy, was_.stage[toy], s.stage[toy])) {
                    anchorToy_ = toy;
                    anchorFrom_ = was_.stage[toy];
                    anchorTo_ = s.stage[toy];
                    anchorAt_ = at;
                }
            }
        }
        // How long the lock holds after the last change of stage a touch made.
        if (!s.lock && was_.lock) w_.locks.push_back({anchorToy_, anchorFrom_, anchorTo_, at - anchorAt_});

        lookAtRubbing(w_.ballTowel, kBall, int(Ball::TowelRub), was_.ballDust, s.ballDust, 0.075, true,
                      ballRubs_, s);
        lookAtRubbing(w_.phoneTowel, kPhone, int(Phone::TowelRub), was_.phoneDust, s.phoneDust, 0.085, true,
                      phoneRubs_, s);
        const std::array<int, 4> washStages{int(Teddy::Showering), int(Teddy::Soaping), int(Teddy::Brushing),
                                            int(Teddy::Rinsing)};
        const std::array<std::vector<int>, 4> washTargets{std::vector<int>{0}, {1}, {2}, {1, 2}};
        for (std::size_t k = 0; k < 4; ++k) {
            std::vector<int> before, after;
            for (int t : washTargets[k]) {
                before.push_back(was_.teddy[t]);
                after.push_back(s.teddy[t]);
            }
            lookAtRubbing(w_.washes[k], kTeddy, washStages[k], before, after, 0.5, false, washRubs_[k], s);
        }
        if (s.nextVisible && !was_.nextVisible) w_.nextShownAt = at;
        const bool dragPending = l_->isScheduled(&toy_repearing::callhandpointer);
        // A drag hint shows when its timer has run and the hand is up; a timer
        // gone with the hand down was put off by a pick or the step's end.
        if (dragPending_ && !dragPending && l_->frame().hintHand->isVisible())
            w_.dragHints.push_back(
                {at - anchorAt_, anchorToy_, anchorFrom_, anchorTo_, l_->hintStart(), l_->hintEnd()});
        dragPending_ = dragPending;
        if (s.stage[kTeddy] == int(Teddy::Finished) && was_.stage[kTeddy] != int(Teddy::Finished))
            w_.teddyClosedAt = at;
        for (std::size_t k = 0; k < probes().size(); ++k) {
            if (w_.looks[k].taken || due_[k] < 0 || at < due_[k]) continue;
            const engine::Sprite* node = probes()[k].node(*l_);
            w_.looks[k] = {true, node->position(), node->isVisible(), node->scaleX(), node->opacity()};
        }
        for (const auto& child : l_->children()) {
            const auto* fx = dynamic_cast<const engine::ParticleSystem*>(child.get());
            if (!fx || !burstsSeen_.insert(fx).second) continue;
            const Toy toy = toyAtWork(*l_);
            const auto& phone = l_->phone();
            const std::map<int, int> itemAt{{int(Phone::CrackedKeyDropped), phone.pickedCrackedKey},
                                            {int(Phone::NewKeyPlaced), phone.pickedNewKey},
                                            {int(Phone::CrackedLabelDropped), phone.pickedCrackedLabel},
                                            {int(Phone::StickerPlaced), phone.pickedSticker}};
            const int stage = stageOf(*l_, toy);
            const auto item = toy == kPhone ? itemAt.find(stage) : itemAt.end();
            w_.bursts.push_back({toy, stage, fx->position(), item == itemAt.end() ? 0 : item->second});
        }
    }

    toy_repearing* l_ = nullptr;
    Watched w_;
    Seen was_;
    std::size_t seenCalls_ = 0;
    double lockStart_ = 0;
    bool praisePending_ = false;
    bool dragPending_ = false;
    // The last change of stage that a touch made, and when.
    Toy anchorToy_ = kBall;
    int anchorFrom_ = 0, anchorTo_ = 0;
    double anchorAt_ = 0;
    std::vector<int> ballRubs_, phoneRubs_;
    std::array<std::vector<int>, 4> washRubs_;
    std::map<std::pair<Toy, int>, int> comings_;  // how often each toy came to each stage
    std::vector<double> due_;                     // when each probe looks; -1 until its stage came
    std::set<const engine::Node*> burstsSeen_;
};

class ToyRepairWatched : public ::testing::Test {
protected:
    static void SetUpTestSuite() { watched_ = new Watched(Watcher().watch()); }
    static void TearDownTestSuite() {
        delete watched_;
        watched_ = nullptr;
    }
    static const Watched& w() { return *watched_; }
    static Watched* watched_;
};
Watched* ToyRepairWatched::watched_ = nullptr;

TEST_F(ToyRepairWatched, IsPlayedToTheBetweenLevelsScreenWhichOpensLevelFive) {
    EXPECT_TRUE(w().finished);
    EXPECT_EQ(w().levelnoAfterNext, 5);
}

// --- the order ------------------------------------------------------------------------

// Each toy's stages in the order they came: the script of each toy, the
// counts of its taps, items and targets, and the toys one after another.
TEST_F(ToyRepairWatched, EachToyGoesThroughItsStagesInOrderAndTheToysComeBallPhoneTeddy) {
    // working: the ball: four pump taps (7, 8, back to 7 after each of the first three, on
    // to 9 after the fourth), two splashes (11, 12), two cream targets (20, 21, back to 19
    // after the first, on to 22 after the second).
    const std::vector<int> ball{0,  1,  2,  3,  4,  5,  6,  7,  8,  7,  8,  7,  8,  7,  8,  9,  10,
                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 19, 20, 21, 22, 23, 24};
    // working: the phone, 50 until the ball's close; two items in each of the four pairs
    // (a wait stage, then back to the pick stage after the first, on after the second),
    // two cracks (back to 19 after the first).
    const std::vector<int> phone{50, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  7,  8,  9,
                                 10, 11, 12, 10, 11, 12, 13, 14, 15, 13, 14, 15, 16, 17,
                                 18, 16, 17, 18, 19, 20, 21, 19, 20, 21, 22, 23, 24};
    // working: the teddy, 50 until the phone's close; three cotton taps (2, 3, back to 2
    // after the first two), three cotton pieces to the tray (4, 5, 6), four washes, three
    // pieces back (15, 16, 17), then one stage a step to the close at 29.
    const std::vector<int> teddy{50, 0,  1,  2,  3,  2,  3,  2,  3,  4,  5,  6,  4,  5,  6,  4,
                                 5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 15, 16, 17,
                                 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    EXPECT_EQ(w().stages[kBall], ball);
    EXPECT_EQ(w().stages[kPhone], phone);
    EXPECT_EQ(w().stages[kTeddy], teddy);
    // The phone leaves 50 only once the ball is repaired, the teddy only once the phone is.
    ASSERT_GE(w().stageTimes[kPhone].size(), 2u);
    ASSERT_GE(w().stageTimes[kTeddy].size(), 2u);
    EXPECT_GT(w().stageTimes[kPhone][1], w().stageTimes[kBall].back());
    EXPECT_GT(w().stageTimes[kTeddy][1], w().stageTimes[kPhone].back());
}

// At the start only the ball opens; once the ball is repaired the teddy
// still does not, and the phone does.
TEST(ToyRepairOrder, OnlyTheBallOpensFirstAndTheTeddyOnlyAfterThePhone) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 4;
    open_check = 0;
    ASSERT_TRUE(openLevel(4));
    toy_repearing* toys = ToyRepairScript::level();
    ASSERT_NE(toys, nullptr);
    TouchPlayer player(*toys, {});
    ToyRepairScript script({});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    const auto tap = [&](const engine::Sprite& toy) {
        const auto at = player.pickPoint(toy);
        ASSERT_TRUE(at);
        ASSERT_TRUE(player.down(*at));
        player.up();
        player.wait(3);
    };
    player.wait(30);
    tap(*toys->frame().smallPhone);
    tap(*toys->frame().smallTeddy);
    EXPECT_EQ(toys->phone().stage, Phone::Unavailable);
    EXPECT_EQ(toys->teddy().stage, Teddy::Unavailable);
    EXPECT_EQ(toys->ball().stage, Ball::OnShelf);
    EXPECT_EQ(toys->touchLock(), 0);
    tap(*toys->frame().smallBall);
    EXPECT_EQ(toys->ball().stage, Ball::TowelPick);

    // On to the ball's close, and until the lock clears on the shelf.
    while (!(toys->phone().stage == Phone::OnShelf && toys->touchLock() == 0) && manager.time() < start + 600)
        script.act(player);
    if (player.isDown()) player.up();
    ASSERT_EQ(toys->phone().stage, Phone::OnShelf);
    ASSERT_EQ(toys->touchLock(), 0);
    tap(*toys->frame().smallTeddy);
    EXPECT_EQ(toys->teddy().stage, Teddy::Unavailable);
    EXPECT_EQ(toys->touchLock(), 0);
    tap(*toys->frame().smallPhone);
    EXPECT_EQ(toys->phone().stage, Phone::TowelPick);
}

// The shelf as the set-up leaves it, at 1024 x 768 (every factor 1): each
// shared thing's place, scale, z order and start state, as the level's
// table gives them.
TEST(ToyRepairSetUp, EachSharedThingStartsWhereTheTablePutsIt) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 4;
    ASSERT_TRUE(openLevel(4));
    const toy_repearing* toys = ToyRepairScript::level();
    ASSERT_NE(toys, nullptr);
    const auto& f = toys->frame();
    struct Row {
        const char* what;
        const engine::Node* node;
        Vec2 place;
        Vec2 scale;
        int z;
        bool shown;
        float rotation = 0;
    };
    const std::vector<Row> rows{
        {"background", f.background, {512, 384}, {1, 1}, 0, true},
        {"pig", f.pig, {487.436f, 133.120f}, {0.7f, 0.7f}, 0, true},
        {"small ball", f.smallBall, {271.098f, 50}, {1, 1}, 0, true},
        {"small phone", f.smallPhone, {642.704f, 150.800f}, {1, 1}, 0, true},
        {"small teddy", f.smallTeddy, {863.549f, 183.600f}, {1, 1}, 0, true},
        // working: the clean ball 30 above the small ball; the others where theirs stand.
        {"clean ball", f.cleanBall, {271.098f, 80}, {1, 1}, 0, false},
        {"clean phone", f.cleanPhone, {642.704f, 150.800f}, {1, 1}, 0, false},
        {"clean teddy", f.cleanTeddy, {863.549f, 183.600f}, {1, 1}, 0, false},
        {"dimmer", f.dimmer, {512, 384}, {1, 1}, 0, false},
        {"panel", f.panel, {512, 384}, {0, 0}, 0, true},
        {"tool tray", f.tray, {1500, 63.600f}, {1, 1}, 0, true},
        {"progress bar frame", f.barFrame, {-100, 398.800f}, {1, 1}, 10, true},
        {"progress bar", f.bar, {5.408f, 0}, {1, 1}, 10, true},
        {"done button", f.doneButton, {855.437f, 651.600f}, {1, 1}, 0, false},
        {"hit marker", f.hitMarker, {905.916f, 66.000f}, {1, 1}, 50, false},
        {"home", f.homeButton, {970.817f, 651.600f}, {1, 1}, 10, true},
        {"More", f.moreButton, {970.817f, 531.600f}, {1, 1}, 10, true},
        {"Next", f.nextButton, {970.817f, 410.400f}, {1, 1}, 10, false},
        {"hint hand", f.hintHand, {188.817f, 42.000f}, {1, 1}, 50, false, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.node, nullptr);
        // The hint hand bobs from the first frame on (0.5 s to (178, 44.4)); one frame has run.
        const float reach = row.node == f.hintHand ? 0.5f : 0.01f;
        EXPECT_NEAR(row.node->position().x, row.place.x, reach);
        EXPECT_NEAR(row.node->position().y, row.place.y, reach);
        EXPECT_NEAR(row.node->scaleX(), row.scale.x, 1e-4f);
        EXPECT_NEAR(row.node->scaleY(), row.scale.y, 1e-4f);
        EXPECT_EQ(row.node->localZOrder(), row.z);
        EXPECT_EQ(row.node->isVisible(), row.shown);
        EXPECT_NEAR(row.node->rotation(), row.rotation, 1e-4f);
    }
    EXPECT_EQ(f.nextButton->opacity(), 255);
    EXPECT_EQ(f.bar->percentage(), 0);
    // working: the bar fills from the bottom: midpoint (1, 0), change rate (0, 1), anchor (0.1, 0).
    EXPECT_NEAR(f.bar->anchorPoint().x, 0.1f, 1e-4f);
    EXPECT_NEAR(f.bar->anchorPoint().y, 0, 1e-4f);
    // working: the stages at the start: the ball on the shelf, the phone and the teddy at 50.
    EXPECT_EQ(toys->ball().stage, Ball::OnShelf);
    EXPECT_EQ(toys->phone().stage, Phone::Unavailable);
    EXPECT_EQ(toys->teddy().stage, Teddy::Unavailable);
    EXPECT_EQ(toys->touchLock(), 0);
}

// --- the rubbing and washing steps ---------------------------------------------------

TEST_F(ToyRepairWatched, EachRubbingStepTakesTheRulesRubsAndLeavesWhatTheRulesSay) {
    struct Row {
        const char* what;
        const Rubbing& seen;
        std::vector<int> rubsEachTarget;
        float barBefore;
        std::vector<int> opacitiesBefore;
        std::vector<int> opacitiesAfter;
    };
    const Watched& s = w();
    const std::vector<Row> rows{
        // working: a ball dust spot loses 1 a rub while at 11 or more, from 255: the 245th
        // rub takes it to 10, which counts as wiped and clears it to 0; five spots, 1225
        // rubs at 0.075 each: 1224 * 0.075 = 91.8 before the last, 100 after the step ends.
        {"ball towel", s.ballTowel, {245, 245, 245, 245, 245}, 91.8f, {0, 0, 0, 0, 11}, {0, 0, 0, 0, 0}},
        // working: four phone spots the same way, 0.085 a rub: 979 * 0.085 = 83.215.
        {"phone towel", s.phoneTowel, {245, 245, 245, 245}, 83.215f, {0, 0, 0, 11}, {0, 0, 0, 0}},
        // working: each wash adds 0.5 a move and is done at 95 or more: 190 moves, 94.5
        // after 189. The shower takes the dust from 255 by 1 (66 after 189) and clears it.
        {"shower", s.washes[0], {190}, 94.5f, {66}, {0}},
        // working: the soap lays foam on from 0 by 1 (189 after 189); done, it is 255.
        {"soap", s.washes[1], {190}, 94.5f, {189}, {255}},
        // working: the brush the same with its foam.
        {"brush", s.washes[2], {190}, 94.5f, {189}, {255}},
        // working: the rinse takes both foams from 255 by 1 a move (66 after 189) and clears them.
        {"rinse", s.washes[3], {190, 190}, 94.5f, {66, 66}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.seen.rubsEachTarget, row.rubsEachTarget);
        EXPECT_NEAR(row.seen.barBefore, row.barBefore, 2e-3f);
        EXPECT_TRUE(row.seen.barFollowsRubs);
        EXPECT_EQ(row.seen.opacitiesBefore, row.opacitiesBefore);
        EXPECT_EQ(row.seen.opacitiesAfter, row.opacitiesAfter);
        // working: the step's end sets the bar to 100.
        EXPECT_EQ(row.seen.barAfter, 100);
    }
}

// --- the waits and the touch lock ------------------------------------------------------

TEST_F(ToyRepairWatched, EachBusyStageAndEachTouchLockLastsItsTime) {
    struct Busy {
        Toy toy;
        int stage;
        double seconds;  // from entering it to leaving it
    };
    const std::vector<Busy> busy{
        {kBall, 8, 0.75},  // working: each pump tap: back to 7, or on to 9, 0.75 s after it
        {kBall, 21, 2.2},  // working: each cream target: on 2.2 s after it
        {kPhone, 9, 0.5},  {kPhone, 12, 0.5},
        {kPhone, 15, 0.5}, {kPhone, 18, 0.5},  // working: each item of a pair: on 0.5 s after its drop
        {kPhone, 21, 1.9},                     // working: each crack: on 1.9 s after it
        {kTeddy, 3, 0.5},                      // working: each cotton tap: on 0.5 s after it
        {kTeddy, 6, 0.5},                      // working: each cotton piece in the tray: on 0.5 s after it
        {kTeddy, 17, 0.7},                     // working: each cotton piece back: on 0.7 s after it
    };
    int checked = 0;
    for (const Busy& b : busy) {
        const auto& stages = w().stages[b.toy];
        const auto& times = w().stageTimes[b.toy];
        for (std::size_t k = 0; k + 1 < stages.size(); ++k) {
            if (stages[k] != b.stage) continue;
            EXPECT_NEAR(times[k + 1] - times[k], b.seconds, kSlack)
                << kToyNames[b.toy] << " stage " << b.stage;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4 + 2 + 4 * 2 + 2 + 3 + 3 + 3);

    // How long the touch lock holds after each change of stage a touch made:
    // the delay of the touch_manage that the step asks for last.
    struct Lock {
        Toy toy;
        int from, to;
        double seconds;
    };
    const std::vector<Lock> locks{
        // working: the ball's opening clears at 2.6; the towel's end 4.1; the sewing 10.6; the
        // pump in the valve 0.6; pump taps 1-3 at 0.8, the fourth 4.1; the tub 1.1; the splashes
        // 3 and 2.1; the ring and the cut 4.6; the patch 2.6; the first cream 2.3, the second 3.5;
        // the final tap 0.6; the done tap 0.1 to the close, which clears at 4.1.
        {kBall, 0, 1, 2.6},
        {kBall, 2, 3, 4.1},
        {kBall, 4, 5, 10.6},
        {kBall, 6, 7, 0.6},
        {kBall, 7, 8, 0.8},
        {kBall, 7, 8, 0.8},
        {kBall, 7, 8, 0.8},
        {kBall, 7, 8, 4.1},
        {kBall, 10, 11, 1.1},
        {kBall, 11, 12, 3},
        {kBall, 12, 13, 2.1},
        {kBall, 14, 15, 4.6},
        {kBall, 16, 17, 4.6},
        {kBall, 18, 19, 2.6},
        {kBall, 20, 21, 2.3},
        {kBall, 20, 21, 3.5},
        {kBall, 22, 23, 0.6},
        {kBall, 23, 24, 4.2},
        // working: the phone's shelf tap 0.1 to its popup, which clears at 2.6; the towel 4.1;
        // each screen 4.6; the first item of a pair 0.6, the second 4.6; the first crack 2.1,
        // the second 5; the ring 1; the done tap 0.1 to the close, which clears at 4.1.
        {kPhone, 0, 1, 2.7},
        {kPhone, 2, 3, 4.1},
        {kPhone, 4, 5, 4.6},
        {kPhone, 6, 7, 4.6},
        {kPhone, 8, 9, 0.6},
        {kPhone, 8, 9, 4.6},
        {kPhone, 11, 12, 0.6},
        {kPhone, 11, 12, 4.6},
        {kPhone, 14, 15, 0.6},
        {kPhone, 14, 15, 4.6},
        {kPhone, 17, 18, 0.6},
        {kPhone, 17, 18, 4.6},
        {kPhone, 20, 21, 2.1},
        {kPhone, 20, 21, 5},
        {kPhone, 22, 23, 1},
        {kPhone, 23, 24, 4.2},
        // working: the teddy's shelf tap 0.1 to its popup, which clears at 1.1; the unzip 1.4;
        // cotton taps 0.6, 0.6 and 2.1; cotton to the tray 0.6, 0.6 and 4.6; each wash 4.1;
        // cotton back 0.6, 0.6 and 2.6; the zip 2.6; the sewing 11; the glue 4.1; the nose 2.6;
        // the ribbon 0.6. The turn sets no lock, and nothing clears the one the done tap sets.
        {kTeddy, 0, 1, 1.2},
        {kTeddy, 1, 2, 1.4},
        {kTeddy, 2, 3, 0.6},
        {kTeddy, 2, 3, 0.6},
        {kTeddy, 2, 3, 2.1},
        {kTeddy, 5, 6, 0.6},
        {kTeddy, 5, 6, 0.6},
        {kTeddy, 5, 6, 4.6},
        {kTeddy, 8, 9, 4.1},
        {kTeddy, 10, 11, 4.1},
        {kTeddy, 12, 13, 4.1},
        {kTeddy, 14, 15, 4.1},
        {kTeddy, 16, 17, 0.6},
        {kTeddy, 16, 17, 0.6},
        {kTeddy, 16, 17, 2.6},
        {kTeddy, 18, 19, 2.6},
        {kTeddy, 20, 21, 11},
        {kTeddy, 23, 24, 4.1},
        {kTeddy, 25, 26, 2.6},
        {kTeddy, 27, 28, 0.6},
    };
    ASSERT_EQ(w().locks.size(), locks.size());
    for (std::size_t k = 0; k < locks.size(); ++k) {
        const Lock& e = locks[k];
        const LockWindow& seen = w().locks[k];
        SCOPED_TRACE(std::string(kToyNames[e.toy]) + " " + std::to_string(e.from) + " to " +
                     std::to_string(e.to));
        EXPECT_EQ(seen.toy, e.toy);
        EXPECT_EQ(seen.from, e.from);
        EXPECT_EQ(seen.to, e.to);
        EXPECT_NEAR(seen.seconds, e.seconds, kSlack);
    }
    // working: the finale 1.2 s after the close, which is 0.1 s after the done tap.
    EXPECT_NEAR(w().nextShownAt - w().teddyClosedAt, 1.3, kSlack);
}

// --- the cues ---------------------------------------------------------------------------

// The sounds that start while each toy is at each stage, in order, and when
// (seconds after it entered that stage; -1 where the child's pace decides).
// "praise" is the praise timer running, whichever of its eleven picks it
// makes. The finale's sounds come at the teddy's last stage; those of a
// toy's close come at the next toy's first stages.
TEST_F(ToyRepairWatched, EachStagePlaysItsCuesInOrder) {
    struct Cue {
        double at;
        const char* name;
    };
    constexpr double kPace = -1;
    const char* const kPick = "button_touch.mp3";
    const char* const kArrival = "panel_come.mp3";
    const char* const kDeparture = "tool_fly_back.mp3";
    const char* const kDone = "coloring_selected.mp3";
    const std::vector<Cue> kNone{};
    const auto repeat = [](std::vector<Cue> cues, int times) {
        std::vector<Cue> all;
        for (int n = 0; n < times; ++n) all.insert(all.end(), cues.begin(), cues.end());
        return all;
    };
    const auto stitches = [](int count) {
        std::vector<Cue> all;
        for (int n = 1; n <= count; ++n) all.push_back({0.3 * n, "taka_levena.mp3"});
        return all;
    };
    const auto concat = [](std::vector<Cue> a, const std::vector<Cue>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A wash's end: the spot-done cue, praise at 0.1, the bar frame out at 1, the tray out at 1.5
    // and in with the next tool at 3.
    const std::vector<Cue> washed{
        {0, kDone}, {0.1, "praise"}, {1, kDeparture}, {1.5, kDeparture}, {3, kArrival}};
    // A pair's item: 0.5 s after its drop the pick stage comes back with the spot-done cue and praise;
    // after the second, the next pick stage, and the tray out at 2 and in at 3.5 from the drop.
    const std::vector<Cue> pairDone{{0, kDone}, {0, "praise"}, {1.5, kDeparture}, {3, kArrival}};
    const std::vector<Cue> pairFirst{{0, kDone}, {0, "praise"}};
    using Key = std::pair<int, int>;
    const std::map<Key, std::vector<Cue>> kCues{
        // working: the ball's opening: the popup cue, the tray's arrival at 1.5 s.
        {{kBall, 0}, kNone},
        {{kBall, 1}, {{0, "pop_up_open.mp3"}, {1.5, kArrival}}},
        // the towel: the pick-up cue, then its work loop; the spot-done cues follow (below).
        {{kBall, 3}, {{0, kDone}, {0.1, "praise"}, {1, kDeparture}, {2, kDeparture}, {3, kArrival}}},
        {{kBall, 4}, {{0, kPick}}},
        // working: the sewing: 24 stitch clicks 0.3 s apart, praise at 7.2, the tray out at 8.3 and
        // in with the pump at 9.5.
        {{kBall, 5}, concat(stitches(24), {{7.2, "praise"}, {8.3, kDeparture}, {9.5, kArrival}})},
        {{kBall, 6}, {{0, kPick}}},
        // working: the pump in the valve: the spot-done cue, praise at 0.1; each tap its pump sound.
        {{kBall, 7}, {{0, kDone}, {0.1, "praise"}}},
        {{kBall, 8}, repeat({{0, "air_pump.mp3"}}, 4)},
        // working: after the fourth tap (stage 9 at 0.75 s): the tray out at 2 s, the tub in at 3 s.
        {{kBall, 9}, {{1.25, kDeparture}, {2.25, kArrival}}},
        {{kBall, 10}, {{0, kPick}}},
        // working: the tub under the ball: the arrival cue at once, praise at 0.8.
        {{kBall, 11}, {{0, kArrival}, {0.8, "praise"}}},
        {{kBall, 12}, {{0, "water_ball_bubble.mp3"}, {0, kPick}}},
        // working: the second splash: the click, the tray in with the marker at 1 s.
        {{kBall, 13}, {{0, kPick}, {1, kArrival}}},
        {{kBall, 14}, {{0, kPick}}},
        // working: the ring and the cut: their sound, the spot-done cue and praise at 2, the tray
        // out at 3 and in at 3.5.
        {{kBall, 15}, {{0, "marker.mp3"}, {2, kDone}, {2, "praise"}, {3, kDeparture}, {3.5, kArrival}}},
        {{kBall, 16}, {{0, kPick}}},
        {{kBall, 17},
         {{0, "knife_ball_cut.mp3"}, {2, kDone}, {2, "praise"}, {3, kDeparture}, {3.5, kArrival}}},
        {{kBall, 18}, {{0, kPick}}},
        // working: the patch: the spot-done cue, praise at 0.1, the tray out at 0.5 and in at 1.5.
        {{kBall, 19}, {{0, kDone}, {0.1, "praise"}, {0.5, kDeparture}, {1.5, kArrival}}},
        {{kBall, 20}, repeat({{0, kPick}}, 2)},
        // working: each cream target: the cream sound, praise at 1.9.
        {{kBall, 21}, repeat({{0, "cream.mp3"}, {1.9, "praise"}}, 2)},
        // working: the tray out 3 s after the second target, 0.8 s after stage 22 at 2.2 s.
        {{kBall, 22}, {{0.8, kDeparture}}},
        {{kBall, 23}, {{0, kPick}}},
        // working: the done tap's click; the ball's close 0.1 s later: the popup cue, the cheer at 1.
        {{kPhone, 50}, {{kPace, kPick}}},
        {{kPhone, 0}, {{0, "pop_up_open.mp3"}, {1, "cheer.mp3"}}},
        // working: the phone's popup 0.1 s after the tap: its cue, the tray at 1.5 s after that.
        {{kPhone, 1}, {{0.1, "pop_up_open.mp3"}, {1.6, kArrival}}},
        {{kPhone, 3}, {{0, kDone}, {0.1, "praise"}, {1, kDeparture}, {2, kDeparture}, {3, kArrival}}},
        {{kPhone, 4}, {{0, kPick}}},
        // working: each screen: the arrival cue at 0.2, praise at 0.6, the spot-done cue at 0.7, the
        // tray out at 2 and in at 3.5.
        {{kPhone, 5}, {{0.2, kArrival}, {0.6, "praise"}, {0.7, kDone}, {2, kDeparture}, {3.5, kArrival}}},
        {{kPhone, 6}, {{0, kPick}}},
        {{kPhone, 7},
         concat({{0.2, kArrival}, {0.6, "praise"}, {0.7, kDone}, {2, kDeparture}, {3.5, kArrival}},
                pairFirst)},
        {{kPhone, 8}, repeat({{0, kPick}}, 2)},
        {{kPhone, 9}, repeat({{0, kArrival}}, 2)},
        {{kPhone, 10}, concat(pairDone, pairFirst)},
        {{kPhone, 11}, repeat({{0, kPick}}, 2)},
        {{kPhone, 12}, repeat({{0, kArrival}}, 2)},
        {{kPhone, 13}, concat(pairDone, pairFirst)},
        {{kPhone, 14}, repeat({{0, kPick}}, 2)},
        {{kPhone, 15}, repeat({{0, kArrival}}, 2)},
        {{kPhone, 16}, concat(pairDone, pairFirst)},
        {{kPhone, 17}, repeat({{0, kPick}}, 2)},
        {{kPhone, 18}, repeat({{0, kArrival}}, 2)},
        {{kPhone, 19}, pairDone},
        {{kPhone, 20}, repeat({{0, kPick}}, 2)},
        // working: each crack: the cream sound, praise at 1.4.
        {{kPhone, 21}, repeat({{0, "cream.mp3"}, {1.4, "praise"}}, 2)},
        // working: the tray out 4.2 s after the second crack, 2.3 s after stage 22 at 1.9 s.
        {{kPhone, 22}, {{2.3, kDeparture}}},
        {{kPhone, 23}, {{0, "phonering.mp3"}}},
        // working: the done tap's click; the phone's close: its cue, the cheer at 1 s.
        {{kTeddy, 50}, {{kPace, kPick}}},
        {{kTeddy, 0}, {{0, "close_popup_2.mp3"}, {1, "cheer.mp3"}}},
        {{kTeddy, 1}, {{0.1, "pop_up_open.mp3"}}},
        // working: the unzip: its sound, praise at 0.9; the cotton taps play nothing.
        {{kTeddy, 2}, {{0, "zip_open.mp3"}, {0.9, "praise"}}},
        {{kTeddy, 3}, kNone},
        // working: the tray in 1 s after the third tap (0.5 s after stage 4); then after each of the
        // first two pieces dropped, the spot-done cue and praise as stage 4 comes back.
        {{kTeddy, 4}, concat({{0.5, kArrival}}, repeat(pairFirst, 2))},
        {{kTeddy, 5}, repeat({{0, kPick}}, 3)},
        {{kTeddy, 6}, repeat({{0, kArrival}}, 3)},
        {{kTeddy, 7}, pairDone},
        // working: each wash: the pick-up cue, then its work loop; its end as above.
        {{kTeddy, 8}, {{0, kPick}, {0, "shower_new_1.mp3"}}},
        {{kTeddy, 9}, washed},
        {{kTeddy, 10}, {{0, kPick}, {0, "rubbing_soap.mp3"}}},
        {{kTeddy, 11}, washed},
        {{kTeddy, 12}, {{0, kPick}, {0, "brush.mp3"}}},
        {{kTeddy, 13}, washed},
        {{kTeddy, 14}, {{0, kPick}, {0, "shower_new_1.mp3"}}},
        {{kTeddy, 15}, washed},
        {{kTeddy, 16}, repeat({{0, kPick}}, 3)},
        // working: each piece back: the arrival cue at once, praise at 0.5.
        {{kTeddy, 17}, repeat({{0, kArrival}, {0.5, "praise"}}, 3)},
        // working: the tray out 2 s after the third piece, 1.3 s after stage 18 at 0.7 s.
        {{kTeddy, 18}, {{1.3, kDeparture}}},
        // working: the zip: its sound, praise at 0.9, the tray in with the needle at 1.5.
        {{kTeddy, 19}, {{0, "zip_open.mp3"}, {0.9, "praise"}, {1.5, kArrival}}},
        {{kTeddy, 20}, {{0, kPick}}},
        // working: the sewing: 29 stitch clicks 0.3 s apart, praise at 8.9, the tray out at 10.5.
        {{kTeddy, 21}, concat(stitches(29), {{8.9, "praise"}, {10.5, kDeparture}})},
        // working: the turn: the click, the spot-done cue, praise at 0.1, the tray in at 1.
        {{kTeddy, 22}, {{0, kPick}, {0, kDone}, {0.1, "praise"}, {1, kArrival}}},
        {{kTeddy, 23}, {{0, kPick}}},
        // working: the glue: the cream sound, the spot-done cue and praise at 1.3, the tray out at
        // 2.4 and in with the nose at 3.
        {{kTeddy, 24}, {{0, "cream.mp3"}, {1.3, kDone}, {1.3, "praise"}, {2.4, kDeparture}, {3, kArrival}}},
        {{kTeddy, 25}, {{0, kPick}}},
        // working: the nose: the spot-done cue, praise at 0.1, the tray out at 0.5 and in at 1.5.
        {{kTeddy, 26}, {{0, kDone}, {0.1, "praise"}, {0.5, kDeparture}, {1.5, kArrival}}},
        {{kTeddy, 27}, {{0, kPick}}},
        {{kTeddy, 28}, {{0, kDone}, {0.1, "praise"}}},
        // working: the done tap's click, the close's 0.1 s later, and the finale 1.2 s after that:
        // the clap, then the cheer.
        {{kTeddy, 29},
         {{0, "close_popup_2.mp3"}, {0.1, "close_popup_2.mp3"}, {1.3, "Claping.mp3"}, {1.3, "cheer.mp3"}}},
    };
    const Watched& s = w();
    // When the toy last entered `stage` before `at`.
    const auto enteredBefore = [&](Toy toy, int stage, double at) {
        double entered = -1;
        for (std::size_t k = 0; k < s.stages[toy].size(); ++k) {
            if (s.stages[toy][k] == stage && s.stageTimes[toy][k] <= at + 1e-9)
                entered = s.stageTimes[toy][k];
        }
        return entered;
    };
    std::map<Key, std::vector<Sound>> seen;
    for (const Sound& sound : s.sounds) seen[{sound.toy, sound.stage}].push_back(sound);
    for (const auto& [key, cues] : kCues) {
        const auto [toy, stage] = key;
        const std::vector<Sound>& got = seen[key];
        std::vector<std::string> names, expected;
        for (const Sound& sound : got) names.push_back(sound.name);
        for (const Cue& cue : cues) expected.push_back(cue.name);
        EXPECT_EQ(names, expected) << kToyNames[toy] << " at stage " << stage;
        if (names != expected) continue;
        for (std::size_t k = 0; k < cues.size(); ++k) {
            if (cues[k].at == kPace) continue;
            const double offset = got[k].at - enteredBefore(Toy(toy), stage, got[k].at);
            EXPECT_NEAR(offset, cues[k].at, kSlack)
                << cues[k].name << ", " << kToyNames[toy] << " at stage " << stage;
        }
    }
    // The rubbing stages: the pick-up cue, the work loop, then a spot-done cue
    // for every spot but the last (whose cue comes with the step's end) and
    // the praise after it.
    for (const auto& [toy, stage, spots] : {std::tuple{kBall, 2, 5}, std::tuple{kPhone, 2, 4}}) {
        const std::vector<Sound>& got = seen[{toy, stage}];
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[0].name, kPick);
        EXPECT_EQ(got[1].name, "towel_use.mp3");
        int done = 0, praised = 0, other = 0;
        for (std::size_t k = 2; k < got.size(); ++k) {
            done += got[k].name == kDone;
            praised += got[k].name == "praise";
            other += got[k].name != kDone && got[k].name != "praise";
        }
        EXPECT_EQ(done, spots - 1) << kToyNames[toy];
        EXPECT_GE(praised, 1) << kToyNames[toy];
        EXPECT_EQ(other, 0) << kToyNames[toy];
    }
}

// --- letting go -------------------------------------------------------------------------

// Letting a tool or a part go before its work is done plays the return cue
// and puts the toy back at the step's pick stage, one lower; once a work
// stage, played by a child who lets go early once at each.
TEST(ToyRepairRelease, EachLetGoPlaysTheReturnCueAndGoesBackToThePickStage) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 4;
    open_check = 0;
    ASSERT_TRUE(openLevel(4));
    toy_repearing* toys = ToyRepairScript::level();
    ASSERT_NE(toys, nullptr);
    TouchPlayer player(*toys, {});
    ToyRepairScript script({.letGoEarly = true});
    engine::SceneManager& manager = engine::SceneManager::instance();
    const double start = manager.time();
    std::size_t calls = 0;
    std::vector<std::pair<std::string, int>> releases;  // toy and the work stage let go at
    // The drag hint each let-go sets: its way, and whether it comes back (in 0.5 s).
    struct HintBack {
        Vec2 start, end;
        bool again;
    };
    std::vector<HintBack> hintsBack;
    // How long the touch lock holds after each let-go.
    std::vector<double> locksAfter;
    double letGoAt = -1;
    while (!script.finished() && manager.time() < start + 1500) {
        const bool wasDown = player.isDown();
        const Toy toy = toyAtWork(*toys);
        const int stage = stageOf(*toys, toy);
        script.act(player);
        if (!ToyRepairScript::level()) break;
        const auto all = env.audio().calls();
        bool returnCue = false;
        for (; calls < all.size(); ++calls) {
            returnCue = returnCue || (all[calls].kind == engine::RecordingAudioDevice::Kind::Start &&
                                      all[calls].name == "return_tool.mp3");
        }
        const bool letGo = wasDown && !player.isDown();
        const bool backOne = stageOf(*toys, toy) == stage - 1;
        if (letGo && backOne) {
            EXPECT_TRUE(returnCue) << kToyNames[toy] << " let go at stage " << stage;
            releases.push_back({kToyNames[toy], stage});
            hintsBack.push_back(
                {toys->hintStart(), toys->hintEnd(), toys->isScheduled(&toy_repearing::callhandpointer)});
            letGoAt = manager.time();
        } else {
            EXPECT_FALSE(returnCue) << kToyNames[toy] << " at stage " << stage;
        }
        if (letGoAt >= 0 && toys->touchLock() == 0) {
            locksAfter.push_back(manager.time() - letGoAt);
            letGoAt = -1;
        }
    }
    EXPECT_TRUE(script.finished());
    // working: the ball's work stages, the phone's, the teddy's (the rules' tables of returns).
    const std::vector<std::pair<std::string, int>> expected{
        {"ball", 2},   {"ball", 4},   {"ball", 6},   {"ball", 10},  {"ball", 14},  {"ball", 16},
        {"ball", 18},  {"ball", 20},  {"phone", 2},  {"phone", 4},  {"phone", 6},  {"phone", 8},
        {"phone", 11}, {"phone", 14}, {"phone", 17}, {"phone", 20}, {"teddy", 5},  {"teddy", 8},
        {"teddy", 10}, {"teddy", 12}, {"teddy", 14}, {"teddy", 16}, {"teddy", 20}, {"teddy", 23},
        {"teddy", 25}, {"teddy", 27},
    };
    EXPECT_EQ(releases, expected);
    // working: every let-go clears the lock 0.6 s after it.
    ASSERT_EQ(locksAfter.size(), expected.size());
    for (double seconds : locksAfter) EXPECT_NEAR(seconds, 0.6, kSlack);

    // working: the ways of the tables of returns, but for the needle's, the knife's, the
    // shower's two and the glue's starts, which rest the fingertip on the tool on the tray
    // (the needle at (900 + 58, 95); the others at their thumbnails' rests less the 58 from
    // the hand's middle to its fingertip: (909.521 - 58, 74.4), (905.916 - 58, 82.8),
    // (911.324 - 58, 74.4)); a washing tool's hint comes back only while the bar is at 0, the
    // others always, the cracked keys', the tube's and the cotton's for the first one still to
    // do (here the first, by the rule's way). The child lets go after three moves, which rub
    // something: the washes' hints stay off. The towels' hint comes back as a rub over the
    // spots left, not a drag (aim_test.cpp looks at it). The new keys and stickers (phone 11,
    // 17) come back with a drag from the first one on the tray, in slot 0 at (952.789 - 58,
    // 72), to its key: key 2 at (579.55 - 58, 329.728), key 3 at (439.076 - 58, 290.816).
    enum Again { kNo, kYes, kTap, kRub };
    struct Back {
        Vec2 start, end;
        Again again;
    };
    const std::vector<Back> kBack{
        {{}, {}, kRub},
        {{900, 95}, {416.451f, 370.8f}, kYes},
        {{828.395f, 58.8f}, {598.535f, 343.2f}, kYes},
        {{813.972f, 40.8f}, {466.028f, 370.8f}, kYes},
        {{826.592f, 61.2f}, {391.211f, 379.2f}, kYes},
        {{851.521f, 74.4f}, {389.408f, 372}, kYes},
        {{849.127f, 55.2f}, {402.028f, 373.2f}, kYes},
        {{840.113f, 54}, {442.592f, 456}, kYes},
        {{}, {}, kRub},
        {{451.606f, 445.2f}, {851.831f, 51.6f}, kYes},
        {{825.69f, 56.4f}, {444.394f, 448.8f}, kYes},
        {{530.93f, 332}, {850.93f, 43.2f}, kYes},
        {{894.789f, 72}, {521.55f, 329.728f}, kYes},
        {{386.338f, 282.4f}, {813.972f, 50.4f}, kYes},
        {{894.789f, 72}, {381.076f, 290.816f}, kYes},
        {{823.887f, 60}, {601.24f, 530}, kYes},
        {{509.296f, 291.6f}, {843.718f, 54}, kYes},
        {{847.916f, 82.8f}, {501.183f, 403.2f}, kNo},
        {{842.817f, 60}, {467.831f, 400.8f}, kNo},
        {{846.423f, 60}, {474.141f, 423.6f}, kNo},
        {{847.916f, 82.8f}, {487.662f, 420}, kNo},
        {{808.563f, 51.6f}, {484.056f, 258}, kYes},
        {{900, 95}, {419.155f, 235.2f}, kYes},
        {{853.324f, 74.4f}, {471.437f, 426}, kYes},
        {{848.225f, 49.2f}, {467.831f, 427.2f}, kYes},
        {{838.31f, 58.8f}, {467.831f, 325.2f}, kYes},
    };
    ASSERT_EQ(hintsBack.size(), kBack.size());
    for (std::size_t k = 0; k < kBack.size(); ++k) {
        SCOPED_TRACE(releases[k].first + " let go at stage " + std::to_string(releases[k].second));
        if (kBack[k].again == kTap || kBack[k].again == kRub) continue;
        EXPECT_NEAR(hintsBack[k].start.x, kBack[k].start.x, 0.01f);
        EXPECT_NEAR(hintsBack[k].start.y, kBack[k].start.y, 0.01f);
        EXPECT_NEAR(hintsBack[k].end.x, kBack[k].end.x, 0.01f);
        EXPECT_NEAR(hintsBack[k].end.y, kBack[k].end.y, 0.01f);
        if (kBack[k].again == kYes) {
            EXPECT_TRUE(hintsBack[k].again);
        }
    }
}

// --- the drag hints -----------------------------------------------------------------------

// Each drag hint as it starts: how long after the change of stage that asks
// for it, and its way. The ways are the level's rules, but for the needle's
// two and the second cracked label's, which start on the thing to take, and
// the drags that come back for the second cracked key, new key and crack and
// for each next piece of cotton (the level says why where they are kept).
// The towels' hints rub and are no drags (aim_test.cpp looks at them).
TEST_F(ToyRepairWatched, EachDragHintShowsItsWayAtItsTime) {
    struct Expected {
        Toy toy;
        int from, to;
        double seconds;
        Vec2 start, end;
    };
    const std::vector<Expected> kHints{
        // working: the towel's end at 4 s (the needle's, moved);
        // the sewing at 10.5 s; the fourth pump tap at 4 s; the second splash at 2 s; the ring
        // (the knife's, on its thumbnail at (909.521 - 58, 74.4)) and the cut at 4.5 s; the
        // patch at 2.5 s.
        {kBall, 2, 3, 4, {900, 95}, {416.451f, 370.8f}},
        {kBall, 4, 5, 10.5, {828.395f, 58.8f}, {598.535f, 343.2f}},
        {kBall, 7, 8, 4, {813.972f, 40.8f}, {466.028f, 370.8f}},
        {kBall, 12, 13, 2, {826.592f, 61.2f}, {391.211f, 379.2f}},
        {kBall, 14, 15, 4.5, {851.521f, 74.4f}, {389.408f, 372}},
        {kBall, 16, 17, 4.5, {849.127f, 55.2f}, {402.028f, 373.2f}},
        {kBall, 18, 19, 2.5, {840.113f, 54}, {442.592f, 456}},
        // working: the first cream target reached is the second one (the test player's way):
        // the hint towards target 1 at 1.9 s, as the tube shows on the tray again (the rule's
        // 1.7 s, moved); after both, none.
        {kBall, 20, 21, 1.9, {840.113f, 54}, {442.592f, 456}},
        // working: the towel's end, each screen at 4 and 4.5 s; the first cracked key out, the
        // second (key 4, at (506.627, 278.528)) at 0.5 s, from (506.627 - 58, 278.528) to the
        // rule's tray point; the cracked keys' end at 4.5 s, new key 0 from slot 0 to
        // key 2, each less the hand's 58 to its fingertip: (952.789 - 58, 72) to (579.55 - 58,
        // 329.728); new key 0 on, new key 1 at 0.5 s from slot 1 (880.676 - 58, 66) to key 4
        // (506.627 - 58, 278.528); the new keys' end at 4.5 s, from (536.338 - 150, 182.4 + 100); the first
        // cracked label at 0.5 s (moved); the labels' end at 4.5 s, sticker 0 to key 3 at
        // (439.076 - 58, 290.816); sticker 0 on, sticker 1 at 0.5 s from slot 1 (880.676 - 58, 66)
        // to key 8 (555.754 - 58, 245.76); the stickers' end at 4.5 s, to (601.24, 450 + 80); the
        // first crack filled, the tube back on the tray at 1.9 s and its drag at 2 s, to the
        // second crack (390, 317) less the tube's tip (-90, -35) and the 58: (422, 352).
        {kPhone, 2, 3, 4, {451.606f, 445.2f}, {851.831f, 51.6f}},
        {kPhone, 4, 5, 4.5, {825.69f, 56.4f}, {444.394f, 448.8f}},
        {kPhone, 6, 7, 4.5, {530.93f, 332}, {850.93f, 43.2f}},
        {kPhone, 8, 9, 0.5, {448.627f, 278.528f}, {850.93f, 43.2f}},
        {kPhone, 8, 9, 4.5, {894.789f, 72}, {521.55f, 329.728f}},
        {kPhone, 11, 12, 0.5, {822.676f, 66}, {448.627f, 278.528f}},
        {kPhone, 11, 12, 4.5, {386.338f, 282.4f}, {813.972f, 50.4f}},
        {kPhone, 14, 15, 0.5, {495.754f, 245.76f}, {813.972f, 50.4f}},
        {kPhone, 14, 15, 4.5, {894.789f, 72}, {381.076f, 290.816f}},
        {kPhone, 17, 18, 0.5, {822.676f, 66}, {497.754f, 245.76f}},
        {kPhone, 17, 18, 4.5, {823.887f, 60}, {601.24f, 530}},
        {kPhone, 20, 21, 2, {823.887f, 60}, {422, 352}},
        // working: the teddy's third cotton tap at 2 s; the first and second pieces in the tray,
        // the next one's at 0.5 s, from its box's middle less the 58 (the pieces hang from their
        // tops): (569.69 - 58, 366 - 31) and (545.352 - 58, 307.2 - 31); the third piece in the tray at 4.5 s
        // (on
        // the shower at (905.916 - 58, 82.8)); each wash's end at 4 s, to the next tool (the
        // rinse's from the shower as well); the zip at 2.5 s (the needle's, moved); the glue at
        // 4 s; the nose at 2.5 s. The turn's, at 2 s, is replaced by the glue's before it runs.
        {kTeddy, 2, 3, 2, {509.296f, 291.6f}, {843.718f, 54}},
        {kTeddy, 5, 6, 0.5, {511.69f, 335}, {843.718f, 54}},
        {kTeddy, 5, 6, 0.5, {487.352f, 276.2f}, {843.718f, 54}},
        {kTeddy, 5, 6, 4.5, {847.916f, 82.8f}, {501.183f, 403.2f}},
        {kTeddy, 8, 9, 4, {842.817f, 60}, {467.831f, 400.8f}},
        {kTeddy, 10, 11, 4, {846.423f, 60}, {474.141f, 423.6f}},
        {kTeddy, 12, 13, 4, {847.916f, 82.8f}, {487.662f, 420}},
        {kTeddy, 14, 15, 4, {808.563f, 51.6f}, {484.056f, 258}},
        // The first and second pieces back in, the next one's at 0.7 s from its middle on the
        // tray less the 58: (960.902 - 58, 98.4 - 31) and (913.127 - 58, 90 - 31).
        {kTeddy, 16, 17, 0.7, {902.902f, 67.4f}, {484.056f, 258}},
        {kTeddy, 16, 17, 0.7, {855.127f, 59}, {484.056f, 258}},
        {kTeddy, 18, 19, 2.5, {900, 95}, {419.155f, 235.2f}},
        {kTeddy, 23, 24, 4, {848.225f, 49.2f}, {467.831f, 427.2f}},
        {kTeddy, 25, 26, 2.5, {838.31f, 58.8f}, {467.831f, 325.2f}},
    };
    const auto& seen = w().dragHints;
    ASSERT_EQ(seen.size(), kHints.size());
    for (std::size_t k = 0; k < kHints.size(); ++k) {
        const Expected& e = kHints[k];
        SCOPED_TRACE(std::string(kToyNames[e.toy]) + " " + std::to_string(e.from) + " to " +
                     std::to_string(e.to));
        EXPECT_EQ(seen[k].toy, e.toy);
        EXPECT_EQ(seen[k].from, e.from);
        EXPECT_EQ(seen[k].to, e.to);
        EXPECT_NEAR(seen[k].after, e.seconds, kSlack);
        EXPECT_NEAR(seen[k].start.x, e.start.x, 0.01f);
        EXPECT_NEAR(seen[k].start.y, e.start.y, 0.01f);
        EXPECT_NEAR(seen[k].end.x, e.end.x, 0.01f);
        EXPECT_NEAR(seen[k].end.y, e.end.y, 0.01f);
    }
}

// --- where things move, and when ---------------------------------------------------------

// Each row looks at one thing once its move has ended, at 1024 x 768 (every
// factor 1), where nothing is taken in hand or moved by the child meanwhile.
const std::vector<Probe>& probes() {
    using L = const toy_repearing&;
    static const std::vector<Probe> rows{
        // working: the tub under the ball jumps in 1 s to the middle (512, 384) while it
        // scales to 0 in 1 s; it is not hidden.
        {"the water tub thumbnail under the ball", kBall, int(Ball::FirstSplash), 1, 1.1,
         [](L l) { return l.ball().tubThumb; }, Vec2{512, 384}, 1, 0},
        // working: the needle starts sewing at (535, 461) and waits 0.2 s; its 33 strokes take
        // 13 x 0.2 + 6 x 0.3 + 14 x 0.2 = 7.2 s and carry it by the sum of the table: x
        // 5 x -5 - 7 - 3 x 7 - 7 x 7 = -102, y 25 - 25 + 10 - 5 + 5 - 15 + 10 + 10 - 35 + 25 +
        // 10 + 20 = 35; at 7.5 s it rests at (433, 496), still shown (it hides at 7.6 s).
        {"the ball's needle after its strokes", kBall, int(Ball::PumpPick), 1, 7.5,
         [](L l) { return l.sharedTools().needle; }, Vec2{433, 496}, 1},
        // working: hidden at 7.6 s, it moves in 0.5 s to (1500, 102): there by 8.1 s.
        {"the ball's needle parked", kBall, int(Ball::PumpPick), 1, 8.2,
         [](L l) { return l.sharedTools().needle; }, Vec2{1500, 102}, 0},
        // working: each cream spot scales to factor 1 in 1 s after 0.2 s; the second target's,
        // by 1.2 s after it; the first's long before.
        {"cream spot 1 grown", kBall, int(Ball::Creaming), 2, 1.25,
         [](L l) { return l.ball().creamSpots[0]; }, std::nullopt, -1, 1},
        {"cream spot 2 grown", kBall, int(Ball::Creaming), 2, 1.25,
         [](L l) { return l.ball().creamSpots[1]; }, std::nullopt, -1, 1},
        // working: the towel's end: the cracked-screen thumbnail, still hidden, slides to the
        // screen slot (905.916, 72) in 1 s after 3 s, with the tray.
        {"the cracked-screen thumbnail in its slot", kPhone, int(Phone::CrackedScreenPick), 1, 4.05,
         [](L l) { return l.phone().crackedScreenThumb; }, Vec2{905.916f, 72}, 0},
        // working: the second crack creamed: both cracks and both strips fade to 0 in 2 s after
        // 2 s, gone by 4 s; nothing is tapped before the lock clears at 5 s.
        {"body crack 0 faded", kPhone, int(Phone::Creaming), 2, 4.05, [](L l) { return l.phone().cracks[0]; },
         Vec2{616, 521}, 1, -1, 0},
        {"body crack 1 faded", kPhone, int(Phone::Creaming), 2, 4.05, [](L l) { return l.phone().cracks[1]; },
         Vec2{390, 317}, 1, -1, 0},
        {"cream strip 0 faded", kPhone, int(Phone::Creaming), 2, 4.05,
         [](L l) { return l.phone().creamStrips[0]; }, Vec2{612, 523}, 1, 1, 0},
        {"cream strip 1 faded", kPhone, int(Phone::Creaming), 2, 4.05,
         [](L l) { return l.phone().creamStrips[1]; }, Vec2{374, 318}, 1, 1, 0},
        // working: the teddy's needle starts sewing at (512, 315), waits 0.2 s, and its 25
        // strokes take 9.1 s and carry it 7 right and 70 up: at 9.4 s it rests at (519, 385).
        {"the teddy's needle after its strokes", kTeddy, int(Teddy::TurnTap), 1, 9.4,
         [](L l) { return l.sharedTools().needle; }, Vec2{519, 385}, 1},
        // working: after 0.2 s more it moves to its rest place in 0.5 s, hides, and moves to its
        // parking place (1500, 102) in 0.5 s: there at 10.4 s.
        {"the teddy's needle parked", kTeddy, int(Teddy::TurnTap), 1, 10.55,
         [](L l) { return l.sharedTools().needle; }, Vec2{1500, 102}, 0},
        // working: the glue, laid from (585.014, 439.2), moves to (606.648, 438) in 1 s after
        // 0.2 s and waits there 0.2 s: at 1.3 s it is there, shown.
        {"the glue laid", kTeddy, int(Teddy::NosePick), 1, 1.3, [](L l) { return l.teddy().glue; },
         Vec2{606.648f, 438}, 1},
        // working: the nose on: the ribbon thumbnail slides to its rest place (904.113, 68.4) in
        // 1 s after 1.5 s; the lock clears at 2.6 s.
        {"the ribbon thumbnail in the tray", kTeddy, int(Teddy::RibbonPick), 1, 2.55,
         [](L l) { return l.teddy().ribbonThumb; }, Vec2{904.113f, 68.4f}, 1},
        // working: the done tap closes the popup 0.1 s later: the panel, the body, the nose
        // and the ribbon each shrink to 0 and move to the small teddy (863.549, 183.6) in 1 s.
        {"the teddy's panel on the shelf", kTeddy, int(Teddy::Finished), 1, 1.15,
         [](L l) { return l.frame().panel; }, Vec2{863.549f, 183.6f}, -1, 0},
        {"the teddy on the shelf", kTeddy, int(Teddy::Finished), 1, 1.15, [](L l) { return l.teddy().body; },
         Vec2{863.549f, 183.6f}, -1, 0},
        {"the nose on the shelf", kTeddy, int(Teddy::Finished), 1, 1.15, [](L l) { return l.teddy().nose; },
         Vec2{863.549f, 183.6f}, -1, 0},
        {"the ribbon on the shelf", kTeddy, int(Teddy::Finished), 1, 1.15,
         [](L l) { return l.teddy().ribbon; }, Vec2{863.549f, 183.6f}, -1, 0},
    };
    return rows;
}

TEST_F(ToyRepairWatched, EachMovedThingEndsWhereAndWhenTheRulesSay) {
    ASSERT_EQ(w().looks.size(), probes().size());
    for (std::size_t k = 0; k < probes().size(); ++k) {
        const Probe& p = probes()[k];
        const Look& seen = w().looks[k];
        SCOPED_TRACE(p.what);
        ASSERT_TRUE(seen.taken);
        if (p.place) {
            EXPECT_NEAR(seen.place.x, p.place->x, 0.05f);
            EXPECT_NEAR(seen.place.y, p.place->y, 0.05f);
        }
        if (p.shown >= 0) {
            EXPECT_EQ(seen.shown, p.shown == 1);
        }
        if (p.scale >= 0) {
            EXPECT_NEAR(seen.scale, p.scale, 1e-3f);
        }
        if (p.opacity >= 0) {
            EXPECT_EQ(seen.opacity, p.opacity);
        }
    }
}

// The phone's drop bursts: each goes where its item lands, item 1 at the
// first place of its pair and item 2 at the second, whichever the child
// drops first.
TEST_F(ToyRepairWatched, EachPhoneDropBurstsWhereTheRulesPutIt) {
    struct Row {
        int stage;
        int item;
        Vec2 place;
    };
    const std::vector<Row> expected{
        {int(Phone::NewScreenPick), 0, {905.916f, 72}},  // working: at the screen thumbnail, in its slot
        // working: the cracked keys at slot 0 (952.789, 72) and slot 1 (880.676, 66)
        {int(Phone::CrackedKeyDropped), 1, {952.789f, 72}},
        {int(Phone::CrackedKeyDropped), 2, {880.676f, 66}},
        // working: new key 1 at (589.521, 297.6), new key 2 at (512.901, 249.6)
        {int(Phone::NewKeyPlaced), 1, {589.521f, 297.6f}},
        {int(Phone::NewKeyPlaced), 2, {512.901f, 249.6f}},
        // working: the cracked labels at label slot 0 (945.578, 70.8) and 1 (884.282, 68.4)
        {int(Phone::CrackedLabelDropped), 1, {945.578f, 70.8f}},
        {int(Phone::CrackedLabelDropped), 2, {884.282f, 68.4f}},
        // working: sticker 1 at (439.887, 249.6), sticker 2 at (589.521, 200.4)
        {int(Phone::StickerPlaced), 1, {439.887f, 249.6f}},
        {int(Phone::StickerPlaced), 2, {589.521f, 200.4f}},
    };
    std::vector<Row> seen;
    for (const BurstSeen& b : w().bursts)
        if (b.toy == kPhone && (b.item > 0 || b.stage == int(Phone::NewScreenPick)))
            seen.push_back({b.stage, b.item, b.place});
    std::sort(seen.begin(), seen.end(), [](const Row& a, const Row& b) {
        return std::tie(a.stage, a.item) < std::tie(b.stage, b.item);
    });
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("stage " + std::to_string(expected[k].stage) + " item " +
                     std::to_string(expected[k].item));
        EXPECT_EQ(seen[k].stage, expected[k].stage);
        EXPECT_EQ(seen[k].item, expected[k].item);
        EXPECT_NEAR(seen[k].place.x, expected[k].place.x, 0.01f);
        EXPECT_NEAR(seen[k].place.y, expected[k].place.y, 0.01f);
    }
}

// The teddy's close-up pieces all lie at z 0 and draw in the order they were
// made: later ones over earlier ones.
TEST(ToyRepairSetUp, TheTeddysCloseUpDrawsInItsOrder) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 4;
    ASSERT_TRUE(openLevel(4));
    const toy_repearing* toys = ToyRepairScript::level();
    ASSERT_NE(toys, nullptr);
    const auto& t = toys->teddy();
    const auto& tools = toys->sharedTools();
    // working: the order of the teddy's table, from the body to the in-hand ribbon.
    const std::vector<std::pair<const char*, const engine::Node*>> order{
        {"body", t.body},
        {"body cut", t.bodyCut},
        {"cotton 1", t.cotton[0]},
        {"cotton 2", t.cotton[1]},
        {"cotton 3", t.cotton[2]},
        {"dust", t.dust},
        {"shower thumbnail", t.showerThumb},
        {"soap foam", t.soapFoam},
        {"soap thumbnail", t.soapThumb},
        {"soap", t.soap},
        {"brush foam", t.brushFoam},
        {"brush thumbnail", t.brushThumb},
        {"brush", t.brush},
        {"stitches", t.stitches},
        {"needle thumbnail", tools.needleThumb},
        {"needle", tools.needle},
        {"glue stroke", t.glueStroke},
        {"glue thumbnail", t.glueThumb},
        {"glue", t.glue},
        {"nose", t.nose},
        {"ribbon thumbnail", t.ribbonThumb},
        {"ribbon", t.ribbon},
    };
    ASSERT_NO_FATAL_FAILURE(expectDrawnInOrder(*toys, order));
}

}  // namespace
