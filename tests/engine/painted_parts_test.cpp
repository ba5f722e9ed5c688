// Drawing only what paints: a picture's painted cells, nothing under an
// opaque picture that fills the frame, and no part of a picture that an
// opaque picture drawn above it hides.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/draw_context.h"
#include "engine/recording_renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "picture_files.h"

namespace engine {
namespace {

// Checks the map of cells computed from a texture's pixels, then the quads drawn from it. The
// coverage tests deliver made-up pixels to a Texture and compare the painted cells, the opaque
// flag and the opaque box. The drawing tests hang sprites under a root node, visit it through a
// DrawContext and read back the calls held by a RecordingRenderer. Texel rows count downwards from
// the top while frame positions count upwards, so row 0 of a picture has the highest y. A picture
// hides others only once its pixels have been taken, so the tests of hiding pass their textures
// through onGpu.
constexpr int kCell = Coverage::kCell;

using testing::pixels;

// A texture whose only painted texels are those listed.
TexturePtr pictureWith(int w, int h, std::vector<std::pair<int, int>> painted, std::string name = "spots") {
    // The painted texels have alpha 200, so a picture made here is never opaque, even with every
    // texel listed.
    auto texture = std::make_shared<Texture>(std::move(name), w, h);
    texture->deliverPixels(pixels(w, h, [&](int x, int y) {
        for (auto [px, py] : painted)
            if (px == x && py == y) return Color4B{200, 0, 0, 200};
        return Color4B{0, 0, 0, 0};
    }));
    return texture;
}

TexturePtr solidPicture(int w, int h, Color4B c, std::string name) {
    auto texture = std::make_shared<Texture>(std::move(name), w, h);
    texture->deliverPixels(pixels(w, h, [c](int, int) { return c; }));
    return texture;
}

// Lists the cells row by row, left to right. Expected lists must use the same order, because the
// vectors are compared element by element.
std::vector<std::pair<int, int>> paintedCells(const Coverage& c) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < c.rows; ++row)
        for (int column = 0; column < c.columns; ++column)
            if (c.paints(column, row)) cells.emplace_back(column, row);
    return cells;
}

