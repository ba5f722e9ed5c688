/*
 * Forwards each call to a static, argument-free Java method of the host activity; nothing comes
 * back to the C++ caller.
 */
#include "shell/bridges/ad_sponsor.h"

#include "engine/java_caller.h"

namespace {

void callHost(const char* method) {
    engine::javaCaller().callStaticVoid(AdSponsor::kJavaClass, method, "()V");
}

}  // namespace

void AdSponsor::RateGame() { callHost("Review_Popup"); }
void AdSponsor::AppOpenMethod() { callHost("AppOpenMethod"); }
void AdSponsor::showSponsorAds() { callHost("showSponsorAdsMethod"); }
