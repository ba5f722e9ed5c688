// The between-levels screen: its 10 s bar, the one rating request, the level
// it opens, and what happens to a number that names no level.

#include "shell/game_state.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/loading_screen_complete.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

// Each test launches the game, puts a number in LEVELNO and swaps in the between-levels screen,
// then steps frames and times events against start_. The screen's life is a fixed timeline: the
// bar starts at 0.7 s, ticks every 0.1 s, and the next scene opens at about 11.3 s. The pointer
// from open() is good only until that change, so tests read the bar and walker before it.
class BetweenLevelsTest : public ShellTest {
protected:
    // Runs the screen as a level's Next button would, after a launch.
    loading_screen_complete* open(int levelNumber) {
        launch();
        LEVELNO = levelNumber;
        // Cleared after the launch and before the screen is created, so that the list starts with
        // the screen's own calls; some tests index it from 0.
        java_->clearCalls();
        scenes().replaceScene(loading_screen_complete::createScene());
        // The replacement takes effect in this frame, so the clock is read after it.
        scenes().stepFrame();
        start_ = scenes().time();
        return screen<loading_screen_complete>();
    }
    double since() const { return engine::SceneManager::instance().time() - start_; }
    double start_ = 0;
};

TEST_F(BetweenLevelsTest, FillsInTenSecondsThenHidesTheFigureAndLeavesHalfASecondLater) {
    auto* screen = open(9);
    ASSERT_NE(screen, nullptr);
    scenes().stepSeconds(0.65);
    EXPECT_EQ(screen->bar().percentage(), 0);
    scenes().stepSeconds(0.2);  // the first tick, 0.1 s after the start at 0.7 s
    EXPECT_EQ(screen->bar().percentage(), 1);

    while (screen->walker().isVisible() && since() < 12) scenes().stepFrame();
    // The first tick comes at 0.8 s and the hundredth at 10.7 s; the one after finds the bar full
    // and hides the walker, 0.7 + 101 x 0.1 = 10.8.
    EXPECT_NEAR(since(), 10.8, 1.5 / 60);
    EXPECT_EQ(screen->bar().percentage(), 100);

    // 9 names no level, so the level select is what opens.
    const auto opened = stepUntil<level_screen>(1);
    ASSERT_TRUE(opened);
    EXPECT_NEAR(*opened - start_, 11.3, 2.5 / 60);
}

TEST_F(BetweenLevelsTest, AsksForARatingOncePastHalfOnLaterRunsOnly) {
    for (bool laterRun : {false, true}) {
        SCOPED_TRACE(laterRun);
        auto* screen = open(9);
        // Set with the screen already up, which works because the flag is read later, when the bar
        // passes half.
        RateUsManage = laterRun;
        while (callsOf("Review_Popup") == 0 && since() < 12) scenes().stepFrame();
        if (laterRun) {
            // The tick that finds 51 percent, 0.7 + 5.2 s in.
            EXPECT_NEAR(since(), 5.9, 1.5 / 60);
            // The same tick still moves the bar on, from 51 to 52.
            EXPECT_EQ(screen->bar().percentage(), 52);
            // Runs on from 5.9 s past the end at 11.3 s, so a second request on a later tick would
            // be counted too.
            stepUntil<level_screen>(6);
            EXPECT_EQ(callsOf("Review_Popup"), 1);
        } else {
            EXPECT_EQ(callsOf("Review_Popup"), 0);
        }
        scenes().end();
    }
}

TEST_F(BetweenLevelsTest, AHostWithoutTheRatingPopupStillGoesOn) {
    // Removed before the screen runs, so the request past half finds no method to call; the
    // timeline must carry on regardless.
    removeMethod(kHost, "Review_Popup");
    open(9);
    RateUsManage = true;
    EXPECT_TRUE(stepUntil<level_screen>(12));
}

