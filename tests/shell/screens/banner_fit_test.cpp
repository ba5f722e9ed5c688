// The banner fit and the icon-ad block that every level runs.

#include <climits>
#include <cmath>

#include "engine/audio_engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "shell/level_services.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

// Each test launches on a 1920 x 1080 device and works on a bare layer of the 1024 x 768 design
// size, held by the fixture rather than by a scene. The tests script the host's answers, call the
// fit or the icon-ad block directly, then read the result from the layer, the stored ad place and
// the recorded Java calls.
class BannerFitTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        launch(1920, 1080);
        layer_ = engine::Layer::create();
        layer_->setContentSize({1024, 768});
    }
    std::unique_ptr<engine::Layer> layer_;
};

TEST_F(BannerFitTest, SquashesALevelUnderAFiftyPixelBannerOnce) {
    answerBannerHeight("50");
    GameApplication::GetBannerHeight(layer_.get());
    // 1 - 50 / 1080, the share of the device height that the banner leaves. The anchor on the
    // bottom edge keeps design y 0 in place, so only the top comes down.
    EXPECT_FLOAT_EQ(layer_->scaleY(), 0.9537037f);
    EXPECT_EQ(layer_->anchorPoint(), (engine::Vec2{0.5f, 0}));

    // A sprite at design y 768 is drawn at 732.44.
    engine::Sprite& top = layer_->addChild(engine::Sprite::create());
    top.setPosition({512, 768});
    EXPECT_NEAR(top.toWorld({0, 0}).y, 732.44, 0.01);

    // Later heights, bigger, smaller or gone, change nothing.
    for (const char* later : {"90", "0", "20"}) {
        // A fresh fit to 90 pixels would give 0.9167 and one to 0 would give 1, so a second squash
        // would show here.
        answerBannerHeight(later);
        GameApplication::GetBannerHeight(layer_.get());
        EXPECT_FLOAT_EQ(layer_->scaleY(), 0.9537037f);
    }
}

TEST_F(BannerFitTest, WaitsForTheFirstCallThatSeesABanner) {
    // A height of 0 must not use up the single squash, or the 50 that comes later would leave the
    // scale at 1.
    answerBannerHeight("0");
    GameApplication::GetBannerHeight(layer_.get());
    EXPECT_EQ(layer_->scaleY(), 1.0f);
    answerBannerHeight(std::nullopt);  // an answer that holds no number
    GameApplication::GetBannerHeight(layer_.get());
    EXPECT_EQ(layer_->scaleY(), 1.0f);
    // The leading digits are enough: this counts as 50.
    answerBannerHeight("50px");
    GameApplication::GetBannerHeight(layer_.get());
    EXPECT_FLOAT_EQ(layer_->scaleY(), 0.9537037f);
}

TEST_F(BannerFitTest, BringsStoppedMusicBackButLeavesPausedMusicAlone) {
    const int first = soundbg;
    // Paused music still has its voice, so the call must keep it; a second start would leave two
    // loops after a resume.
    engine::audio().pauseAll();
    GameApplication::GetBannerHeight(layer_.get());
    EXPECT_EQ(soundbg, first);
    EXPECT_EQ(started("bg_new_one.mp3"), 1);

    engine::audio().resumeAll();
    engine::audio().stopAll();
    GameApplication::GetBannerHeight(layer_.get());
    EXPECT_NE(soundbg, first);
    EXPECT_TRUE(engine::audio().isLooping(soundbg));
    EXPECT_EQ(started("bg_new_one.mp3"), 2);
}

TEST_F(BannerFitTest, IconAdBlockShowsTheAdWhereTheSquashedLevelPutsIt) {
    answerIconLoaded("YES");
    answerBannerHeight("50");
    java_->clearCalls();
    engine::Sprite* frame = shell::runIconAdBlock(*layer_, "Brovimel_Frame.png", 80, 670, 100);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->position(), (engine::Vec2{80, 660}));
    EXPECT_EQ(frame->localZOrder(), 100);
    EXPECT_EQ(StoreiconadX, 80);
    // The stored y stays unsquashed; the squash enters only the pixel box. Left is (80 - 50) x
    // 1.875 = 56.25 and top is (768 - 688.98) x 1.40625 = 111.1, with fractions dropped.
    EXPECT_EQ(StoreiconadY, 670);
    // 670 - 33500 / 1080 = 638.98148: left 56, top 111, 187 x 140 pixels.
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"isIconLoaded", "bannerHeight", "bannerHeight",
                                                     "showIconAd(56,111,187,140)"}));
}

TEST_F(BannerFitTest, IconAdBlockHidesTheAdWithoutAnAdOrBelowTwentyOnePixels) {
    struct Case {
        const char* loaded;
        const char* banner;
    };
    // Each case breaks one condition: the answer must be exactly YES, and the height must be above
    // 20.
    for (const Case c : {Case{"NO", "50"}, Case{"YES", "20"}, Case{"YES", "0"}, Case{"yes", "90"}}) {
        SCOPED_TRACE(std::string(c.loaded) + " " + c.banner);
        answerIconLoaded(c.loaded);
        answerBannerHeight(c.banner);
        StoreiconadX = kNoIconAd;
        java_->clearCalls();
        EXPECT_EQ(shell::runIconAdBlock(*layer_, "Brovimel_Frame.png", 80, 670, 100), nullptr);
        EXPECT_EQ(javaCalls().back(), "showIconAd(0,1080,0,0)");
        EXPECT_EQ(StoreiconadX, kNoIconAd);
    }
    EXPECT_TRUE(layer_->children().empty());
}

TEST_F(BannerFitTest, IconAdPlaceDoesNotOverflowForAnyBannerHeight) {
    // The product of the height and y would pass the int range for heights
    // above about 3.2 million at y 670.
    for (int height : {21, 50, 90, 3205000, 3206000, INT_MAX}) {
        SCOPED_TRACE(height);
        // 3205000 x 670 = 2147350000 still fits an int and 3206000 x 670 does not, so those two
        // heights straddle the limit.
        const double exact = 670.0 - double(height) * 670.0 / 1080.0;
        const float got = shell::iconAdScreenY(670, height, 1080, 1);
        EXPECT_NEAR(got, exact, std::abs(exact) * 1e-6 + 1e-3);
        // A product wrapped to a negative number would lift the ad above 670.
        EXPECT_LT(got, 670.0f);
    }
    answerIconLoaded("YES");
    answerBannerHeight("99999999999");  // the bridge clamps it to the int range
    java_->clearCalls();
    ASSERT_NE(shell::runIconAdBlock(*layer_, "Brovimel_Frame.png", 80, 670, 100), nullptr);
    // The arguments are left, top, width and height. With the height clamped to INT_MAX the top is
    // near 1.87 billion, which still fits an int.
    const std::vector<int> box = java_->callsOf("showIconAd").back().args;
    ASSERT_EQ(box.size(), 4u);
    EXPECT_GT(box[1], 1080);  // far below the screen, not wrapped round above it
}

}  // namespace
}  // namespace shell_test
