// Real pixels of a particle: its colour and alpha reach the screen blended
// the way its description says, through SDL's GLES 2 renderer offscreen.

#include <gtest/gtest.h>

#include "engine/draw_context.h"
#include "engine/particle_system.h"
#include "engine/sdl_renderer.h"
#include "engine/texture_cache.h"
#include "engine/window.h"
#include "picture_files.h"

namespace engine {
namespace {

// Draws one large half-transparent red particle over a grey background, once for each blend mode,
// and reads the frame back to compare colours. The pictures are written to a folder and decoded
// through the shared texture cache, so decoding must be finished before the frame is drawn. A
// pixel in the centre shows the blend, and one near the corner shows that the background is left
// alone.
TEST(ParticlePixels, HalfTransparentRedBlendsNormallyOrAddsLight) {
    testing::PictureFolder pictures;
    pictures.solid("white.png", 8, 8, {255, 255, 255, 255});
    pictures.solid("white-2.png", 8, 8, {255, 255, 255, 255});
    // The cache is shared by the whole process, so entries left by other tests are dropped first.
    TextureCache::shared().clear();
    TextureCache::shared().setDecoding(true);
    TextureCache::shared().setSearchPath({pictures.folder()});

    std::string error;
    WindowOptions options;
    options.offscreen = true;
    auto window = Window::open(options, error);
    ASSERT_TRUE(window) << error;
    auto& renderer = static_cast<SdlRenderer&>(window->renderer());
    renderer.setKeepFrames(true);

    const struct {
        BlendMode blend;
        const char* texture;
        Color4B centre;
    } cases[] = {
        {BlendMode::Normal, "white.png", {178, 50, 50, 255}},        // red at half over grey
        {BlendMode::Additive, "white-2.png", {228, 100, 100, 255}},  // grey plus half of red
    };
    for (const auto& c : cases) {
        ParticleDescription d;
        d.texture = c.texture;
        d.blend = c.blend;
        d.maxParticles = 1;
        d.emissionRate = 1000;
        // So long a life makes the single step below a negligible part of it.
        d.life = 100;
        d.startSize = 64;
        d.startColors = {{255, 0, 0, 128}};
        Node root;
        ParticleSystem& effect =
            root.addChild(std::make_unique<ParticleSystem>(d, TextureCache::shared().addImage(c.texture), 1));
        effect.setPosition(512, 384);
        effect.update(1.0f / 60);
        TextureCache::shared().waitForDecoding();

        DrawContext context(renderer);
        renderer.beginFrame({100, 100, 100, 255});
        context.visit(root);
        renderer.endFrame();
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(renderer.readPixels(rgba, width, height));
        auto at = [&](int x, int y) {
            // Rows are packed with four bytes a pixel; alpha is set to 255 so that only colour is
            // compared.
            const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            return Color4B{p[0], p[1], p[2], 255};
        };
        const Color4B centre = at(width / 2, height / 2), corner = at(10, 10);
        EXPECT_NEAR(centre.r, c.centre.r, 3) << int(c.blend);
        EXPECT_NEAR(centre.g, c.centre.g, 3) << int(c.blend);
        EXPECT_NEAR(centre.b, c.centre.b, 3) << int(c.blend);
        EXPECT_EQ(corner, (Color4B{100, 100, 100, 255}));
    }
    TextureCache::shared().clear();
}

}  // namespace
}  // namespace engine