TEST_F(BetweenLevelsTest, NumbersThatNameNoLevelOpenTheLevelSelect) {
    // 0 and 9 lie just outside the range 1 to 8; -1 and 100 lie further out.
    for (int number : {0, 9, -1, 100}) {
        SCOPED_TRACE(number);
        open(number);
        ASSERT_TRUE(stepUntil<level_screen>(12));
        const std::vector<std::string> calls = javaCalls();
        ASSERT_GE(calls.size(), 3u);
        // The opening's own calls come before the level select's set-up.
        const auto opening = std::find(calls.begin(), calls.end(), "rectangleBannerHide");
        ASSERT_NE(opening, calls.end());
        EXPECT_EQ(std::vector<std::string>(opening, opening + 3),
                  (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop", "showIconAd(0,1080,0,0)"}));
        EXPECT_EQ(StoreiconadX, kNoIconAd);
        scenes().end();
    }
}

TEST_F(BetweenLevelsTest, ShowsAnInterstitialAndTheIconAdWhenThereIsOne) {
    answerIconLoaded("YES");
    // A value the screen must overwrite, so the check for 677 cannot pass on a leftover.
    StoreiconadY = 5;
    auto* screen = open(9);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> calls = javaCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "hideBanner");
    EXPECT_EQ(calls[1], "interstitialAd");
    EXPECT_EQ(calls[2], "isIconLoaded");
    // (942, 677), 100 x 100, on 1920 x 1080 pixels.
    EXPECT_EQ(calls[3], "showIconAd(1672,57,187,140)");
    // No banner shift applies here: left is (942 - 50) x 1.875 = 1672.5 and top is (768 - 727) x
    // 1.40625 = 57.7, both cut to whole pixels.
    EXPECT_EQ(StoreiconadX, 942);
    EXPECT_EQ(StoreiconadY, 677);
}

TEST_F(BetweenLevelsTest, WithoutAnIconAdTheStoredPlaceIsKept) {
    // Stands for a place stored by an earlier screen; hiding the ad must not wipe it.
    StoreiconadX = 80;
    StoreiconadY = 94;
    open(9);
    EXPECT_EQ(javaCalls().at(3), "showIconAd(0,1080,0,0)");
    EXPECT_EQ(StoreiconadX, 80);
    EXPECT_EQ(StoreiconadY, 94);
}

TEST_F(BetweenLevelsTest, KeysDoNothingAndTheButtonsWork) {
    auto* screen = open(9);
    pressKey();
    // The local variable hides the fixture's screen template, hence this->.
    EXPECT_EQ(this->screen<loading_screen_complete>(), screen);
    tap({968, 60});
    EXPECT_EQ(callsOf("moreApps"), 1);
    tap({95, 81});
    EXPECT_EQ(callsOf("showSponsorAdsMethod"), 1);
    EXPECT_EQ(this->screen<loading_screen_complete>(), screen);
}

// Whatever level LEVELNO names, 1 to 8, is the one the screen opens, about
// 11.3 s after its set-up, with the top banner and no icon ad.
TEST_F(BetweenLevelsTest, OpensTheLevelInLevelno) {
    for (int level = shell::kFirstLevel; level <= shell::kLastLevel; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NE(open(level), nullptr);
        // The loop waits for this screen to go rather than for a given type to appear, and the
        // deadline stops it if the change never comes.
        const double end = scenes().time() + 12;
        while (screen<loading_screen_complete>() && scenes().time() < end) scenes().stepFrame();
        EXPECT_NEAR(since(), 11.3, 2.5 / 60);
        EXPECT_EQ(screen<loading_screen_complete>(), nullptr);
        EXPECT_EQ(screen<level_screen>(), nullptr);
        // Checking all eight catches a wrong level as well as a second one running beside the
        // right one.
        for (int other = shell::kFirstLevel; other <= shell::kLastLevel; ++other) {
            EXPECT_EQ(levelRunning(other), other == level) << "level " << other << " is running";
        }
        EXPECT_EQ(LEVELNO, level);
        EXPECT_EQ(StoreiconadX, kNoIconAd);
        // The next turn launches afresh, so this run is ended first.
        scenes().end();
    }
}

}  // namespace
}  // namespace shell_test
