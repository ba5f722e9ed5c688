// Real pixels: the scene drawn by SDL's GLES 2 renderer without a display,
// and read back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/screenshot.h"
#include "engine/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine/window.h"
#include "picture_files.h"

namespace engine {
namespace {

// A frame read back: RGBA rows from the top.
struct Frame {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    Color4B at(int x, int y) const {  // from the top left
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(true);
    }
    void TearDown() override { TextureCache::shared().clear(); }

    std::unique_ptr<Window> open(int w, int h) {
        std::string error;
        WindowOptions options;
        options.title = "test";
        options.width = w;
        options.height = h;
        options.offscreen = true;
        auto window = Window::open(options, error);
        EXPECT_TRUE(window) << error;
        return window;
    }

    Frame render(Window& window, Node& root, Color4B clear = {0, 0, 0, 255}) {
        TextureCache::shared().waitForDecoding();
        auto& renderer = static_cast<SdlRenderer&>(window.renderer());
        renderer.setKeepFrames(true);
        DrawContext context(renderer);
        renderer.beginFrame(clear);
        context.visit(root);
        renderer.endFrame();
        Frame frame;
        EXPECT_TRUE(renderer.readPixels(frame.rgba, frame.width, frame.height));
        return frame;
    }

    // A picture of this colour but for its top-left texel, one step redder:
    // not one colour, so its GPU copy holds every texel.
    void nearlySolid(const std::string& name, int w, int h, Color4B c) {
        pictures.png(name, w, h, [c](int x, int y) {
            return x == 0 && y == 0 ? Color4B{std::uint8_t(c.r ^ 1), c.g, c.b, c.a} : c;
        });
    }

    testing::PictureFolder pictures;
};

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") want ("
               << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

// Of two frames of one size: how many pixels differ by more than one level
// of a channel, and how many of the first are not the background.
std::pair<int, int> compareFrames(const Frame& a, const Frame& b, Color4B background) {
    int differing = 0, painted = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!near(a.at(x, y), b.at(x, y), 1)) ++differing;
            if (!near(a.at(x, y), background, 0)) ++painted;
        }
    return {differing, painted};
}

TEST_F(OffscreenRenderTest, ASpriteLandsWhereExactFitPutsItAtAnyWindowSize) {
    pictures.solid("red.png", 64, 64, {255, 0, 0, 255});
    const Color4B red{255, 0, 0, 255}, black{0, 0, 0, 255};
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1600, 600}, std::pair{640, 960}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        auto window = open(w, h);
        ASSERT_TRUE(window);
        Node root;
        root.addChild(Sprite::create("red.png")).setPosition(200, 300);  // covers x 168..232, y 268..332
        const Frame frame = render(*window, root);
        ASSERT_EQ(frame.width, w);
        ASSERT_EQ(frame.height, h);
        const float sx = w / 1024.0f, sy = h / 768.0f;
        auto pixel = [&](float x, float y) { return frame.at(int(x * sx), int(h - y * sy)); };
        EXPECT_TRUE(near(pixel(200, 300), red));
        EXPECT_TRUE(near(pixel(170, 270), red)) << "bottom-left corner";
        EXPECT_TRUE(near(pixel(230, 330), red)) << "top-right corner";
        EXPECT_TRUE(near(pixel(165, 300), black));
        EXPECT_TRUE(near(pixel(235, 300), black));
        EXPECT_TRUE(near(pixel(200, 265), black)) << "y counts up from the bottom";
        EXPECT_TRUE(near(pixel(200, 335), black));
    }
}

TEST_F(OffscreenRenderTest, AnUploadedTextureKeepsDrawingFrameAfterFrame) {
    pictures.solid("green.png", 64, 64, {0, 255, 0, 255});
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    Node root;
    root.addChild(Sprite::create("green.png")).setPosition(300, 300);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(near(render(*window, root).at(300, 768 - 300), {0, 255, 0, 255}));
    }
}

