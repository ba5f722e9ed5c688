// The mechanics the levels share: the rubbing rule and the praise pick.

#include <gtest/gtest.h>

#include <array>

#include "common/reward.h"
#include "common/rubbing.h"
#include "engine/progress_bar.h"

namespace {

TEST(Rubbing, AnOpacityStepIsTruncatedTowardZeroAndStaysInRange) {
    struct Case {
        std::uint8_t opacity;
        double step;
        std::uint8_t after;
    };
    for (const Case& c : {Case{11, -1, 10}, Case{100, -0.5, 99}, Case{100, 0.7, 100}, Case{3, -5, 0},
                          Case{250, 10, 255}, Case{0, 0.999, 0}}) {
        EXPECT_EQ(common::rubbedOpacity(c.opacity, c.step), c.after) << int(c.opacity) << " by " << c.step;
    }
}

TEST(Rubbing, ABarAddsInDoubleAndStoresAFloat) {
    engine::ProgressBar bar(engine::Sprite::create());
    // Stored as a float after each sum: 496 rubs of 0.2 pass 99, 495 do not.
    int rubs = 0;
    while (bar.percentage() < 99) {
        common::addToBar(bar, 0.2);
        ++rubs;
    }
    EXPECT_EQ(rubs, 496);
    common::addToBar(bar, 50);
    EXPECT_EQ(bar.percentage(), 100);
}

TEST(Praise, TheRandomValuePicksAClipAndThePicksPastTheClipsAreSilent) {
    constexpr std::array<const char*, 3> clips{"a.mp3", "b.mp3", "c.mp3"};
    EXPECT_STREQ(common::praiseClip(clips, 4), "b.mp3");
    EXPECT_STREQ(common::praiseClip(clips, 4, 1), "a.mp3");
    EXPECT_EQ(common::praiseClip(clips, 3, 1), nullptr);
    EXPECT_EQ(common::praiseClip({}, 7), nullptr);
}

}  // namespace
