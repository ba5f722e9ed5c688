/*
 * Turns the game's advertising requests into static Java calls on one class, all sent through
 * engine::javaCaller(), and passes three callbacks from Java on to a registered listener. Queries
 * come back as text: ask() turns a missing answer into an empty string, which answersYes() reads
 * as false and leadingInt() as 0. The one piece of state is the listener slot, which the game
 * stores and each callback loads afresh.
 */
#include "shell/bridges/quorvane.h"

#include <climits>
#include <string>

#include "engine/application.h"
#include "engine/java_caller.h"
#include "engine/scene_manager.h"

namespace {

constexpr const char* kStringQuery = "()Ljava/lang/String;";
constexpr const char* kNoArguments = "()V";

std::string ask(const char* method) {
    return engine::javaCaller().callStaticString(Quorvane::kJavaClass, method, kStringQuery).value_or("");
}

void command(const char* method) {
    engine::javaCaller().callStaticVoid(Quorvane::kJavaClass, method, kNoArguments);
}

// The render view's screen box (device pixels, origin top left) of a design
// box, each side truncated toward zero, handed to "showIconAd".
void placeIconAd(const engine::Rect& designBox) {
    // Without a render view there is nothing to convert with, so the design box itself goes out.
    engine::Rect screen = designBox;
    if (const engine::RenderView* view = engine::SceneManager::instance().renderView()) {
        screen = view->screenBoxOf(designBox);
    }
    const int box[4] = {int(screen.origin.x), int(screen.origin.y), int(screen.size.width),
                        int(screen.size.height)};
    engine::javaCaller().callStaticVoid(Quorvane::kJavaClass, "showIconAd", "(IIII)V", box);
}

}  // namespace

std::atomic<QuorvaneRewardListener*> Quorvane::listener_{nullptr};

bool Quorvane::answersYes(std::string_view text) { return text == "YES"; }

// For example, " -42px" skips the space, notes the sign, reads 42 and stops at the p, giving -42;
// "px42" gives 0.
int Quorvane::leadingInt(std::string_view text) {
    size_t at = 0;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (at < text.size() && isSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return 0;
    long long value = 0;  // stops growing once past the int range
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // A value of at most INT_MAX may still take one more digit, which gives 21474836479 at the
        // most and fits a long long. Once past the int range the remaining digits are stepped over
        // without being added, so a text of any length cannot overflow.
        if (value <= INT_MAX) value = value * 10 + (text[at] - '0');
    }
    // The sign goes on before the clamp: "-2147483648" builds 2147483648, which is past INT_MAX,
    // but negated it is exactly INT_MIN.
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

bool Quorvane::isIconADLoaded() { return answersYes(ask("isIconLoaded")); }

bool Quorvane::isInterstitalADLoaded() { return answersYes(ask("isLoadinterstitialAd")); }

int Quorvane::getBannerHeight() { return leadingInt(ask("bannerHeight")); }

// The bridge takes a centre but sends a corner: a 100 x 100 ad centred on (512, 384) becomes the
// box starting at (462, 334).
void Quorvane::showIconAd(float x, float y, float width, float height) {
    placeIconAd({{x - width / 2, y - height / 2}, {width, height}});
}

// The empty box at the design origin: the SDK takes a width and height of 0
// as "remove the icon ad".
void Quorvane::hideIconAd() { placeIconAd({{0, 0}, {0, 0}}); }

void Quorvane::showRectangleBanner(rectangleBannerPostion position) {
    const int code[1] = {int(position)};
    engine::javaCaller().callStaticVoid(kJavaClass, "showRectangleBanner", "(I)V", code);
}

void Quorvane::hideRectangleBanner() { command("rectangleBannerHide"); }
void Quorvane::showBannerAdsTop() { command("bannerAdTop"); }
void Quorvane::hideBannerAds() { command("hideBanner"); }
void Quorvane::showInterstitialAds() { command("interstitialAd"); }
void Quorvane::showMoreApps() { command("moreApps"); }
void Quorvane::ShowOverlayAD() { command("ShowAlertAD"); }

void Quorvane::setQuorvaneRewardListener(QuorvaneRewardListener* listener) {
    // Release here pairs with the acquire in rewardListener(): a thread that sees the pointer also
    // sees everything written to the listener before it was set.
    listener_.store(listener, std::memory_order_release);
}

// Only later callbacks find the slot empty; one that has already loaded the pointer still finishes
// its call on the old listener.
void Quorvane::removeQuorvaneRewardListener() { listener_.store(nullptr, std::memory_order_release); }

QuorvaneRewardListener* Quorvane::rewardListener() { return listener_.load(std::memory_order_acquire); }

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardADLoaded(JNIEnv*,
                                                                                            jobject) {
    // The slot is loaded once into a local, so a removal between the test and the call cannot turn
    // the pointer null.
    if (QuorvaneRewardListener* listener = Quorvane::rewardListener()) listener->onRewardAdLoaded();
}

JNIEXPORT void JNICALL Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnRewardAdFailedToLoad(JNIEnv*,
                                                                                                  jobject) {
    if (QuorvaneRewardListener* listener = Quorvane::rewardListener()) listener->onRewardAdFailedToLoad();
}

JNIEXPORT void JNICALL Java_com_sdk_Quorvane_QuorvaneRewardedAdmob_QuorvaneOnUserEarnedReward(JNIEnv*,
                                                                                              jobject) {
    if (QuorvaneRewardListener* listener = Quorvane::rewardListener()) listener->onUserEarnedReward();
}
}
