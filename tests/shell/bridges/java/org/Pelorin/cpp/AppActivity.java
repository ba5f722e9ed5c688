package org.Pelorin.cpp;

// The host activity as the bridge tests see it.
public class AppActivity {
    private static final StringBuilder calls = new StringBuilder();

    private static synchronized void note(String call) { calls.append(call).append('\n'); }

    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static void Review_Popup() { note("Review_Popup"); }
    public static void AppOpenMethod() { note("AppOpenMethod"); }
    public static void showSponsorAdsMethod() { note("showSponsorAdsMethod"); }
}
