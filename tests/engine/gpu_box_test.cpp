// Keeping only a picture's painted box on the GPU: which box, the pixels
// handed on for it, and texture coordinates moved into it.

#include "engine/gpu_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/texture.h"
#include "picture_files.h"

namespace engine {
namespace {

// Some positions below are plain numbers, such as 70, 100 and 200, that have to fall in particular
// cells, so a change of cell size means reworking them.
constexpr int kCell = Coverage::kCell;

using testing::pixels;

// Builds a clear picture with a few painted texels, by looking up each texel in the list. The
// paint is translucent, so partly transparent texels have to count as painted too. A texel listed
// twice does no harm.
std::vector<std::uint8_t> dots(int w, int h, const std::vector<std::pair<int, int>>& painted) {
    return pixels(w, h, [&](int x, int y) {
        for (auto [px, py] : painted)
            if (px == x && py == y) return Color4B{90, 60, 30, 120};
        return Color4B{0, 0, 0, 0};
    });
}

TexelBox boxOf(const std::vector<std::uint8_t>& rgba, int w, int h) {
    return Coverage::of(rgba, w, h).paintedBox(w, h);
}

TEST(PaintedBoxTest, IsTheBoxOfThePaintedCellsCutToThePicture) {
    constexpr int w = 7 * kCell + 10, h = 5 * kCell;  // the last column of cells is narrow
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> painted;
        TexelBox box;
    };
    // Boxes start on whole cells and end on one or at the picture's edge. A dot at the picture's
    // own edge adds no neighbour, as there is none. In the last case the dots lie in cells (1, 1)
    // and (6, 4), so one box spans 6 x 4 cells, clear ones between them included.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a dot inside a cell", {{3 * kCell + 5, 2 * kCell + 5}}, {3 * kCell, 2 * kCell, kCell, kCell}},
        // A texel on a cell's edge reaches the cell beside it.
        {"a dot on a cell's left edge",
         {{3 * kCell, 2 * kCell + 5}},
         {2 * kCell, 2 * kCell, 2 * kCell, kCell}},
        {"a dot at the left edge", {{0, 70}}, {0, 2 * kCell, kCell, kCell}},
        {"a dot at the right edge", {{w - 1, 70}}, {7 * kCell, 2 * kCell, 10, kCell}},
        {"a dot at the top edge", {{100, 0}}, {3 * kCell, 0, kCell, kCell}},
        {"a dot at the bottom edge", {{100, h - 1}}, {3 * kCell, 4 * kCell, kCell, kCell}},
        {"two far apart", {{40, 40}, {200, 130}}, {kCell, kCell, 6 * kCell, 4 * kCell}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(boxOf(dots(w, h, c.painted), w, h), c.box);
    }
    EXPECT_EQ(boxOf(pixels(w, h,
                           [](int, int) {
                               return Color4B{1, 2, 3, 255};
                           }),
                    w, h),
              (TexelBox{0, 0, w, h}))
        << "fully painted";
    EXPECT_EQ(boxOf(dots(20, 9, {{19, 8}}), 20, 9), (TexelBox{0, 0, 20, 9})) << "smaller than a cell";
    EXPECT_EQ(boxOf(dots(20, 9, {}), 20, 9), TexelBox{}) << "smaller than a cell, clear";
}

// What makes the box safe to draw from: linear filtering at its edges and
// beyond samples only clear texels, as it would in the whole picture.
TEST(PaintedBoxTest, LeavesOnlyClearTexelsOutsideAndAlongItsCutEdges) {
    // The fixed seed gives the same pictures on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + int(random() % 150), h = 1 + int(random() % 120);
        std::vector<std::pair<int, int>> painted;
        // Between none and three dots; a round without dots must give an empty box.
        for (int i = int(random() % 4); i > 0; --i)
            painted.emplace_back(int(random() % w), int(random() % h));
        const std::vector<std::uint8_t> rgba = dots(w, h, painted);
        const TexelBox box = boxOf(rgba, w, h);
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", round " + std::to_string(round));
        // With an empty box no texel is inside, so the loop below then checks that the entire
        // picture is clear.
        ASSERT_EQ(box.empty(), painted.empty());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside =
                    x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
                // An edge is cut only where the picture goes on beyond it. Where the box ends at
                // the picture's own border, painted texels may touch it, since nothing was taken
                // away there.
                const bool onCutEdge =
                    inside && ((x == box.x && x > 0) || (x == box.x + box.width - 1 && x < w - 1) ||
                               (y == box.y && y > 0) || (y == box.y + box.height - 1 && y < h - 1));
                if (!inside || onCutEdge) {
                    ASSERT_EQ(rgba[(std::size_t(y) * w + x) * 4 + 3], 0) << x << ", " << y;
                }
            }
    }
}

