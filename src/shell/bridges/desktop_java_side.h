#pragma once

// The Java side of a host that has none, such as the desktop program: every
// method the two bridges call, answering like an SDK that shows no adverts.
// No icon ad is loaded, the banner is 0 pixels high and every command does
// nothing, but the interstitial counts as loaded so that the splash fills at
// its quick pace. A test may ask for other answers, such as a 90-pixel banner.

#include <memory>
#include <optional>
#include <string>

#include "engine/java_caller.h"

struct DesktopAdAnswers {
    std::optional<std::string> iconLoaded = "NO";
    std::optional<std::string> interstitialLoaded = "YES";
    std::optional<std::string> bannerHeight = "0";
};

std::unique_ptr<engine::StandInJavaCaller> makeDesktopJavaSide(const DesktopAdAnswers& answers = {});

// Makes it the Java caller in use and returns it (still owned by the engine).
engine::StandInJavaCaller& useDesktopJavaSide(const DesktopAdAnswers& answers = {});
