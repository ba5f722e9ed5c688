package com.sdk.Quorvane;

// The advertising SDK as the bridge tests see it: each method notes its call
// and answers what the test set.
public class QuorvanePelorin {
    public static String iconLoaded = "YES";
    public static String interstitialLoaded = "YES";
    public static String bannerHeight = "0";
    // When set, every method throws instead.
    public static boolean failing = false;

    private static final StringBuilder calls = new StringBuilder();

    private static synchronized void note(String call) {
        if (failing) throw new IllegalStateException("the SDK failed: " + call);
        calls.append(call).append('\n');
    }

    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static String isIconLoaded() { note("isIconLoaded"); return iconLoaded; }
    public static String isLoadinterstitialAd() { note("isLoadinterstitialAd"); return interstitialLoaded; }
    public static String bannerHeight() { note("bannerHeight"); return bannerHeight; }

    public static void showIconAd(int left, int top, int width, int height) {
        note("showIconAd " + left + " " + top + " " + width + " " + height);
    }
    public static void showRectangleBanner(int position) { note("showRectangleBanner " + position); }
    public static void rectangleBannerHide() { note("rectangleBannerHide"); }
    public static void bannerAdTop() { note("bannerAdTop"); }
    public static void hideBanner() { note("hideBanner"); }
    public static void interstitialAd() { note("interstitialAd"); }
    public static void moreApps() { note("moreApps"); }
    public static void ShowAlertAD() { note("ShowAlertAD"); }
}
