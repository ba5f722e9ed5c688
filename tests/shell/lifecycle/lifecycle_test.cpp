// What a child's device does to a level in the middle of a drag: the game
// goes to the background and comes back, the window changes size, a second
// finger lands, the device stalls for two seconds, the window loses the
// focus. None of it may lose progress, leave a tool stuck, skip a step or
// touch the music; then the level is played on to its end.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/audio_engine.h"
#include "engine/progress_bar.h"
#include "engine/scene_manager.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/level_script.h"
#include "support/playthrough.h"
#include "support/touch_player.h"

namespace {

using namespace testplay;
using engine::RecordingAudioDevice;
using engine::Vec2;

constexpr double kTimeLimit = 900;
constexpr double kTimeToGrabATool = 180;
constexpr int kSecondFinger = 7;

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

enum class Disturbance { Background, Resize, SecondFinger, Stall, StallWithAMove, FocusLoss };

struct Case {
    int level;
    Disturbance disturbance;
    int heldFor;  // acts of the script with the finger down before the disturbance
};

std::string nameOf(const Case& c) {
    static const std::map<Disturbance, std::string> names{
        {Disturbance::Background, "Background"},         {Disturbance::Resize, "Resize"},
        {Disturbance::SecondFinger, "SecondFinger"},     {Disturbance::Stall, "Stall"},
        {Disturbance::StallWithAMove, "StallWithAMove"}, {Disturbance::FocusLoss, "FocusLoss"},
    };
    static const std::map<int, std::string> levels{{1, "Garden"},    {2, "Classroom"}, {3, "ScienceLab"},
                                                   {4, "ToyRepair"}, {5, "BreadJam"},  {6, "Piano"},
                                                   {7, "Bathroom"},  {8, "Bus"}};
    return levels.at(c.level) + names.at(c.disturbance) + "After" + std::to_string(c.heldFor);
}

void PrintTo(const Case& c, std::ostream* out) { *out << nameOf(c); }

// Every progress bar in the level and how full it is.
void collectBars(const engine::Node& node, std::map<const engine::ProgressBar*, float>& bars) {
    for (const auto& child : node.children()) {
        if (auto* bar = dynamic_cast<const engine::ProgressBar*>(child.get())) bars[bar] = bar->percentage();
        collectBars(*child, bars);
    }
}

std::map<const engine::ProgressBar*, float> barsOf(const engine::Node& layer) {
    std::map<const engine::ProgressBar*, float> bars;
    collectBars(layer, bars);
    return bars;
}

// No bar of the level has lost what it had.
void expectNoProgressLost(const std::map<const engine::ProgressBar*, float>& before,
                          const engine::Node& layer) {
    const auto after = barsOf(layer);
    for (const auto& [bar, percent] : before) {
        const auto it = after.find(bar);
        ASSERT_NE(it, after.end()) << "a progress bar went away";
        EXPECT_GE(it->second, percent) << "a progress bar lost what it had";
    }
}

// The pause and stop calls for voice `id` that the audio device has heard
// since call number `from`.
int pausesAndStops(RecordingAudioDevice& audio, size_t from, engine::AudioId id) {
    const auto calls = audio.calls();
    int count = 0;
    for (size_t i = from; i < calls.size(); ++i) {
        using Kind = RecordingAudioDevice::Kind;
        count += calls[i].id == id && (calls[i].kind == Kind::Pause || calls[i].kind == Kind::Stop);
    }
    return count;
}

class MidDrag : public ::testing::TestWithParam<Case> {};

TEST_P(MidDrag, LosesNothingAndTheLevelStillFinishes) {
    const Case& c = GetParam();
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    // The application object, as the host has made it, for the moves to the
    // background and back.
    GameApplication application;
    LEVELNO = c.level;
    ASSERT_TRUE(openLevel(c.level));
    std::unique_ptr<LevelScript> script = scriptForLevel(c.level);
    ASSERT_TRUE(script && script->layer());
    TouchPlayer player(*script->layer(), {});

    // Play on until the finger has held a tool for a while.
    const double start = manager().time();
    int held = 0;
    while (!script->finished() && manager().time() - start < kTimeToGrabATool && held < c.heldFor) {
        script->act(player);
        held = player.isDown() && manager().input().touchActive() ? held + 1 : 0;
    }
    ASSERT_EQ(held, c.heldFor) << "the finger never held anything that long; at " << script->where();

    engine::Node& layer = *script->layer();
    const int step = script->stepNumber();
    const auto bars = barsOf(layer);
    const int music = soundbg;
    ASSERT_TRUE(engine::audio().isLooping(music));
    const size_t callsBefore = env.audio().calls().size();

    switch (c.disturbance) {
        case Disturbance::Background: {
            application.onEnterBackground();
            const auto frame = manager().frame();
            player.wait(120);
            EXPECT_EQ(manager().advance(30), 0) << "the game ran in the background";
            EXPECT_EQ(manager().frame(), frame);
            application.onEnterForeground();
            // Back in the foreground the clock goes on from where it was, with
            // no time in the background to catch up.
            EXPECT_EQ(manager().advance(engine::SceneManager::kStep), 1);
            break;
        }
        case Disturbance::Resize:
            // The rest of the level is played in the new window.
            manager().renderView()->setFrameSize({1280, 720});
            player.wait();
            break;
        case Disturbance::SecondFinger: {
            // A second finger lands on the top-left corner (where the home
            // buttons are), slides and lifts; the first one holds on.
            const Vec2 corner = manager().convertToView({40, 728});
            manager().input().touchDown(kSecondFinger, corner);
            player.wait();
            manager().input().touchMove(kSecondFinger, corner + Vec2{200, 200});
            player.wait();
            manager().input().touchUp(kSecondFinger, corner + Vec2{200, 200});
            player.wait();
            EXPECT_EQ(open_check, 0) << "the second finger opened the exit popup";
            break;
        }
        case Disturbance::Stall:
            // Two seconds in one frame; the clock catches up a few steps only.
            EXPECT_LE(manager().advance(2.0), engine::SceneManager::kMaxCatchUpSteps);
            break;
        case Disturbance::StallWithAMove: {
            const Vec2 finger = player.finger();
            player.move(finger + Vec2{6, 4});
            EXPECT_LE(manager().advance(2.0), engine::SceneManager::kMaxCatchUpSteps);
            player.move(finger);
            break;
        }
        case Disturbance::FocusLoss:
            // The touch ends with the focus, as a lift: the tool goes back to
            // its place and keeps what it did.
            manager().input().focusLost();
            player.wait(90);
            break;
    }

    expectNoProgressLost(bars, layer);
    if (c.disturbance != Disturbance::FocusLoss) {
        EXPECT_TRUE(manager().input().touchActive()) << "the tool was let go";
        EXPECT_GE(script->stepNumber(), step) << "the level went back a step";
        // The music goes on: none of these pauses or stops it.
        EXPECT_EQ(soundbg, music);
        EXPECT_TRUE(engine::audio().isLooping(music));
        EXPECT_EQ(pausesAndStops(env.audio(), callsBefore, music), 0);
    } else {
        EXPECT_FALSE(manager().input().touchActive());
        // A tool let go may stop every sound (the garden's does); the music
        // is back within a second and a half all the same.
        EXPECT_TRUE(engine::audio().isLooping(soundbg));
    }

    const PlaythroughResult result = playToEnd(*script, player, kTimeLimit);
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
    EXPECT_EQ(result.refusals, 0) << player.lastRefusal();
    for (const std::string& problem : env.problems()) ADD_FAILURE() << problem;
}

// The last pause or resume that voice `id` heard.
std::optional<RecordingAudioDevice::Kind> lastPauseOrResume(RecordingAudioDevice& audio, engine::AudioId id) {
    std::optional<RecordingAudioDevice::Kind> last;
    for (const auto& call : audio.calls()) {
        using Kind = RecordingAudioDevice::Kind;
        if (call.id == id && (call.kind == Kind::Pause || call.kind == Kind::Resume)) last = call.kind;
    }
    return last;
}

// The exit popup is up (the level and its sounds paused) when the game goes
// to the background; back in the foreground the level stays paused under
// the popup until No resumes it, music and all.
TEST(ExitPopup, StaysUpThroughAVisitToTheBackgroundAndNoResumesTheMusic) {
    GameEnvironment env({.assetFolder = TAVRELO_ASSET_DIR});
    GameApplication application;
    ASSERT_TRUE(openLevel(1));
    std::unique_ptr<LevelScript> script = scriptForLevel(1);
    ASSERT_TRUE(script && script->layer());
    engine::Node& layer = *script->layer();
    TouchPlayer player(layer, {});
    player.wait(120);
    const int music = soundbg;
    ASSERT_TRUE(engine::audio().isLooping(music));

    manager().input().keyUp(4);  // the back key
    player.wait();
    ASSERT_NE(openExitPopup(layer), nullptr);
    EXPECT_TRUE(manager().isPaused());
    EXPECT_EQ(lastPauseOrResume(env.audio(), music), RecordingAudioDevice::Kind::Pause);

    application.onEnterBackground();
    player.wait(60);
    application.onEnterForeground();
    player.wait(60);
    EXPECT_TRUE(manager().isPaused()) << "the level went on under its exit popup";
    EXPECT_EQ(lastPauseOrResume(env.audio(), music), RecordingAudioDevice::Kind::Pause);

    ASSERT_TRUE(answerNo(player, layer));
    EXPECT_FALSE(manager().isPaused());
    EXPECT_EQ(open_check, 0);
    EXPECT_EQ(soundbg, music);
    EXPECT_EQ(lastPauseOrResume(env.audio(), music), RecordingAudioDevice::Kind::Resume);

    const PlaythroughResult result = playToEnd(*script, player, kTimeLimit);
    EXPECT_TRUE(result.finished) << "stuck at " << result.stuckAt;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8}) {
        for (Disturbance d : {Disturbance::Background, Disturbance::Resize, Disturbance::SecondFinger,
                              Disturbance::Stall, Disturbance::StallWithAMove, Disturbance::FocusLoss}) {
            for (int heldFor : {12, 40}) all.push_back({level, d, heldFor});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, MidDrag, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
