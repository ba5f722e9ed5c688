/*
 * Draws a ProgressBar over a 100 x 200 picture into a recording renderer and checks the geometry
 * that arrives there. The drawing tests set a midpoint, a rate and a percentage, visit the bar
 * through a DrawContext and read the box or the texture coordinates of the first recorded call.
 * The texture cache is shared by the whole process, so the fixture empties it and turns decoding
 * off before a test, then empties it and turns decoding on again afterwards.
 */
#include "engine/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/recording_renderer.h"
#include "engine/texture_cache.h"
#include "picture_files.h"

namespace engine {
namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(false);
        // The colour does not matter, since only positions and texture coordinates are checked.
        pictures.solid("bar.png", 100, 200, {});
    }
    void TearDown() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(true);
    }
    // The drawn box in the bar's own units (the bar sits with its
    // bottom-left corner at the origin), or an empty box when nothing drew.
    Rect drawn(ProgressBar& bar) {
        bar.setAnchorPoint({0, 0});
        renderer.beginFrame({});
        context.visit(bar);
        return renderer.calls().empty() ? Rect{} : renderer.calls()[0].bounds();
    }

    testing::PictureFolder pictures;
    RecordingRenderer renderer;
    // Declared after the renderer, which must exist when the context is built from it.
    DrawContext context{renderer};
};

TEST_F(ProgressBarTest, MidpointAndRateSetTheFillDirection) {
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        Rect box;  // of the 100 x 200 picture
    };
    // The box keeps its full length along an axis whose rate is 0. Along the other it is percent
    // of the length, placed at midpoint times what is left: from the right, 30 of 100 leaves 70,
    // and 1 * 70 = 70; from the centre, 0.5 * (100 - 50) = 25.
    const Case cases[] = {
        {"from the bottom", {0, 0}, {0, 1}, 25, {{0, 0}, {100, 50}}},
        {"from the bottom, midpoint clamped from (-1, -1)", {-1, -1}, {0, 1}, 25, {{0, 0}, {100, 50}}},
        {"from the top", {0, 1}, {0, 1}, 25, {{0, 150}, {100, 50}}},
        {"from the left", {0, 0.5f}, {1, 0}, 30, {{0, 0}, {30, 200}}},
        {"from the left, anchored at the top", {0, 1}, {1, 0}, 30, {{0, 0}, {30, 200}}},
        {"from the right", {1, 0.5f}, {1, 0}, 30, {{70, 0}, {30, 200}}},
        {"from the centre outwards", {0.5f, 0.5f}, {1, 0}, 50, {{25, 0}, {50, 200}}},
        {"full", {0, 0}, {0, 1}, 100, {{0, 0}, {100, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressBar bar(Sprite::create("bar.png"));
        bar.setMidpoint(c.midpoint);
        bar.setBarChangeRate(c.rate);
        bar.setPercentage(c.percent);
        const Rect box = drawn(bar);
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-3f);
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-3f);
        EXPECT_NEAR(box.maxX(), c.box.maxX(), 1e-3f);
        EXPECT_NEAR(box.maxY(), c.box.maxY(), 1e-3f);
    }
}

TEST_F(ProgressBarTest, TheUncoveredPartShowsTheSamePartOfThePicture) {
    ProgressBar bar(Sprite::create("bar.png"));
    bar.setMidpoint({0, 0});
    bar.setBarChangeRate({0, 1});
    bar.setPercentage(25);
    // Called for the draw call it leaves in the renderer; the box itself is not needed.
    drawn(bar);
    // Each starts at the far end of the 0 to 1 range, so the first vertex can move both.
    float vMin = 1, vMax = 0;
    for (const Vertex& v : renderer.calls()[0].vertices)
        vMin = std::min(vMin, v.uv.y), vMax = std::max(vMax, v.uv.y);
    EXPECT_FLOAT_EQ(vMin, 0.75f) << "the bottom quarter of the picture (v counts from the top)";
    EXPECT_FLOAT_EQ(vMax, 1.0f);
}

TEST_F(ProgressBarTest, EmptyDrawsNothing) {
    ProgressBar bar(Sprite::create("bar.png"));
    bar.setMidpoint({1, 0});
    bar.setBarChangeRate({0, 1});
    EXPECT_EQ(bar.percentage(), 0);
    EXPECT_EQ(drawn(bar), Rect{});
    // An empty box alone could also come from a call without area, so the absence of calls is
    // checked too.
    EXPECT_TRUE(renderer.calls().empty());
}

TEST_F(ProgressBarTest, PercentageIsAClampedFloatReadBackExactly) {
    ProgressBar bar(Sprite::create("bar.png"));
    EXPECT_EQ(bar.contentSize(), (Size{100, 200}));
    bar.setPercentage(-3);
    EXPECT_EQ(bar.percentage(), 0);
    bar.setPercentage(250);
    EXPECT_EQ(bar.percentage(), 100);

    // A rubbing step adds in double and stores the sum: each stored value is
    // the float of the double sum, and the count of steps to a threshold is
    // that of float steps, not of double ones.
    bar.setPercentage(0);
    int rubs = 0;
    double asDouble = 0;
    int rubsAsDouble = 0;
    while (bar.percentage() < 99) {
        bar.setPercentage(double(bar.percentage()) + 0.075);
        ++rubs;
    }
    while (asDouble < 99) asDouble += 0.075, ++rubsAsDouble;
    // The same float steps without the bar, so the comparison below can be exact instead of within
    // a tolerance.
    float expected = 0;
    int floatRubs = 0;
    while (expected < 99) expected = float(double(expected) + 0.075), ++floatRubs;
    EXPECT_EQ(rubs, floatRubs);
    EXPECT_EQ(bar.percentage(), expected);
    EXPECT_NE(rubs, rubsAsDouble) << "this increment is one where the storage type shows";
}

}  // namespace
}  // namespace engine
