// The two bridges against a real Java VM, with Java classes under the SDK's
// and the host's class paths.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <optional>
#include <thread>

#include "counting_jni.h"
#include "engine/application.h"
#include "engine/java_caller.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "java_vm.h"
#include "shell/bridges/ad_sponsor.h"
#include "shell/bridges/quorvane.h"

namespace {

using tavrelo::testing::CountingJni;
using tavrelo::testing::javaEnv;
using tavrelo::testing::javaVm;
using tavrelo::testing::leavesNothingBehind;

constexpr const char* kSdk = "com/sdk/Quorvane/QuorvanePelorin";
constexpr const char* kHost = "org/Pelorin/cpp/AppActivity";
constexpr const char* kRewards = "com/sdk/Quorvane/QuorvaneRewardedAdmob";

void useFrame(float width, float height) {
    auto view = std::make_unique<engine::RenderView>("Tavrelo", engine::Size{width, height});
    view->setDesignResolution(1024, 768, engine::FitPolicy::ExactFit);
    engine::SceneManager::instance().setRenderView(std::move(view));
}

std::string sdkCalls() { return tavrelo::testing::callStaticText(kSdk, "takeCalls"); }
std::string hostCalls() { return tavrelo::testing::callStaticText(kHost, "takeCalls"); }

// Runs first in the program: the class path is still empty.
TEST(BridgesWithoutJavaClasses, EveryOperationDoesNothingAndLeavesNoException) {
    // If a filter or a shuffle lets BridgesOnJava go first, its classes are already there and this
    // case can no longer be set up, so it is skipped rather than failed.
    if (tavrelo::testing::anyJavaClassProvided()) GTEST_SKIP() << "the Java classes are loaded already";
    engine::useJavaVM(javaVm());
    useFrame(1280, 720);
    engine::LogCapture log;

    EXPECT_FALSE(Quorvane::isIconADLoaded());
    EXPECT_FALSE(Quorvane::isInterstitalADLoaded());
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

    EXPECT_FALSE(javaEnv()->ExceptionCheck());
    // Twelve Quorvane calls and three AdSponsor calls were made above, so each call must look for
    // its class and log the miss once; a miss remembered in silence would give fewer lines.
    EXPECT_EQ(log.count("class com/sdk/Quorvane/QuorvanePelorin not found"), 12);
    EXPECT_EQ(log.count("class org/Pelorin/cpp/AppActivity not found"), 3);
}

// The classes are provided once for the suite, and the Java side keeps its state from test to
// test. SetUp therefore puts back the VM and the frame size, clears the failing flag and throws
// away the recorded calls, since tests compare the record exactly. The answers are not reset: a
// test that reads one sets it first.
class BridgesOnJava : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tavrelo::testing::provideJavaClass(kSdk);
        tavrelo::testing::provideJavaClass(kHost);
        tavrelo::testing::provideJavaClass(kRewards);
    }
    void SetUp() override {
        engine::useJavaVM(javaVm());
        useFrame(1280, 720);
        tavrelo::testing::setStaticBool(kSdk, "failing", false);
        sdkCalls();
        hostCalls();
    }
    void TearDown() override { EXPECT_FALSE(javaEnv()->ExceptionCheck()); }

    void answer(const char* field, std::optional<const char*> text) {
        tavrelo::testing::setStaticString(kSdk, field, text ? *text : nullptr);
    }
};

TEST_F(BridgesOnJava, QueriesAreTrueOnlyForExactlyYes) {
    const std::vector<std::pair<std::optional<const char*>, bool>> answers = {
        {"YES", true}, {"yes", false},  {"Yes", false}, {"YES ", false},       {" YES", false},
        {"", false},   {"YESS", false}, {"NO", false},  {std::nullopt, false},
    };
    for (const auto& [text, loaded] : answers) {
        SCOPED_TRACE(text ? *text : "null");
        answer("iconLoaded", text);
        answer("interstitialLoaded", text);
        EXPECT_EQ(Quorvane::isIconADLoaded(), loaded);
        EXPECT_EQ(Quorvane::isInterstitalADLoaded(), loaded);
    }
    // Nine answers give nine pairs of lines in the order of the two queries, so each query has to
    // ask Java anew instead of keeping an earlier answer.
    std::string expected;
    for (size_t i = 0; i < answers.size(); ++i) expected += "isIconLoaded\nisLoadinterstitialAd\n";
    EXPECT_EQ(sdkCalls(), expected);
}