// Resident memory of this process, in MiB.
double residentMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// An offscreen swap waits for nothing; unless each frame is finished before
// the next, the driver queues frames faster than it draws them and memory
// grows by a fraction of a MiB a frame.
TEST_F(OffscreenRenderTest, DrawingFrameAfterFrameKeepsMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory on purpose";
#endif
    pictures.solid("wall.png", 1024, 768, {200, 120, 40, 255});
    pictures.solid("dot.png", 32, 32, {255, 255, 255, 200});
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    Node root;
    root.addChild(Sprite::create("wall.png")).setPosition(512, 384);
    for (int i = 0; i < 200; ++i)
        root.addChild(Sprite::create("dot.png")).setPosition(float(20 + i * 5), float(40 + (i % 20) * 35));
    TextureCache::shared().waitForDecoding();
    Renderer& renderer = window->renderer();
    auto frame = [&] {
        DrawContext context(renderer);
        renderer.beginFrame({0, 0, 0, 255});
        context.visit(root);
        renderer.endFrame();
    };
    for (int i = 0; i < 30; ++i) frame();
    const double before = residentMib();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_LT(residentMib() - before, 16.0);
}

// A picture is drawn only where it paints; with linear filtering, scaled and
// mirrored, the frame must not change by a pixel for it.
TEST_F(OffscreenRenderTest, DrawingOnlyThePaintedCellsChangesNoPixel) {
    auto blobs = [](int x, int y) -> Color4B {
        for (auto [cx, cy, r] : {std::tuple{40, 35, 14}, std::tuple{170, 120, 9}}) {
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r)
                return {std::uint8_t(x * 3), std::uint8_t(y * 2), 200, std::uint8_t(120 + dx * 4)};
        }
        // Bars that end, and begin, on the edges of cells.
        if ((x >= 100 && x <= 127 && y >= 10 && y <= 31) || (x >= 64 && x <= 80 && y >= 96 && y <= 110))
            return {255, 255, 0, 255};
        return {0, 0, 0, 0};
    };
    pictures.png("blobs.png", 200, 150, blobs);
    // The same picture with a nearly clear texel in every cell, so that it
    // is drawn whole.
    pictures.png("blobs whole.png", 200, 150, [&](int x, int y) {
        if (x % Coverage::kCell == 16 && y % Coverage::kCell == 16 && blobs(x, y).a == 0)
            return Color4B{0, 0, 0, 1};
        return blobs(x, y);
    });
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    std::vector<Frame> frames;
    for (const char* file : {"blobs.png", "blobs whole.png"}) {
        Node root;
        Sprite& sprite = root.addChild(Sprite::create(file));
        sprite.setPosition(401.3f, 297.8f);
        sprite.setScale(1.7f, 1.3f);
        sprite.setFlippedX(true);
        frames.push_back(render(*window, root, {100, 100, 100, 255}));
    }
    ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
    const auto [differing, painted] = compareFrames(frames[0], frames[1], {100, 100, 100, 255});
    EXPECT_EQ(differing, 0);
    EXPECT_GT(painted, 500) << "the blobs are drawn";
}

