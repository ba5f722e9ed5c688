#pragma once

// The host-activity bridge: the rating popup, the hook at the end of the
// splash and the sponsor video, each a static method of the host activity's
// Java class, looked up afresh on every call. A missing class or method makes
// the operation do nothing.

class AdSponsor {
public:
    static constexpr const char* kJavaClass = "org/Pelorin/cpp/AppActivity";

    static void RateGame();
    static void AppOpenMethod();
    static void showSponsorAds();
};
