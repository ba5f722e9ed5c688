// The exit request and the exit popup, on a stand-in for a level's layer.

#include <algorithm>

#include "engine/audio_engine.h"
#include "engine/draw_context.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"
#include "shell/level_screen.h"
#include "shell/level_services.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

// A level as far as the popup cares: a layer with a timer that counts, a
// looping sound and a touch listener of its own.
class StandInLevel : public engine::Layer {
public:
    void tick(float) { ++ticks; }
    int ticks = 0;
    int touches = 0;
    int loop = 0;
};

class ExitPopupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        launch();
        auto scene = engine::Scene::create();
        level_ = &scene->addChild(std::make_unique<StandInLevel>());
        level_->schedule(&StandInLevel::tick, 0.1f);
        level_->loop = engine::audio().play("bg_new_one.mp3", true, 1);
        engine::TouchListener touch;
        touch.began = [this](const engine::Touch&) {
            ++level_->touches;
            return true;
        };
        level_->addTouchListener(std::move(touch));
        scenes().replaceScene(std::move(scene));
        scenes().stepFrame();
        java_->clearCalls();
    }
    Exit_PopUp_Ad_View* popup(size_t index = 0) const {
        size_t seen = 0;
        for (const auto& child : level_->children())
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(child.get()))
                if (seen++ == index) return p;
        return nullptr;
    }
    int popups() const {
        int n = 0;
        for (const auto& child : level_->children())
            n += dynamic_cast<Exit_PopUp_Ad_View*>(child.get()) != nullptr;
        return n;
    }
    StandInLevel* level_ = nullptr;
};

TEST_F(ExitPopupTest, ARequestPausesTheLevelAndAddsOnePopup) {
    shell::requestExit(*level_);
    ASSERT_EQ(popups(), 1);
    EXPECT_EQ(popup()->localZOrder(), 100);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(scenes().isPaused());
    EXPECT_EQ(javaCalls(),
              (std::vector<std::string>{"showRectangleBanner(4)", "hideBanner", "showIconAd(0,1080,0,0)"}));

    const int ticks = level_->ticks;
    scenes().stepSeconds(1);
    EXPECT_EQ(level_->ticks, ticks);

    // A second request while it is up does nothing.
    shell::requestExit(*level_, 10000);
    EXPECT_EQ(popups(), 1);

    // The backdrop takes every touch, so the level hears none.
    tap({100, 600});
    tap({512, 384});
    EXPECT_EQ(level_->touches, 0);
}

// The popup and its dimmer cover the level, the things it lifts high
// included: a sparkle of a higher z than the popup's, and a picture lifted by
// global z, are drawn before the dimmer.
TEST_F(ExitPopupTest, NothingOfTheLevelIsDrawnOverThePopup) {
    level_->addChild(engine::Sprite::create("particle_sparkle.png"), 5000).setPosition({300, 300});
    level_->addChild(engine::Sprite::create("progress_bar.png"), 1).setGlobalZOrder(1);
    shell::requestExit(*level_);
    engine::RecordingRenderer renderer;
    engine::DrawContext context{renderer};
    renderer.beginFrame({});
    context.visit(*level_);
    renderer.endFrame();
    const std::vector<std::string> drawn = renderer.drawnNames();
    const auto at = [&](const char* name) {
        return std::find(drawn.begin(), drawn.end(), name) - drawn.begin();
    };
    ASSERT_LT(at("trans-bg.png"), std::ssize(drawn));
    EXPECT_LT(at("particle_sparkle.png"), at("trans-bg.png"));
    EXPECT_LT(at("progress_bar.png"), at("trans-bg.png"));
}

TEST_F(ExitPopupTest, NoResumesTheLevelWhereItStoppedAndParksThePopup) {
    shell::requestExit(*level_);
    scenes().stepFrame();
    tapOn(popup()->noButton());
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(scenes().isPaused());
    EXPECT_TRUE(engine::audio().isLooping(level_->loop));
    EXPECT_EQ(started("Button_Click.mp3"), 1);
    for (engine::Button* part : {&popup()->backdrop(), &popup()->panel(), &popup()->yesButton(),
                                 &popup()->noButton(), &popup()->moreButton()})
        EXPECT_EQ(part->position(), Exit_PopUp_Ad_View::kParked);

    const int ticks = level_->ticks;
    scenes().stepSeconds(0.5);
    EXPECT_GE(level_->ticks, ticks + 4);
    tap({512, 384});
    EXPECT_EQ(level_->touches, 1);

    // A second request adds a second popup beside the parked one.
    shell::requestExit(*level_);
    EXPECT_EQ(popups(), 2);
    EXPECT_EQ(popup(1)->yesButton().position(), (engine::Vec2{850, 550}));
}

TEST_F(ExitPopupTest, NoBringsTheIconAdBackOnlyOverABannerAndOnlyWhenOneWasShown) {
    struct Case {
        const char* name;
        float storedX;
        const char* banner;
        const char* iconLoaded;
        std::string expected;
    };
    // (80, 670) over a 50-pixel banner on 1080 pixels lands at design
    // (80, 638.98151): left 56, top 1080 - 968.9, 187 x 140 pixels.
    const Case cases[] = {
        {"shown", 80, "50", "YES", "showIconAd(56,111,187,140)"},
        {"none stored", kNoIconAd, "50", "YES", "showIconAd(0,1080,0,0)"},
        {"low banner", 80, "20", "YES", "showIconAd(0,1080,0,0)"},
        {"not loaded", 80, "50", "NO", "showIconAd(0,1080,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreiconadX = c.storedX;
        StoreiconadY = 670;
        answerBannerHeight(c.banner);
        answerIconLoaded(c.iconLoaded);
        shell::requestExit(*level_);
        Exit_PopUp_Ad_View* newest = popup(size_t(popups() - 1));
        scenes().stepFrame();
        java_->clearCalls();
        tapOn(newest->noButton());
        std::vector<std::string> calls = javaCalls();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[calls.size() - 3], c.expected);
        EXPECT_EQ(calls[calls.size() - 2], "rectangleBannerHide");
        EXPECT_EQ(calls.back(), "bannerAdTop");
    }
}

TEST_F(ExitPopupTest, YesStopsAllSoundAndGoesToTheLevelSelect) {
    shell::requestExit(*level_, 10000);
    scenes().stepFrame();
    java_->clearCalls();
    tapOn(popup()->yesButton());
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(scenes().isPaused());
    EXPECT_EQ(engine::audio().voiceCount(), 0);  // the click too
    EXPECT_EQ(started("Button_Click.mp3"), 1);
    // The level select's own set-up follows these.
    const std::vector<std::string> calls = takeJavaCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"interstitialAd", "rectangleBannerHide", "showIconAd(0,1080,0,0)"}));
    EXPECT_TRUE(stepUntil<level_screen>(0.1));
    EXPECT_EQ(engine::audio().voiceCount(), 0);
}

TEST_F(ExitPopupTest, MoreOpensTheMoreAppsPageAndThePopupStays) {
    shell::requestExit(*level_);
    scenes().stepFrame();
    tapOn(popup()->moreButton());
    EXPECT_EQ(callsOf("moreApps"), 1);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(scenes().isPaused());
}

}  // namespace
}  // namespace shell_test