// The GPU keeps only a picture's painted box. Drawn whole (tilted, so
// that no painted cells are picked out), through triangles reaching past
// the box, and faded, it must look as the same picture kept whole.
TEST_F(OffscreenRenderTest, KeepingOnlyThePaintedBoxOnTheGpuChangesNoPixel) {
    auto ring = [](int x, int y) -> Color4B {
        const int dx = x - 150, dy = y - 90, d = dx * dx + dy * dy;
        if (d >= 30 * 30 && d <= 42 * 42)
            return {std::uint8_t(x), 90, std::uint8_t(y * 2), std::uint8_t(60 + x / 2)};
        return {0, 0, 0, 0};
    };
    pictures.png("ring.png", 300, 200, ring);
    // The same with a nearly clear texel in each corner: its box is the
    // whole picture.
    pictures.png("ring whole.png", 300, 200, [&](int x, int y) {
        if ((x == 0 || x == 299) && (y == 0 || y == 199)) return Color4B{0, 0, 0, 1};
        return ring(x, y);
    });
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    std::vector<Frame> frames;
    for (const char* file : {"ring.png", "ring whole.png"}) {
        Node root;
        Sprite& tilted = root.addChild(Sprite::create(file));
        tilted.setPosition(300, 400);
        tilted.setRotation(33);
        tilted.setScale(1.4f, 0.9f);
        Sprite& faded = root.addChild(Sprite::create(file));
        faded.setPosition(700, 300);
        faded.setRotation(-12);
        faded.setOpacity(140);
        faded.setBlendMode(BlendMode::Additive);
        frames.push_back(render(*window, root, {100, 100, 100, 255}));
    }
    const TexturePtr cropped = TextureCache::shared().texture("ring.png");
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->gpuBox(), (TexelBox{96, 32, 128, 128}));
    EXPECT_EQ(TextureCache::shared().texture("ring whole.png")->gpuBox(), (TexelBox{0, 0, 300, 200}));
    const auto [differing, painted] = compareFrames(frames[0], frames[1], {100, 100, 100, 255});
    EXPECT_EQ(differing, 0);
    EXPECT_GT(painted, 5000) << "the rings are drawn";
}

// What an opaque panel hides is not drawn (a veil and a picture under it
// are drawn around its opaque middle), and no pixel shows it: every pixel
// is what the three layers give, also along the panel's see-through rim.
TEST_F(OffscreenRenderTest, WhatAnOpaquePanelHidesIsLeftOutWithoutAPixelChanging) {
    auto ground = [](int x, int y) { return Color4B{std::uint8_t(x / 4), std::uint8_t(y / 3), 128, 255}; };
    pictures.png("ground.png", 1024, 768, ground);
    pictures.solid("veil.png", 1024, 768, {0, 0, 0, 128});
    const int rim = Coverage::kCell;
    pictures.png("panel.png", 320, 256, [&](int x, int y) {
        const bool onRim = x < rim || y < rim || x >= 320 - rim || y >= 256 - rim;
        return onRim ? Color4B{255, 0, 0, 100} : Color4B{0, 0, 255, 255};
    });
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    Node root;
    for (const char* file : {"ground.png", "veil.png", "panel.png"})
        root.addChild(Sprite::create(file)).setPosition(512, 384);
    // Uploading the pictures takes two frames (a frame's upload budget); the
    // next one knows them all on the GPU.
    for (int i = 0; i < 2; ++i) render(*window, root);
    const Frame frame = render(*window, root);
    auto& renderer = static_cast<SdlRenderer&>(window->renderer());
    EXPECT_LT(renderer.lastFrame().coveredPixels, 2.0 * 1024 * 768) << "the hidden parts are left out";
    EXPECT_EQ(renderer.lastFrame().refusedDraws, 0);

    int wrong = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const Color4B g = ground(x, y);
            auto veiled = [](int c) { return c * 127 / 255; };
            Color4B want{std::uint8_t(veiled(g.r)), std::uint8_t(veiled(g.g)), std::uint8_t(veiled(g.b)),
                         255};
            const int px = x - 352, py = y - 256;  // in the panel, from its top left
            if (px >= 0 && px < 320 && py >= 0 && py < 256) {
                const bool onRim = px < rim || py < rim || px >= 320 - rim || py >= 256 - rim;
                if (!onRim)
                    want = {0, 0, 255, 255};
                else
                    want = {std::uint8_t(100 + want.r * 155 / 255), std::uint8_t(want.g * 155 / 255),
                            std::uint8_t(want.b * 155 / 255), 255};
            }
            if (!near(frame.at(x, y), want, 3) && ++wrong <= 5)
                ADD_FAILURE() << "at (" << x << ", " << y << "): " << near(frame.at(x, y), want, 3).message();
        }
    EXPECT_EQ(wrong, 0);
}

