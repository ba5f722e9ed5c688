#include "shell/bridges/desktop_java_side.h"

#include "shell/bridges/ad_sponsor.h"
#include "shell/bridges/quorvane.h"

std::unique_ptr<engine::StandInJavaCaller> makeDesktopJavaSide(const DesktopAdAnswers& answers) {
    auto side = std::make_unique<engine::StandInJavaCaller>();
    // JNI signature for no arguments and a String result, so even the loaded flags and the banner
    // height are answered as text.
    constexpr const char* kText = "()Ljava/lang/String;";
    side->provideString(Quorvane::kJavaClass, "isIconLoaded", kText, answers.iconLoaded);
    side->provideString(Quorvane::kJavaClass, "isLoadinterstitialAd", kText, answers.interstitialLoaded);
    side->provideString(Quorvane::kJavaClass, "bannerHeight", kText, answers.bannerHeight);
    side->provideVoid(Quorvane::kJavaClass, "showIconAd", "(IIII)V");
    side->provideVoid(Quorvane::kJavaClass, "showRectangleBanner", "(I)V");
    for (const char* command :
         {"rectangleBannerHide", "bannerAdTop", "hideBanner", "interstitialAd", "moreApps", "ShowAlertAD"}) {
        side->provideVoid(Quorvane::kJavaClass, command, "()V");
    }
    // These must match the strings ad_sponsor.cpp passes, not its C++ names: RateGame calls
    // Review_Popup.
    for (const char* command : {"Review_Popup", "AppOpenMethod", "showSponsorAdsMethod"}) {
        side->provideVoid(AdSponsor::kJavaClass, command, "()V");
    }
    return side;
}

// The new caller is handed over to the engine, and only a reference comes back.
engine::StandInJavaCaller& useDesktopJavaSide(const DesktopAdAnswers& answers) {
    return engine::useJavaCaller(makeDesktopJavaSide(answers));
}