TEST(CoverageTest, ACellPaintsWhenATexelInItOrBesideItPaints) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        std::pair<int, int> texel;
        Cells cells;
    };
    // Cells are 32 texels wide, so texel 31 is the last of cell 0 and texel 32 the first of cell
    // 1; either one marks both. Texel (32, 32) touches texels of three other cells and marks four.
    // Texel (0, 95) has no neighbour to its left or below, so only cell (0, 2) paints.
    const Case cases[] = {
        {"inside a cell", {40, 40}, {{1, 1}}},
        {"on a cell's right edge", {31, 40}, {{0, 1}, {1, 1}}},
        {"on a cell's left edge", {32, 40}, {{0, 1}, {1, 1}}},
        {"at a corner of four cells", {32, 32}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"on the picture's edge", {0, 95}, {{0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto texture = pictureWith(3 * kCell, 3 * kCell, {c.texel});
        const auto coverage = texture->coverage();
        // Ends the test before the dereferences below if the texture has no coverage.
        ASSERT_TRUE(coverage);
        EXPECT_EQ(paintedCells(*coverage), c.cells);
        EXPECT_EQ(coverage->paintedCells, int(c.cells.size()));
        EXPECT_FALSE(coverage->opaque);
    }
}

TEST(CoverageTest, OpaqueOnlyWhenEveryTexelIsAndAClearPictureKeepsNoPixels) {
    EXPECT_TRUE(solidPicture(70, 40, {9, 9, 9, 255}, "wall")->coverage()->opaque);
    // One step below full alpha is enough to lose the opaque flag.
    EXPECT_FALSE(solidPicture(70, 40, {9, 9, 9, 254}, "glass")->coverage()->opaque);
    const auto clear = pictureWith(70, 40, {});
    EXPECT_EQ(clear->coverage()->paintedCells, 0);
    EXPECT_FALSE(clear->pixelsPending()) << "nothing to upload";
    // Coverage comes from delivered pixels, so a texture that has a size but no pixels yet has
    // none.
    EXPECT_FALSE(std::make_shared<Texture>("undecoded", 70, 40)->coverage());
}

TEST(CoverageTest, TheOpaqueBoxIsTheLargestBoxOfWhollyOpaqueCells) {
    using Box = Coverage::Box;
    struct Case {
        const char* what;
        int w, h;
        std::function<Color4B(int, int)> paint;
        Box box;
    };
    const Color4B solid{9, 9, 9, 255}, glass{4, 4, 4, 128}, clear{0, 0, 0, 0};
    // Boxes are x, y, width and height in texels, not cells. At 100 x 70 the last column is 4
    // texels wide and the last row 6 high, and the box stops at the picture. In the third case the
    // opaque texels run from x = 32 to 126; texel 127 is clear, so column 3 fails and columns 1
    // and 2 remain. In the last case the top row, bottom row, left column and right column each
    // hold three opaque cells, and the tie goes to the top row.
    const Case cases[] = {
        {"opaque all over, the last cells cut short",
         100,
         70,
         [&](int, int) { return solid; },
         {0, 0, 100, 70}},
        {"see-through all over", 96, 96, [&](int, int) { return glass; }, {}},
        {"a block of 2 x 2 cells, one texel short of a third column",
         5 * kCell,
         4 * kCell,
         [&](int x, int y) {
             return x >= kCell && x < 4 * kCell - 1 && y >= kCell && y < 3 * kCell ? solid : clear;
         },
         {kCell, kCell, 2 * kCell, 2 * kCell}},
        {"one see-through texel in the middle of 3 x 3 cells: of four equal boxes, the top row",
         3 * kCell,
         3 * kCell,
         [&](int x, int y) { return x == kCell + 4 && y == kCell + 4 ? glass : solid; },
         {0, 0, 3 * kCell, kCell}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = std::make_shared<Texture>("box", c.w, c.h);
        texture->deliverPixels(pixels(c.w, c.h, c.paint));
        EXPECT_EQ(texture->coverage()->opaqueBox, c.box);
    }
}

class PaintedDrawingTest : public ::testing::Test {
protected:
    // Draws one whole frame and returns the renderer's own list of calls. The next draw replaces
    // its contents, so the tests keep the reference in a short block and copy what they compare
    // across frames.
    const std::vector<RecordingRenderer::Call>& draw() {
        renderer.beginFrame({});
        context.visit(root);
        renderer.endFrame();
        return renderer.calls();
    }
    // The root takes ownership of the sprite, so the returned reference holds as long as the
    // sprite stays in the tree. Sprites are drawn in the order they are added unless their z order
    // is changed.
    Sprite& add(TexturePtr texture, Vec2 at) {
        auto sprite = Sprite::create();
        sprite->setTexture(std::move(texture));
        Sprite& s = root.addChild(std::move(sprite));
        s.setPosition(at);
        return s;
    }

    // The texture as the renderer leaves it once its pixels are uploaded.
    static TexturePtr onGpu(TexturePtr t) {
        t->backendHandle = std::make_shared<int>(0);  // stands for the GPU copy
        std::vector<std::uint8_t> taken;
        t->takePixels(taken);
        return t;
    }

    Node root;
    RecordingRenderer renderer;
    // Built from the renderer, so it must be declared after it.
    DrawContext context{renderer};
};

TEST_F(PaintedDrawingTest, OnlyThePaintedCellsAreDrawnWherePlacementAndFlipPutThem) {
    // A 4 x 2 cell picture painting in its top-left cell only.
    Sprite& s = add(pictureWith(4 * kCell, 2 * kCell, {{5, 5}}), {300, 200});
    s.setScale(2);
    // The picture is 128 x 64 texels, drawn at 256 x 128, which puts left at 172 and bottom at
    // 136. Its top-left cell becomes a 64 x 64 quad from (172, 200) to (236, 264).
    const float left = 300 - 4 * kCell, bottom = 200 - 2 * kCell;  // the box, scaled about its centre
    {
        const auto& calls = draw();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].bounds(), (Rect{{left, bottom + 2 * kCell}, {2 * kCell, 2 * kCell}}));
        // Vertices run from the bottom left through the bottom right to the top right. One cell is
        // a quarter of the picture's width and half its height, and v grows downwards, so the
        // bottom of the top row is at v = 0.5.
        EXPECT_EQ(calls[0].vertices[0].uv, (Vec2{0, 0.5f})) << "bottom-left of the cell";
        EXPECT_EQ(calls[0].vertices[2].uv, (Vec2{0.25f, 0})) << "top-right of the cell";
    }
    s.setFlippedX(true);
    {
        const auto& calls = draw();
        ASSERT_EQ(calls.size(), 1u);
        // The flip moves the cell to the right end of the box, x from 364 to 428, and swaps its u,
        // so the quad's left edge now reads 0.25.
        EXPECT_EQ(calls[0].bounds(), (Rect{{left + 6 * kCell, bottom + 2 * kCell}, {2 * kCell, 2 * kCell}}));
        EXPECT_EQ(calls[0].vertices[0].uv, (Vec2{0.25f, 0.5f}));
    }
}

// The quads are kept from frame to frame: a new opacity only recolours
// them, a new size places them anew.
TEST_F(PaintedDrawingTest, KeptQuadsTakeANewOpacityAndANewSize) {
    Sprite& s = add(pictureWith(4 * kCell, 2 * kCell, {{5, 5}}), {300, 200});
    // Copied by value, because the next draw overwrites the list it comes from.
    const Rect first = draw().at(0).bounds();
    s.setOpacity(51);
    {
        const auto& calls = draw();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].bounds(), first);
        // Opacity scales the colour channels along with alpha, so 51 appears in all four.
        for (const Vertex& v : calls[0].vertices) EXPECT_EQ(v.color, (Color4B{51, 51, 51, 51}));
    }
    s.setContentSize({8 * kCell, 4 * kCell});
    {
        const auto& calls = draw();
        ASSERT_EQ(calls.size(), 1u);
        // The new size stretches the 4 x 2 cell picture to twice its width and height, so its one
        // painted cell covers 64 x 64. The opacity set earlier must survive the new placement.
        EXPECT_EQ(calls[0].bounds().size, (Size{2 * kCell, 2 * kCell}));
        EXPECT_EQ(calls[0].vertices[0].color, (Color4B{51, 51, 51, 51}));
    }
}