TEST_F(BridgesOnJava, BannerHeightIsTheLeadingInt) {
    // White space and one sign may lead, then digits count up to the first other character: "12.9"
    // gives 12 and "50px" gives 50. With no digit in that place, as in "- 5" or "px50", the height
    // is 0. A number beyond int stops at the nearest limit: 2147483648 gives INT_MAX.
    const std::vector<std::pair<std::optional<const char*>, int>> answers = {
        {"90", 90},
        {" 90", 90},
        {"90.0", 90},
        {"50px", 50},
        {"  50", 50},
        {"\t\n42", 42},
        {"12.9", 12},
        {"-5", -5},
        {"+7", 7},
        {"0", 0},
        {"letters", 0},
        {"", 0},
        {"- 5", 0},
        {"px50", 0},
        {std::nullopt, 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, height] : answers) {
        SCOPED_TRACE(text ? *text : "null");
        answer("bannerHeight", text);
        EXPECT_EQ(Quorvane::getBannerHeight(), height);
    }
}

// The game gives the icon's middle in design units with y upwards; Java gets the left and top
// edges in pixels with y downwards. At 2048 by 1536 the scale is 2, so left is 80 * 2 - 100 = 60
// and top is 1536 - 670 * 2 - 100 = 96.
TEST_F(BridgesOnJava, IconBoxIsTheRenderViewsScreenBox) {
    useFrame(2048, 1536);
    Quorvane::showIconAd(80, 670, 100, 100);
    useFrame(1280, 720);
    // Fractions are cut off, not rounded: the height 100 * 0.9375 = 93.75 arrives as 93, and the
    // top 720 - 634.6875 - 46.875 = 38.4375 as 38.
    Quorvane::showIconAd(942, 677, 100, 100);
    // Hiding sends an empty box at the design origin, the bottom left corner, so its top equals
    // the frame height: 720 here, 1080 after the next change.
    Quorvane::hideIconAd();
    useFrame(1920, 1080);
    Quorvane::hideIconAd();
    EXPECT_EQ(sdkCalls(),
              "showIconAd 60 96 200 200\n"
              "showIconAd 1115 38 125 93\n"
              "showIconAd 0 720 0 0\n"
              "showIconAd 0 1080 0 0\n");
}

TEST_F(BridgesOnJava, EveryCommandCallsItsMethod) {
    Quorvane::showRectangleBanner(Quorvane::kExitPopupBanner);
    Quorvane::hideRectangleBanner();
    Quorvane::showBannerAdsTop();
    Quorvane::hideBannerAds();
    Quorvane::showInterstitialAds();
    Quorvane::showMoreApps();
    Quorvane::ShowOverlayAD();
    Quorvane::removeQuorvaneRewardListener();  // no Java call
    EXPECT_EQ(sdkCalls(),
              "showRectangleBanner 4\nrectangleBannerHide\nbannerAdTop\nhideBanner\n"
              "interstitialAd\nmoreApps\nShowAlertAD\n");

    AdSponsor::RateGame();
    AdSponsor::AppOpenMethod();
    AdSponsor::showSponsorAds();
    EXPECT_EQ(hostCalls(), "Review_Popup\nAppOpenMethod\nshowSponsorAdsMethod\n");
}

TEST_F(BridgesOnJava, ThrowingSdkLeavesTheGameUntouched) {
    // Good answers are in place before the SDK starts to throw, so the false and the 0 below can
    // come only from the exception.
    answer("iconLoaded", "YES");
    answer("bannerHeight", "90");
    tavrelo::testing::setStaticBool(kSdk, "failing", true);
    engine::LogCapture log;
    EXPECT_FALSE(Quorvane::isIconADLoaded());
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
    EXPECT_EQ(Quorvane::getBannerHeight(), 0);
    Quorvane::showIconAd(80, 670, 100, 100);
    Quorvane::showMoreApps();
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
    EXPECT_EQ(log.count("threw"), 4);
    tavrelo::testing::setStaticBool(kSdk, "failing", false);
    EXPECT_TRUE(Quorvane::isIconADLoaded());
}

TEST_F(BridgesOnJava, ThousandsOfCallsLeaveNoReferenceBehind) {
    answer("iconLoaded", "YES");
    answer("bannerHeight", "50px");
    CountingJni jni(javaVm());
    engine::useJavaVM(jni.vm());
    const auto calls = [] {
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(Quorvane::isIconADLoaded());
            ASSERT_EQ(Quorvane::getBannerHeight(), 50);
            Quorvane::showIconAd(80, 670, 100, 100);
            Quorvane::showMoreApps();
            AdSponsor::AppOpenMethod();
        }
    };
    EXPECT_TRUE(leavesNothingBehind(jni, calls));
    // Five calls a round, two of them answered with a string, are expected to make at least seven
    // local references, 14000 in all.
    EXPECT_GE(jni.counts().made, 2000 * 7) << "every call went through the counting environment";
    // jni is a local of this test, so the engine must not keep its VM after the test ends.
    engine::useJavaVM(javaVm());
}