TEST(PaintedBoxTest, ATextureKeepsTheBoxPixelsAndItsWholeSize) {
    constexpr int w = 4 * kCell, h = 3 * kCell;
    // The colour carries the texel's own x and y, so pixels copied from the wrong place would not
    // compare equal.
    auto paint = [](int x, int y) {
        const bool spot = x >= 40 && x < 50 && y >= 70 && y < 75;
        return spot ? Color4B{std::uint8_t(x), std::uint8_t(y), 7, 255} : Color4B{0, 0, 0, 0};
    };
    Texture texture("spot", w, h);
    EXPECT_EQ(texture.gpuBox(), (TexelBox{0, 0, w, h})) << "the whole picture before any pixels";
    texture.deliverPixels(pixels(w, h, paint));
    const TexelBox box{kCell, 2 * kCell, kCell, kCell};
    EXPECT_EQ(texture.gpuBox(), box);
    // Four bytes a texel, for one cell out of the picture's twelve.
    EXPECT_EQ(texture.pendingBytes(), box.texels() * 4);
    EXPECT_EQ(texture.size(), (Size{float(w), float(h)})) << "sizes decide hit tests";
    EXPECT_EQ(texture.coverage()->columns, 4) << "coverage counts in the whole picture";

    std::vector<std::uint8_t> taken;
    TexelBox takenBox;
    ASSERT_TRUE(texture.takePixels(taken, takenBox));
    EXPECT_EQ(takenBox, box);
    // The rows arrive packed to the box's width, with texel (0, 0) being the box's corner in the
    // picture.
    EXPECT_EQ(taken,
              pixels(box.width, box.height, [&](int x, int y) { return paint(box.x + x, box.y + y); }));
    EXPECT_EQ(texture.pendingBytes(), 0);
}

Vertex at(float x, float y, float u, float v, Color4B c = {255, 255, 255, 255}) {
    return {{x, y}, {u, v}, c};
}

TEST(BoxMappingTest, MovesCoordinatesOfTheWholePictureIntoTheBox) {
    // A 200 x 100 picture whose box is x 64..128, y 32..96.
    const BoxMapping mapping = BoxMapping::of({64, 32, 64, 64}, 200, 100);
    EXPECT_FALSE(mapping.whole);
    struct Case {
        Vec2 uv, inBox;
    };
    for (const Case& c :
         {Case{{0.32f, 0.32f}, {0, 0}}, Case{{0.64f, 0.96f}, {1, 1}}, Case{{0.48f, 0.64f}, {0.5f, 0.5f}},
          Case{{0, 0}, {-1, -0.5f}}, Case{{1, 1}, {2.125f, 1.0625f}}}) {
        // The result is (uv * picture size - box corner) / box size: u 0.48 is texel 96, and (96 -
        // 64) / 64 = 0.5. Points outside the box are not clamped, so u 1 gives (200 - 64) / 64 =
        // 2.125.
        const Vec2 got = mapping(c.uv);
        EXPECT_NEAR(got.x, c.inBox.x, 1e-5);
        EXPECT_NEAR(got.y, c.inBox.y, 1e-5);
    }
    EXPECT_TRUE(BoxMapping::of({0, 0, 200, 100}, 200, 100).whole);

    // A painted quad on the box's edges needs no cutting, even a hair off.
    std::vector<Vertex> quad{at(0, 0, 0.32f, 0.96f), at(1, 0, 0.64f + 1e-6f, 0.96f), at(1, 1, 0.64f, 0.32f),
                             at(0, 1, 0.32f - 1e-6f, 0.32f)};
    // The stray 1e-6 would map to about 3e-6 outside 0..1. It has to be tolerated and clamped, and
    // the coordinates are rewritten in place.
    EXPECT_TRUE(mapIntoBox(quad, mapping));
    for (const Vertex& v : quad) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
    }
    std::vector<Vertex> whole{at(0, 0, 0, 1), at(1, 0, 1, 1), at(1, 1, 1, 0), at(0, 1, 0, 0)};
    // This quad samples well outside the box, so moving coordinates is not enough and its
    // triangles have to be cut.
    EXPECT_FALSE(mapIntoBox(whole, mapping));
}

