#pragma once

// The advertising bridge: the game's only road to the advertising SDK, whose
// Java side runs in the host. Every operation looks its static method up afresh
// on the SDK's class and calls it; when the class or method is missing a
// command does nothing and a query answers false (or a banner height of 0).
// No operation ever reports a failure to its caller.

#include <jni.h>

#include <atomic>
#include <string_view>

// Told about rewarded ads by the SDK, on a thread of the SDK's choosing.
class QuorvaneRewardListener {
public:
    virtual ~QuorvaneRewardListener() = default;
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
};

class Quorvane {
public:
    static constexpr const char* kJavaClass = "com/sdk/Quorvane/QuorvanePelorin";

    // Rectangle-banner places, handed to the SDK as their int value; what each
    // means is the SDK's business. The game uses 4 only, for the exit popup.
    enum rectangleBannerPostion : int {
        kExitPopupBanner = 4,
    };

    // Queries.
    static bool isIconADLoaded();
    static bool isInterstitalADLoaded();
    // The top banner's height in device pixels; 0 when there is none.
    static int getBannerHeight();

    // Icon ad over the design box of width x height centred on (x, y).
    static void showIconAd(float x, float y, float width, float height);
    static void hideIconAd();

    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    static void showBannerAdsTop();
    static void hideBannerAds();
    static void showInterstitialAds();
    static void showMoreApps();
    static void ShowOverlayAD();

    // The listener slot is read by the SDK's threads, so it is atomic. The
    // bridge never owns the listener.
    static void setQuorvaneRewardListener(QuorvaneRewardListener* listener);
    static void removeQuorvaneRewardListener();
    static QuorvaneRewardListener* rewardListener();

    // How the SDK's texts are read: true for exactly "YES"; the leading decimal
    // int of the text (after white space, with an optional sign, clamped to the
    // int range), else 0.
    static bool answersYes(std::string_view text);
    static int leadingInt(std::string_view text);

private:
    static std::atomic<QuorvaneRewardListener*> listener_;
};

// The SDK's rewarded-ad Java class calls these by their JNI names.
extern "C" {
JNIEXPORT void JNICALL Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardADLoaded(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardAdFailedToLoad(JNIEnv*,
                                                                                                  jobject);
JNIEXPORT void JNICALL Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnUserEarnedReward(JNIEnv*,
                                                                                              jobject);
}
