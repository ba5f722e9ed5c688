#include "shell/bridges/desktop_java_side.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/scene_manager.h"
#include "shell/bridges/ad_sponsor.h"
#include "shell/bridges/quorvane.h"

namespace {

TEST(DesktopJavaSide, ShowsNoAdvertsButLetsTheSplashHurry) {
    engine::StandInJavaCaller& side = useDesktopJavaSide();
    EXPECT_FALSE(Quorvane::isIconADLoaded());
    EXPECT_TRUE(Quorvane::isInterstitalADLoaded());
    EXPECT_EQ(Quorvane::getBannerHeight(), 0);

    Quorvane::showIconAd(80, 670, 100, 100);
    Quorvane::hideIconAd();
    Quorvane::showRectangleBanner(Quorvane::kExitPopupBanner);
    Quorvane::hideRectangleBanner();
    Quorvane::showBannerAdsTop();
    Quorvane::hideBannerAds();
    Quorvane::showInterstitialAds();
    Quorvane::showMoreApps();
    Quorvane::ShowOverlayAD();
    AdSponsor::RateGame();
    AdSponsor::AppOpenMethod();
    AdSponsor::showSponsorAds();

    const auto calls = side.calls();
    // Three queries, nine other Quorvane calls and three AdSponsor calls: one Java call each.
    ASSERT_EQ(calls.size(), 15u);
    for (const auto& call : calls) EXPECT_TRUE(call.answered) << call.method << call.signature;
}

TEST(DesktopJavaSide, TestsMayAskForABanner) {
    auto view = std::make_unique<engine::RenderView>("Tavrelo", engine::Size{1920, 1080});
    view->setDesignResolution(1024, 768, engine::FitPolicy::ExactFit);
    engine::SceneManager::instance().setRenderView(std::move(view));
    engine::StandInJavaCaller& side = useDesktopJavaSide({.iconLoaded = "YES", .bannerHeight = "90"});
    EXPECT_TRUE(Quorvane::isIconADLoaded());
    EXPECT_EQ(Quorvane::getBannerHeight(), 90);
    Quorvane::showIconAd(80, 94, 100, 100);
    const auto boxes = side.callsOf("showIconAd");
    ASSERT_EQ(boxes.size(), 1u);
    // ExactFit scales by 1920/1024 = 1.875 and 1080/768 = 1.40625. The point given is the box's
    // centre, measured from the bottom: x = 150 - 93.75 = 56.25, y = 1080 - 132.19 - 70.31 =
    // 877.5, size 187.5 by 140.6, all cut to whole pixels.
    EXPECT_EQ(boxes[0].args, (std::vector<int>{56, 877, 187, 140}));
}

}  // namespace