TEST_F(PaintedDrawingTest, RowsOfTheSameSpanAreOneQuadAndAPartCellEndsAtThePicture) {
    // Painted: the left two cells of rows 0 and 1, and a texel in the last,
    // narrower cell of row 2 (the picture is 2.5 cells wide).
    const int w = kCell * 5 / 2, h = 3 * kCell;
    add(pictureWith(w, h,
                    {{5, 5}, {kCell + 5, 5}, {5, kCell + 5}, {kCell + 5, kCell + 5}, {w - 3, 2 * kCell + 5}}),
        {float(w) / 2, float(h) / 2});
    auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].vertices.size(), 8u) << "two quads";
    EXPECT_EQ(calls[0].indices.size(), 12u);
    // Rows 0 and 1 paint the same two columns and merge into one quad from (0, 32) to (64, 96).
    EXPECT_TRUE(near(calls[0].vertices[2].position, {2.0f * kCell, float(h)})) << "rows 0 and 1, top right";
    EXPECT_TRUE(near(calls[0].vertices[0].position, {0, float(kCell)}));
    // Vertex 5 is the bottom right of the second quad, which spans x from 64 to 80 rather than to
    // 96.
    EXPECT_TRUE(near(calls[0].vertices[5].position, {float(w), 0})) << "clipped to the picture's edge";
    EXPECT_EQ(calls[0].vertices[5].uv, (Vec2{1, 1}));
}