// Takes each three vertices as a triangle and adds up half the cross product of two sides. The
// absolute value makes the winding irrelevant, and triangles that overlap count twice.
double areaOf(const std::vector<Vertex>& triangles) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(BoxMappingTest, TrianglesAreCutToTheBox) {
    const BoxMapping mapping = BoxMapping::of({64, 32, 64, 64}, 200, 100);
    const std::vector<std::uint16_t> quadIndices{0, 1, 2, 0, 2, 3};
    std::vector<Vertex> out;

    // The whole picture drawn 400 x 300 (y up, v down): the box covers
    // x 128..256 and, from the bottom, y 12..204.
    const Color4B red{255, 0, 0, 255};
    const std::vector<Vertex> whole{at(0, 0, 0, 1, red), at(400, 0, 1, 1, red), at(400, 300, 1, 0, red),
                                    at(0, 300, 0, 0, red)};
    cutToBox(whole, quadIndices, mapping, out);
    // A smaller sum would mean a hole in the cut quad, a larger one an overlap or a part left
    // uncut.
    EXPECT_NEAR(areaOf(out), 128.0 * 192.0, 0.5);
    for (const Vertex& v : out) {
        EXPECT_GE(v.position.x, 128 - 1e-3);
        EXPECT_LE(v.position.x, 256 + 1e-3);
        EXPECT_GE(v.position.y, 12 - 1e-3);
        EXPECT_LE(v.position.y, 204 + 1e-3);
        // Where a point lands still matches what it samples.
        EXPECT_NEAR(v.uv.x, (v.position.x - 128) / 128, 1e-4);
        // y runs up and v down, so the box's top at 204 samples v 0 and its bottom at 12 samples v
        // 1.
        EXPECT_NEAR(v.uv.y, (204 - v.position.y) / 192, 1e-4);
        EXPECT_EQ(v.color, red);
    }

    // Tilted by 30 degrees about the picture's middle: the cut keeps the
    // box's area, turned with it.
    std::vector<Vertex> tilted = whole;
    const float turn = 30 * 3.14159265f / 180;
    // Only positions turn; the texture coordinates stay. The cut must therefore follow the
    // coordinates, as the box is no longer upright on screen.
    for (Vertex& v : tilted) {
        const Vec2 p{v.position.x - 200, v.position.y - 150};
        v.position = {200 + p.x * std::cos(turn) - p.y * std::sin(turn),
                      150 + p.x * std::sin(turn) + p.y * std::cos(turn)};
    }
    // The output vector still holds the last result and has to be replaced: appending would double
    // the area.
    cutToBox(tilted, quadIndices, mapping, out);
    EXPECT_NEAR(areaOf(out), 128.0 * 192.0, 0.5);

    // A colour that changes along the quad is interpolated at the cut.
    const std::vector<Vertex> fading{at(0, 0, 0, 1, {0, 0, 0, 0}), at(400, 0, 1, 1, {200, 0, 0, 200}),
                                     at(400, 300, 1, 0, {200, 0, 0, 200}), at(0, 300, 0, 0, {0, 0, 0, 0})};
    cutToBox(fading, quadIndices, mapping, out);
    // Alpha rises from 0 to 200 over 400 units, so the cuts at x 128 and 256 get 64 and 128. The
    // tolerance of 1 allows for rounding to whole bytes.
    for (const Vertex& v : out) EXPECT_NEAR(v.color.a, 200 * v.position.x / 400, 1);

    // Outside the box altogether: nothing is left.
    const std::vector<Vertex> corner{at(0, 0, 0, 0.3f), at(10, 0, 0.3f, 0.3f), at(10, 10, 0.3f, 0)};
    // The coordinates reach 0.3 at most, which is texel 60 across and 30 down, short of the box's
    // corner at (64, 32).
    cutToBox(corner, std::vector<std::uint16_t>{0, 1, 2}, mapping, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine
