// Start-up and the splash: what the launch records, the splash's timings,
// the first-run flag and what the splash asks of the host.

#include <algorithm>
#include <cmath>

#include "engine/audio_engine.h"
#include "engine/log.h"
#include "engine/user_settings.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "shell/loading_wendoma_game.h"
#include "shell/main_screen.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using LaunchTest = ShellTest;
using SplashTest = ShellTest;

TEST_F(LaunchTest, RecordsTheDeviceFrameBeforeTheDesignFrameIsSet) {
    engine::LogCapture log;
    launch(1920, 1080);
    EXPECT_EQ(ResolutionSize, (engine::Size{1920, 1080}));
    EXPECT_EQ(Device_Resosultion_Height, 1080);
    EXPECT_EQ(scenes().windowSize(), (engine::Size{1024, 768}));
    EXPECT_FALSE(scenes().statisticsShown());
    EXPECT_FLOAT_EQ(float(scenes().frameInterval()), 0.016666668f);
    EXPECT_NE(screen<Loading_WendomaGame>(), nullptr);

    const engine::GLContextAttributes gl = engine::RenderView::glContextAttributes();
    EXPECT_EQ(gl.redBits + gl.greenBits + gl.blueBits + gl.alphaBits, 32);
    EXPECT_EQ(gl.depthBits, 24);
    EXPECT_EQ(gl.stencilBits, 8);
    EXPECT_EQ(gl.multisamplingCount, 0);

    int entryLines = 0;
    for (const auto& line : log.lines())
        if (line.tag == "main" && line.text == "game_native_entry") ++entryLines;
    EXPECT_EQ(entryLines, 1);
}

TEST_F(LaunchTest, StartsTheMusicAndTheLaughLooping) {
    launch();
    EXPECT_TRUE(engine::audio().isLooping(soundbg));
    bool musicAtFifth = false, laughLooping = false;
    for (const auto& call : audioDevice().calls()) {
        if (call.kind != engine::RecordingAudioDevice::Kind::Start) continue;
        if (call.name == "bg_new_one.mp3") musicAtFifth = call.settings.loop && call.settings.volume == 0.2f;
        if (call.name == "LaughSong.mp3") laughLooping = call.settings.loop && call.settings.volume == 1.0f;
    }
    EXPECT_TRUE(musicAtFifth);
    EXPECT_TRUE(laughLooping);
}

TEST_F(LaunchTest, BackgroundFreezesTheSplashAndForegroundGoesOn) {
    launch();
    scenes().stepSeconds(1.0);
    auto* splash = screen<Loading_WendomaGame>();
    const int ticks = splash->ticks();
    const int music = soundbg;

    engine::Application::instance()->onEnterBackground();
    scenes().stepSeconds(5.0);
    EXPECT_EQ(splash->ticks(), ticks);
    EXPECT_TRUE(engine::audio().isLooping(music));  // sound is left alone

    engine::Application::instance()->onEnterForeground();
    scenes().stepSeconds(0.6);
    EXPECT_EQ(splash->ticks(), ticks + 1);
    EXPECT_EQ(soundbg, music);
}

TEST_F(SplashTest, TakesSixtySecondsWhenNoInterstitialLoads) {
    launch();
    const double start = scenes().time();
    const auto opened = stepUntil<MainScreen>(61);
    ASSERT_TRUE(opened);
    EXPECT_NEAR(*opened - start, 60.0, 2.5 / 60);
}

TEST_F(SplashTest, TakesUnderSixSecondsWhenAnInterstitialIsReadyAtTheFirstCheck) {
    answerInterstitial("YES");
    launch();
    const double start = scenes().time();
    scenes().stepSeconds(0.7);
    EXPECT_EQ(screen<Loading_WendomaGame>()->ticks(), 1);  // the slow tick at 0.6 s
    const auto opened = stepUntil<MainScreen>(10);
    ASSERT_TRUE(opened);
    // 1 percent at 0.6 s, then 99 of 0.05 s from the check at 1 s on.
    EXPECT_NEAR(*opened - start, 5.95, 2.5 / 60);
    EXPECT_EQ(callsOf("isLoadinterstitialAd"), 1);
}

TEST_F(SplashTest, AnswersOtherThanYesKeepTheBarSlow) {
    for (const char* text : {"yes", "Yes", "YES ", ""}) {
        SCOPED_TRACE(text);
        answerInterstitial(text);
        launch();
        scenes().stepSeconds(6.05);
        EXPECT_EQ(screen<Loading_WendomaGame>()->ticks(), 10);
        scenes().end();
    }
}

TEST_F(SplashTest, ThePigLandsAtFiveSecondsAndSilencesEverything) {
    launch();
    scenes().stepSeconds(4.9);
    EXPECT_EQ(started("Wendomasound.mp3"), 0);
    EXPECT_TRUE(engine::audio().isLooping(soundbg));
    scenes().stepSeconds(0.2);
    EXPECT_EQ(started("Wendomasound.mp3"), 1);
    EXPECT_FALSE(engine::audio().isLooping(soundbg));
    EXPECT_EQ(engine::audio().voiceCount(), 1);
}