// The listener notes each call and the thread it came on.
class CountingListener : public QuorvaneRewardListener {
public:
    void onRewardAdLoaded() override { note(loaded); }
    void onRewardAdFailedToLoad() override { note(failed); }
    void onUserEarnedReward() override { note(earned); }

    std::atomic<int> loaded{0}, failed{0}, earned{0};
    std::atomic<bool> onTestThread{false};
    // Taken at construction, so the listener has to be constructed on the thread that runs the
    // test.
    std::thread::id testThread = std::this_thread::get_id();

private:
    void note(std::atomic<int>& count) {
        ++count;
        if (std::this_thread::get_id() == testThread) onTestThread = true;
    }
};

// The Java class finds its native methods by their JNI names in the game
// library; in this program the same functions are bound by hand.
void bindRewardNatives() {
    // The static runs the binding once however many tests ask for it, and keeps the result, so a
    // failed binding is reported to every caller.
    static const bool bound = [] {
        JNIEnv* env = javaEnv();
        jclass rewards = env->FindClass(kRewards);
        JNINativeMethod methods[] = {
            {const_cast<char*>("QuorvaneOnRewardADLoaded"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardADLoaded)},
            {const_cast<char*>("QuorvaneOnRewardAdFailedToLoad"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(
                 &Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardAdFailedToLoad)},
            {const_cast<char*>("QuorvaneOnUserEarnedReward"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(
                 &Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnUserEarnedReward)},
        };
        const bool ok = env->RegisterNatives(rewards, methods, 3) == 0;
        env->DeleteLocalRef(rewards);
        return ok;
    }();
    ASSERT_TRUE(bound);
}

void notifyFromJavaThread(int times) {
    JNIEnv* env = javaEnv();
    // Popping this frame frees the class reference. On a thread started by native code no return
    // to Java would do that while the thread stays attached.
    env->PushLocalFrame(4);
    jclass rewards = env->FindClass(kRewards);
    // The tests read the counts as soon as this returns, so they rely on notifyFromThread to wait
    // until its thread has delivered everything.
    env->CallStaticVoidMethod(rewards, env->GetStaticMethodID(rewards, "notifyFromThread", "(I)V"),
                              jint(times));
    EXPECT_FALSE(env->ExceptionCheck());
    env->PopLocalFrame(nullptr);
}

TEST_F(BridgesOnJava, RewardNotificationsFromAJavaThreadReachTheListener) {
    bindRewardNatives();
    CountingListener listener;
    Quorvane::removeQuorvaneRewardListener();
    notifyFromJavaThread(10);  // an empty slot: nothing happens
    Quorvane::setQuorvaneRewardListener(&listener);
    notifyFromJavaThread(500);
    EXPECT_EQ(listener.loaded, 500);
    EXPECT_EQ(listener.failed, 500);
    EXPECT_EQ(listener.earned, 500);
    EXPECT_FALSE(listener.onTestThread);
    Quorvane::removeQuorvaneRewardListener();
    notifyFromJavaThread(10);
    EXPECT_EQ(listener.loaded, 500);
}

TEST_F(BridgesOnJava, SlotChangesWhileTheSdkNotifies) {
    bindRewardNatives();
    CountingListener listener;
    std::atomic<bool> sending{true};
    std::thread sender([&] {
        notifyFromJavaThread(20000);
        sending = false;
        // A native thread attached to the VM has to detach before it ends.
        javaVm()->DetachCurrentThread();
    });
    int flips = 0;
    while (sending) {
        Quorvane::setQuorvaneRewardListener(&listener);
        Quorvane::removeQuorvaneRewardListener();
        ++flips;
    }
    sender.join();
    EXPECT_GT(flips, 0);
    // Only an upper bound can be checked: how many of the 20000 notifications find the listener in
    // the slot depends on how the two threads interleave.
    EXPECT_LE(listener.loaded, 20000);
    Quorvane::removeQuorvaneRewardListener();
}

TEST(GameLibrary, ExportsTheRewardCallbacksByTheirJniNames) {
    // The VM finds native methods by exact exported name, so a hidden or mangled symbol would show
    // only when Java calls it. RTLD_LOCAL keeps the library's symbols out of the program's global
    // scope.
    void* library = dlopen(TAVRELO_GAME_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name :
         {"Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardADLoaded",
          "Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardAdFailedToLoad",
          "Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnUserEarnedReward", "JNI_OnLoad"}) {
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    }
    dlclose(library);
}

}  // namespace
