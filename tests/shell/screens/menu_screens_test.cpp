// The main screen and the level select: their buttons, their keys and what
// they ask of the advertising side.

#include <algorithm>

#include "engine/audio_engine.h"
#include "shell/game_state.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/main_screen.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

class MenuTest : public ShellTest {
protected:
    // Launches and plays the splash through (an interstitial is ready).
    void toMainScreen() {
        answerInterstitial("YES");
        launch();
        ASSERT_TRUE(stepUntil<MainScreen>(10));
        scenes().stepSeconds(2);  // Play has risen into place
    }
    void toLevelSelect() {
        toMainScreen();
        tap(kPlay);
        ASSERT_TRUE(stepUntil<level_screen>(0.1));
    }
    static constexpr engine::Vec2 kPlay{549, 249};
    static constexpr engine::Vec2 kVideo{936, 677};
    static constexpr engine::Vec2 kMainMore{957, 72};
};

TEST_F(MenuTest, MainScreenAsksForNoBannersAndHidesTheIconAdItDoesNotHave) {
    answerInterstitial("YES");
    launch();
    ASSERT_TRUE(stepUntil<MainScreen>(0.1 + 6));
    std::vector<std::string> calls = javaCalls();
    // From the splash's end on: the app-open hook, then the main screen's set-up.
    auto from = std::find(calls.begin(), calls.end(), "AppOpenMethod");
    ASSERT_NE(from, calls.end());
    EXPECT_EQ(std::vector<std::string>(from, calls.end()),
              (std::vector<std::string>{"AppOpenMethod", "rectangleBannerHide", "hideBanner", "isIconLoaded",
                                        "showIconAd(0,1080,0,0)"}));
}

TEST_F(MenuTest, MainScreenShowsALoadedIconAdInItsFrame) {
    answerIconLoaded("YES");
    toMainScreen();
    EXPECT_EQ(StoreiconadX, 80);
    EXPECT_EQ(StoreiconadY, 94);
    // (80, 94) on a 1920 x 1080 device: the 100 x 100 box's left, top, width, height.
    EXPECT_EQ(java_->callsOf("showIconAd").back().args, (std::vector<int>{56, 877, 187, 140}));
}

TEST_F(MenuTest, PlayOpensTheLevelSelectOnceAndTheVideoButtonWinsOverlaps) {
    toMainScreen();
    tap(kVideo);
    EXPECT_EQ(callsOf("showSponsorAdsMethod"), 1);
    EXPECT_EQ(started("button_sound.mp3"), 1);
    EXPECT_NE(screen<MainScreen>(), nullptr);

    tap(kMainMore);
    EXPECT_EQ(callsOf("moreApps"), 1);

    // Two taps in the frame before the replacement: one sound, one level select.
    const engine::Vec2 view = scenes().convertToView(kPlay);
    for (int i = 0; i < 2; ++i) {
        scenes().input().touchDown(0, view);
        scenes().input().touchUp(0, view);
    }
    scenes().stepFrame();
    EXPECT_NE(screen<level_screen>(), nullptr);
    EXPECT_EQ(started("bring2.mp3"), 1);
}

TEST_F(MenuTest, PlayAnswersWhileItIsStillRising) {
    answerInterstitial("YES");
    launch();
    ASSERT_TRUE(stepUntil<MainScreen>(10));
    const engine::Sprite& play = screen<MainScreen>()->playButton();
    for (int frame = 0; frame < 120 && play.boundingBox().maxY() < 60; ++frame) scenes().stepFrame();
    ASSERT_LT(play.position().y, 249.0f - 50);
    ASSERT_GT(play.boundingBox().maxY(), 0.0f);
    tap(centreInWorld(play));
    EXPECT_TRUE(stepUntil<level_screen>(0.1));
}

TEST_F(MenuTest, LevelSelectSetUpHidesEveryAd) {
    toMainScreen();
    java_->clearCalls();
    tap(kPlay);
    scenes().stepFrame();
    EXPECT_EQ(javaCalls(),
              (std::vector<std::string>{"hideBanner", "showIconAd(0,1080,0,0)", "rectangleBannerHide"}));
}

TEST_F(MenuTest, HomeAndAnyKeyGoBackToTheMainScreenAndMoreStays) {
    toLevelSelect();
    auto* levels = screen<level_screen>();
    tapOn(levels->moreButton());
    EXPECT_EQ(callsOf("moreApps"), 1);
    EXPECT_EQ(screen<level_screen>(), levels);

    tapOn(levels->homeButton());
    EXPECT_TRUE(stepUntil<MainScreen>(0.1));
    scenes().stepSeconds(2);

    tap(kPlay);
    ASSERT_TRUE(stepUntil<level_screen>(0.1));
    const int sounds = started("bring2.mp3");
    for (int key : {4, 27, 32}) {
        SCOPED_TRACE(key);
        pressKey(key);
        ASSERT_TRUE(stepUntil<MainScreen>(0.1));
        scenes().stepSeconds(2);
        tap(kPlay);
        ASSERT_TRUE(stepUntil<level_screen>(0.1));
    }
    // Keys go back without a sound; only the three Play taps were heard.
    EXPECT_EQ(started("bring2.mp3"), sounds + 3);
}

TEST_F(MenuTest, NoMusicPlaysOnTheMenus) {
    toLevelSelect();
    EXPECT_FALSE(engine::audio().isLooping(soundbg));
    scenes().stepSeconds(3);
    EXPECT_EQ(started("bg_new_one.mp3"), 1);  // the one from launch, stopped by the splash
}

// Each of the eight icons opens its own level at once, with the
// interstitial and the top banner, and sets LEVELNO to its number; a second
// tap in the same frame finds the icon pressed.
TEST_F(MenuTest, EveryIconOpensItsOwnLevelAtOnceWithItsAds) {
    answerIconLoaded("YES");
    toLevelSelect();
    for (int level = shell::kFirstLevel; level <= shell::kLastLevel; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NE(shell::levelSceneFactory(level), nullptr) << "every level is in the game";
        if (!screen<level_screen>()) {
            scenes().replaceScene(level_screen::createScene());
            scenes().stepFrame();
        }
        auto* levels = screen<level_screen>();
        ASSERT_NE(levels, nullptr);
        LEVELNO = 0;
        java_->clearCalls();
        touch(centreInWorld(levels->levelIcon(level)));
        EXPECT_EQ(levels->levelIcon(level).opacity(), level_screen::kIconTapped);
        const std::vector<std::string> calls = takeJavaCalls();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
                  (std::vector<std::string>{"interstitialAd", "bannerAdTop", "showIconAd(0,1080,0,0)"}));
        EXPECT_EQ(LEVELNO, level);
        EXPECT_EQ(StoreiconadX, kNoIconAd);
        scenes().stepFrame();
        EXPECT_EQ(screen<level_screen>(), nullptr);
        for (int other = shell::kFirstLevel; other <= shell::kLastLevel; ++other) {
            EXPECT_EQ(levelRunning(other), other == level) << "level " << other << " is running";
        }
    }
}

}  // namespace
}  // namespace shell_test