TEST_F(PaintedDrawingTest, AFullyPaintedPictureIsOneQuadAndAClearOneNothing) {
    // Alpha 128 paints every cell without being opaque, so the cells join into one quad; the clear
    // picture makes no call at all.
    add(solidPicture(3 * kCell, kCell, {1, 2, 3, 128}, "glass"), {200, 200});
    add(pictureWith(3 * kCell, kCell, {}, "clear"), {200, 200});
    const auto& calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].textureName, "glass");
    EXPECT_EQ(calls[0].vertices.size(), 4u);
}

TEST_F(PaintedDrawingTest, WhatLiesUnderAnOpaquePictureOverTheWholeFrameIsNotDrawn) {
    // The picture above is opaque and lies exactly over this one, yet the lists expected below
    // keep this one whenever the wall stops hiding it. A 64 x 64 picture therefore hides nothing
    // here.
    add(onGpu(solidPicture(64, 64, {0, 0, 255, 255}, "below")), {100, 100});
    Sprite& wall = add(onGpu(solidPicture(1024, 768, {200, 0, 0, 255}, "wall")), {512, 384});
    add(onGpu(solidPicture(64, 64, {0, 255, 0, 255}, "above")), {100, 100});
    draw();
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"wall", "above"}));

    const std::vector<std::string> everything{"below", "wall", "above"};
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each change alone must bring the lowest picture back. Moved to x = 700, the wall starts at
    // 188, while the lowest picture spans 68 to 132 and is left uncovered. Turned by 90 degrees,
    // the wall spans only 128 to 896 across the frame.
    const Case cases[] = {
        {"faded", [&] { wall.setOpacity(254); }, [&] { wall.setOpacity(255); }},
        {"moved off one edge, away from what lies under it", [&] { wall.setPosition(700, 384); },
         [&] { wall.setPosition(512, 384); }},
        {"turned", [&] { wall.setRotation(90); }, [&] { wall.setRotation(0); }},
        {"added light", [&] { wall.setBlendMode(BlendMode::Additive); },
         [&] { wall.setBlendMode(BlendMode::Normal); }},
        {"not on the GPU",
         [&] {
             // The same opaque pixels are delivered again, so only their waiting for upload
             // differs from the state in which the wall hides what is below.
             wall.texture()->deliverPixels(pixels(1024, 768, [](int, int) {
                 return Color4B{200, 0, 0, 255};
             }));
         },
         [&] { onGpu(wall.texture()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        draw();
        EXPECT_EQ(renderer.drawnNames(), everything);
        // Restores the wall so that the next case tests one change only.
        c.undo();
    }
    wall.setScale(1.5f);
    draw();
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"wall", "above"})) << "larger still covers";
}

