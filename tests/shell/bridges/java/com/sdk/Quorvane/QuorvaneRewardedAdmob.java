package com.sdk.Quorvane;

// The SDK's rewarded-ad class: it tells the game through three native methods,
// from a thread of its own.
public class QuorvaneRewardedAdmob {
    native void QuorvaneOnRewardADLoaded();
    native void QuorvaneOnRewardAdFailedToLoad();
    native void QuorvaneOnUserEarnedReward();

    // Sends `times` rounds of all three notifications from a new thread and
    // waits for it.
    public static void notifyFromThread(final int times) throws InterruptedException {
        final QuorvaneRewardedAdmob ads = new QuorvaneRewardedAdmob();
        Thread sender = new Thread(() -> {
            for (int i = 0; i < times; ++i) {
                ads.QuorvaneOnRewardADLoaded();
                ads.QuorvaneOnRewardAdFailedToLoad();
                ads.QuorvaneOnUserEarnedReward();
            }
        }, "reward-sender");
        sender.start();
        sender.join();
    }
}