TEST_F(SplashTest, FirstRunStoresTheFlagAndLaterRunsAllowTheRating) {
    answerInterstitial("YES");
    launch();
    ASSERT_TRUE(stepUntil<MainScreen>(10));
    EXPECT_FALSE(RateUsManage);
    EXPECT_TRUE(engine::userSettings().getBool(Loading_WendomaGame::kFirstRunKey));

    scenes().end();
    launch();
    ASSERT_TRUE(stepUntil<MainScreen>(10));
    EXPECT_TRUE(RateUsManage);
}

TEST_F(SplashTest, CallsTheAppOpenHookOnceJustBeforeTheMainScreen) {
    answerInterstitial("YES");
    launch();
    ASSERT_TRUE(stepUntil<MainScreen>(10));
    EXPECT_EQ(callsOf("AppOpenMethod"), 1);

    // A host without the hook still gets to the main screen.
    scenes().end();
    removeMethod(kHost, "AppOpenMethod");
    launch();
    EXPECT_TRUE(stepUntil<MainScreen>(10));
}

TEST_F(SplashTest, PercentLabelShowsFromTheFirstTickAndHidesAtTheEnd) {
    answerInterstitial("YES");
    launch();
    auto* splash = screen<Loading_WendomaGame>();
    const engine::Label* label = nullptr;
    for (const auto& child : splash->children())
        if (auto* l = dynamic_cast<const engine::Label*>(child.get())) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->scaleX(), 0);
    scenes().stepSeconds(0.65);
    EXPECT_EQ(label->string(), "1 %");
    EXPECT_EQ(label->scaleX(), 1);
    scenes().stepSeconds(5.2);  // about 5.87 s in: tick 98 came at 5.85 s
    ASSERT_EQ(screen<Loading_WendomaGame>(), splash);
    EXPECT_EQ(label->string(), "98 %");
    // The frame of the last tick still has the splash; the next one has not.
    while (screen<Loading_WendomaGame>() == splash && label->string() != "100 %") scenes().stepFrame();
    ASSERT_EQ(screen<Loading_WendomaGame>(), splash);
    EXPECT_FALSE(label->isVisible());
}

// Play, at (520, -121), and More, at (1200, 87), lie mostly outside the
// frame, below it and right of it; they reach into it, Play's top 60 units
// and More's left 64, and a touch acts on them only there.
TEST_F(SplashTest, PlayAndMoreActOnlyWhereTheyReachIntoTheFrame) {
    launch();
    scenes().stepSeconds(1);  // the bar frame has slid in
    auto* splash = screen<Loading_WendomaGame>();
    ASSERT_NE(splash, nullptr);
    const engine::Rect frame{{0, 0}, {1024, 768}};
    const engine::Sprite* play = nullptr;
    const engine::Sprite* more = nullptr;
    for (const auto& child : splash->children()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (!sprite || !sprite->texture()) continue;
        if (sprite->texture()->name() == "account_loading_Play.png") play = sprite;
        if (sprite->texture()->name() == "account_loading_more.png") more = sprite;
    }
    ASSERT_TRUE(play && more);
    const auto inside = [&](const engine::Rect& box) {
        const float w = std::min(box.maxX(), frame.maxX()) - std::max(box.minX(), frame.minX());
        const float h = std::min(box.maxY(), frame.maxY()) - std::max(box.minY(), frame.minY());
        return w > 0 && h > 0 ? w * h / (box.size.width * box.size.height) : 0.0f;
    };
    for (const engine::Sprite* button : {play, more}) {
        EXPECT_GT(inside(button->boundingBox()), 0.0f) << "it reaches into the frame";
        EXPECT_LT(inside(button->boundingBox()), 0.5f) << "it lies mostly outside";
    }
    EXPECT_NEAR(play->boundingBox().maxY(), 60, 1);
    EXPECT_NEAR(more->boundingBox().minX(), 1024 - 64, 1);

    // Just beside what reaches in, a tap does nothing.
    tap({520, 66});
    tap({954, 87});
    EXPECT_EQ(callsOf("moreApps"), 0);
    EXPECT_EQ(callsOf("ShowAlertAD"), 0);
    EXPECT_EQ(screen<Loading_WendomaGame>(), splash);

    // More's edge opens the more-apps page and the splash stays.
    tap({1000, 87});
    EXPECT_EQ(callsOf("moreApps"), 1);
    EXPECT_EQ(started("button_touch.mp3"), 1);
    EXPECT_EQ(screen<Loading_WendomaGame>(), splash);

    // Play's edge shows the overlay ad and opens the main screen at once.
    tap({520, 30});
    EXPECT_EQ(callsOf("ShowAlertAD"), 1);
    EXPECT_EQ(started("button_touch.mp3"), 2);
    EXPECT_TRUE(stepUntil<MainScreen>(0.1));
}

TEST_F(SplashTest, KeysDoNothing) {
    launch();
    pressKey();
    scenes().stepSeconds(1);
    EXPECT_NE(screen<Loading_WendomaGame>(), nullptr);
}

}  // namespace
}  // namespace shell_test