// A panel drawn above a frame-sized picture: the picture below is drawn
// around the panel's opaque middle and nowhere under it, its uv following
// the cut; what is drawn above the panel is not cut.
TEST_F(PaintedDrawingTest, APictureIsCutAroundTheOpaqueMiddleOfAPanelAbove) {
    // A 320 x 256 panel with a see-through rim one cell wide: its opaque
    // middle is 256 x 192 texels, drawn 2 x larger with a texel's inset.
    const int pw = 10 * kCell, ph = 8 * kCell;
    auto panelPicture = onGpu(std::make_shared<Texture>("panel", pw, ph));
    panelPicture->deliverPixels(pixels(pw, ph, [&](int x, int y) {
        const bool rim = x < kCell || y < kCell || x >= pw - kCell || y >= ph - kCell;
        return rim ? Color4B{0, 0, 0, 100} : Color4B{50, 60, 70, 255};
    }));
    // Must follow the delivery above: with pixels still waiting, the panel would not cut what lies
    // below it.
    onGpu(panelPicture);
    Sprite& back = add(onGpu(solidPicture(1024, 768, {30, 40, 50, 128}, "veil")), {512, 384});
    Sprite& panel = add(panelPicture, {512, 384});
    panel.setScale(2);
    add(onGpu(solidPicture(64, 64, {0, 255, 0, 255}, "above")), {512, 384});
    // At twice its size the opaque middle covers x from 256 to 768 and y from 192 to 576. An inset
    // of one texel, 2 units at this scale, leaves 258 to 766 and 194 to 574, a hole of 508 x 380.
    const Rect hole{{512 - 256 + 2, 384 - 192 + 2}, {512 - 4, 384 - 4}};

    // Adds up the triangles as drawn, ignoring their winding. A gap between the pieces lowers the
    // sum and an overlap raises it.
    auto area = [](const RecordingRenderer::Call& call) {
        double sum = 0;
        for (std::size_t i = 0; i + 2 < call.indices.size(); i += 3) {
            const Vec2 a = call.vertices[call.indices[i]].position,
                       b = call.vertices[call.indices[i + 1]].position,
                       c = call.vertices[call.indices[i + 2]].position;
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum;
    };
    {
        const auto& calls = draw();
        ASSERT_EQ(calls.size(), 3u);
        const auto& veil = calls[0];
        ASSERT_EQ(veil.textureName, "veil");
        // Expects 786432 - 193040 = 593392. The vertex test below can't replace this, since a quad
        // spanning the hole has no corner inside it.
        EXPECT_NEAR(area(veil), 1024.0 * 768 - hole.size.width * hole.size.height, 1);
        for (const Vertex& v : veil.vertices) {
            // Corners may lie on the hole's border, hence the small margin.
            EXPECT_FALSE(v.position.x > hole.minX() + 1e-3f && v.position.x < hole.maxX() - 1e-3f &&
                         v.position.y > hole.minY() + 1e-3f && v.position.y < hole.maxY() - 1e-3f);
            // The frame-sized picture maps the frame onto uv 0..1, v from the top.
            EXPECT_NEAR(v.uv.x, v.position.x / 1024, 1e-5);
            EXPECT_NEAR(v.uv.y, 1 - v.position.y / 768, 1e-5);
            // The veil's half transparency is in its texels, so the vertex colour stays full.
            EXPECT_EQ(v.color, (Color4B{255, 255, 255, 255}));
        }
        EXPECT_EQ(calls[2].vertices.size(), 4u) << "above the panel: whole";
    }
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each change must leave the veil as one quad. At a scale of 0.25 the panel's opaque middle is
    // only 64 x 48.
    const Case cases[] = {
        {"faded", [&] { panel.setOpacity(254); }, [&] { panel.setOpacity(255); }},
        {"turned", [&] { panel.setRotation(30); }, [&] { panel.setRotation(0); }},
        {"tilted", [&] { panel.setRotation3D(20, 0); }, [&] { panel.setRotation3D(0, 0); }},
        {"added light", [&] { panel.setBlendMode(BlendMode::Additive); },
         [&] { panel.setBlendMode(BlendMode::Normal); }},
        {"hidden", [&] { panel.setVisible(false); }, [&] { panel.setVisible(true); }},
        {"drawn below", [&] { panel.setLocalZOrder(-1); }, [&] { panel.setLocalZOrder(0); }},
        {"shrunk below the smallest box worth cutting", [&] { panel.setScale(0.25f); },
         [&] { panel.setScale(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const auto& calls = draw();
        // Looked up by name, because hiding the panel or drawing it first changes the number or
        // order of the calls.
        const auto veil =
            std::find_if(calls.begin(), calls.end(), [](auto& call) { return call.textureName == "veil"; });
        ASSERT_NE(veil, calls.end());
        EXPECT_EQ(veil->vertices.size(), 4u) << "whole";
        c.undo();
    }
    // The flip must leave the hole where the panel is and mirror only u: the hole's left edge at x
    // = 258 now reads about 0.748 instead of 0.252.
    back.setFlippedX(true);
    {
        const auto& calls = draw();
        EXPECT_NEAR(area(calls[0]), 1024.0 * 768 - hole.size.width * hole.size.height, 1);
        for (const Vertex& v : calls[0].vertices)
            EXPECT_NEAR(v.uv.x, 1 - v.position.x / 1024, 1e-5) << "mirrored";
    }
}

}  // namespace
}  // namespace engine