// A frame's upload budget holds two full-frame pictures. A scene that has
// just entered shows all it can at once; once it has been shown complete,
// pictures that appear later go up two a frame again.
TEST_F(OffscreenRenderTest, ANewSceneUploadsEveryPictureItHasInItsFirstFrames) {
    for (const char* file : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"})
        nearlySolid(file, 1024, 768, {40, 80, 120, 128});  // none hides another
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    auto& renderer = static_cast<SdlRenderer&>(window->renderer());
    SceneManager& scenes = SceneManager::instance();
    auto scene = Scene::create();
    Scene& root = *scene;
    for (const char* file : {"a.png", "b.png", "c.png"})
        root.addChild(Sprite::create(file)).setPosition(512, 384);
    scenes.replaceScene(std::move(scene));
    scenes.stepFrame();
    render(*window, root);
    EXPECT_EQ(renderer.lastFrame().uploads, 3);
    EXPECT_EQ(renderer.lastFrame().missingPictures, 0);

    for (const char* file : {"d.png", "e.png", "f.png"})
        root.addChild(Sprite::create(file)).setPosition(512, 384);
    render(*window, root);
    EXPECT_EQ(renderer.lastFrame().uploads, 2);
    EXPECT_EQ(renderer.lastFrame().missingPictures, 1);
    render(*window, root);
    EXPECT_EQ(renderer.lastFrame().missingPictures, 0);
    scenes.end();
}

// A popup kept shrunk to nothing until it grows in shows no pixel: a new
// scene's first frame is complete without its pictures and sends up none of
// them, ready or not. The next frame sends up what is ready; once the popup
// has grown, the rest go up and everything draws.
TEST_F(OffscreenRenderTest, APictureShrunkToNothingNeitherHoldsBackNorUploadsAFrame) {
    nearlySolid("room.png", 1024, 768, {40, 80, 120, 255});
    nearlySolid("panel.png", 512, 384, {200, 100, 50, 255});
    nearlySolid("badge.png", 64, 64, {20, 200, 20, 255});
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    auto& renderer = static_cast<SdlRenderer&>(window->renderer());
    SceneManager& scenes = SceneManager::instance();
    auto scene = Scene::create();
    Scene& root = *scene;
    root.addChild(Sprite::create("room.png")).setPosition(512, 384);
    auto& popup = root.addChild(Layer::create());
    popup.setScale(0);
    popup.addChild(Sprite::create("panel.png")).setPosition(512, 384);
    TextureCache::shared().waitForDecoding();
    // The badge has no pixels yet, as a picture still queued behind the
    // scene's others.
    TextureCache::shared().setDecoding(false);
    popup.addChild(Sprite::create("badge.png")).setPosition(512, 384);
    scenes.replaceScene(std::move(scene));
    scenes.stepFrame();
    render(*window, root);
    EXPECT_EQ(renderer.lastFrame().missingPictures, 0);
    EXPECT_EQ(renderer.lastFrame().uploads, 1);
    EXPECT_EQ(renderer.lastFrame().uploadedTexels, 1024 * 768);
    // Shown complete: what is ready goes up before the popup grows, and what
    // is not is no hole.
    render(*window, root);
    EXPECT_EQ(renderer.lastFrame().uploads, 1);
    EXPECT_EQ(renderer.lastFrame().missingPictures, 0);

    TextureCache::shared().setDecoding(true);
    TextureCache::shared().reload(*TextureCache::shared().texture("badge.png"));
    popup.setScale(1);
    const Frame grown = render(*window, root);
    EXPECT_EQ(renderer.lastFrame().uploads, 1);
    EXPECT_EQ(renderer.lastFrame().missingPictures, 0);
    EXPECT_TRUE(near(grown.at(300, 300), {200, 100, 50, 255}));
    EXPECT_TRUE(near(grown.at(512, 384), {20, 200, 20, 255}));
    scenes.end();
}

// A finished part of a scene stays on a hidden node. Its picture's GPU copy
// goes once no frame has wanted it for the idle time. Should the part show
// again, the picture is decoded on the decoder's thread, never the frame's,
// and no frame is shown without it: until it is in, the last frame shown
// stays up.
TEST_F(OffscreenRenderTest, AGpuCopyLongIdleIsLetGoAndComesBackOffTheFrameThreadWithoutAHole) {
    nearlySolid("room.png", 1024, 768, {40, 80, 120, 255});
    nearlySolid("panel.png", 512, 384, {200, 100, 50, 255});
    nearlySolid("shelf.png", 256, 256, {20, 200, 20, 255});
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    auto& renderer = static_cast<SdlRenderer&>(window->renderer());
    SceneManager& scenes = SceneManager::instance();
    auto scene = Scene::create();
    Scene& root = *scene;
    root.addChild(Sprite::create("room.png")).setPosition(512, 384);
    root.addChild(Sprite::create("shelf.png")).setPosition(128, 128);
    Sprite& panel = root.addChild(Sprite::create("panel.png"));
    panel.setPosition(512, 384);
    scenes.replaceScene(std::move(scene));
    scenes.stepFrame();
    render(*window, root);
    constexpr long long kRoomBytes = 4LL * 1024 * 768, kPanelBytes = 4LL * 512 * 384,
                        kShelfBytes = 4LL * 256 * 256;
    EXPECT_EQ(TextureCache::shared().usage().gpuBytes, kRoomBytes + kPanelBytes + kShelfBytes);

    std::mutex decodedMutex;
    std::vector<std::pair<std::string, std::thread::id>> decoded;
    TextureCache::shared().setDecodeListener([&](const Texture& texture) {
        std::lock_guard lock(decodedMutex);
        decoded.emplace_back(texture.name(), std::this_thread::get_id());
    });
    panel.setVisible(false);
    const auto idleFor = [&](std::uint64_t frames) {
        for (std::uint64_t i = 0; i < frames; ++i) {
            scenes.stepFrame();
            if (i % 30 == 0) render(*window, root);
        }
        render(*window, root);
    };
    idleFor(TextureCache::kIdleFramesBeforeRelease - 120);
    EXPECT_EQ(TextureCache::shared().usage().gpuBytes, kRoomBytes + kPanelBytes + kShelfBytes)
        << "let go too soon";
    idleFor(240);
    EXPECT_EQ(TextureCache::shared().usage().gpuBytes, kRoomBytes + kShelfBytes);
    EXPECT_EQ(TextureCache::shared().usage().released, 1);

    // Shown again: the frames that want it before it is in are held, and
    // the first one shown has it.
    panel.setVisible(true);
    const auto drawOnce = [&] {
        DrawContext context(renderer);
        renderer.beginFrame({0, 0, 0, 255});
        context.visit(root);
        renderer.endFrame();
    };
    int held = 0;
    for (drawOnce(); renderer.lastFrame().held; drawOnce()) {
        ++held;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_LT(held, SdlRenderer::kMostFramesHeld) << "the picture never came back";
    }
    EXPECT_EQ(renderer.lastFrame().missingPictures, 0) << "a frame was shown without the picture";
    Frame back;
    ASSERT_TRUE(renderer.readPixels(back.rgba, back.width, back.height));
    EXPECT_TRUE(near(back.at(512, 384), {200, 100, 50, 255}));
    EXPECT_EQ(TextureCache::shared().usage().gpuBytes, kRoomBytes + kPanelBytes + kShelfBytes);
    {
        std::lock_guard lock(decodedMutex);
        ASSERT_EQ(decoded.size(), 1u);
        EXPECT_EQ(decoded[0].first, "panel.png");
        EXPECT_NE(decoded[0].second, std::this_thread::get_id()) << "decoded on the frame's thread";
    }
    TextureCache::shared().setDecodeListener({});
    scenes.end();
}

// A dimmer laid over the frame is one colour throughout: it goes up as one
// texel and draws exactly what the whole picture would. A small picture of
// one colour is not worth the special case.
TEST_F(OffscreenRenderTest, ALargePictureOfOneColourGoesUpAsOneTexel) {
    nearlySolid("room.png", 1024, 768, {40, 80, 120, 255});
    pictures.solid("dimmer.png", 1024, 768, {0, 0, 0, 128});
    pictures.solid("dot.png", 64, 64, {200, 100, 50, 255});
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    auto& renderer = static_cast<SdlRenderer&>(window->renderer());
    renderer.setUploadBudget(0);
    Scene root;
    root.addChild(Sprite::create("room.png")).setPosition(512, 384);
    root.addChild(Sprite::create("dot.png")).setPosition(100, 100);
    Sprite& dimmer = root.addChild(Sprite::create("dimmer.png"));
    dimmer.setPosition(512, 384);
    dimmer.setScale(0.5f);  // stretched over half the frame, filtered
    const Frame frame = render(*window, root);
    EXPECT_EQ(renderer.lastFrame().uploadedTexels, 1024LL * 768 + 64 * 64 + 1);
    EXPECT_EQ(TextureCache::shared().usage().gpuBytes, 4LL * (1024 * 768 + 64 * 64 + 1));
    EXPECT_TRUE(near(frame.at(512, 384), {20, 40, 60, 255})) << "under the dimmer";
    EXPECT_TRUE(near(frame.at(257, 193), {20, 40, 60, 255})) << "at the dimmer's edge";
    EXPECT_TRUE(near(frame.at(250, 190), {40, 80, 120, 255})) << "outside it";
    EXPECT_TRUE(near(frame.at(100, 668), {200, 100, 50, 255}));
}

TEST_F(OffscreenRenderTest, BlendingIsPremultipliedOrAdditive) {
    pictures.solid("glass.png", 100, 100, {255, 255, 255, 128});
    pictures.solid("blue.png", 100, 100, {0, 0, 255, 255});
    auto window = open(1024, 768);
    ASSERT_TRUE(window);
    Node root;
    Sprite& glass = root.addChild(Sprite::create("glass.png"));
    glass.setPosition(200, 200);
    Sprite& faded = root.addChild(Sprite::create("blue.png"));
    faded.setPosition(400, 200);
    faded.setOpacity(64);
    Sprite& under = root.addChild(Sprite::create("blue.png"));
    under.setPosition(600, 200);
    Sprite& glow = root.addChild(Sprite::create("glass.png"));
    glow.setPosition(600, 200);
    glow.setBlendMode(BlendMode::Additive);
    glow.setColor({255, 0, 0});

    const Frame frame = render(*window, root, {100, 100, 100, 255});
    EXPECT_TRUE(near(frame.at(200, 768 - 200), {178, 178, 178, 255}));  // 128 of white over grey
    EXPECT_TRUE(near(frame.at(400, 768 - 200), {75, 75, 139, 255}));    // a quarter of blue over grey
    EXPECT_TRUE(near(frame.at(600, 768 - 200), {128, 0, 255, 255}));    // half of red added to blue
}

TEST_F(OffscreenRenderTest, ScreenshotsAreWrittenAsPng) {
    pictures.solid("red.png", 64, 64, {255, 0, 0, 255});
    auto window = open(512, 384);
    ASSERT_TRUE(window);
    Node root;
    root.addChild(Sprite::create("red.png")).setPosition(512, 384);
    std::string error;
    const std::string path = pictures.path("shot.png");
    ASSERT_TRUE(saveScreenshot(*window, root, path, error)) << error;
    int w = 0, h = 0;
    std::string problem;
    ASSERT_TRUE(readPngSize(path, w, h, problem)) << problem;
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 384);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(decodePicture(path, rgba, w, h, problem));
    EXPECT_EQ(rgba[(std::size_t(192) * 512 + 256) * 4], 255) << "the middle is red";

    EXPECT_FALSE(saveScreenshot(*window, root, pictures.path("no such folder/shot.png"), error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

// Sets an environment variable (or removes it, for null) while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST_F(OffscreenRenderTest, NoDisplayIsAClearErrorUnlessOffscreenIsAskedFor) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    WindowOptions options;
    EXPECT_FALSE(Window::open(options, error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;

    ScopedEnv asked("SDL_VIDEODRIVER", "offscreen");
    error.clear();
    EXPECT_TRUE(Window::open(options, error)) << error;
}

}  // namespace
}  // namespace engine
