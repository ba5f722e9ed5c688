/*
 * Follows pictures from small files on disk through the shared texture cache to sprites, scenes
 * and a recording renderer. Adding an image reads its size from the header at once, while a worker
 * decodes the pixels later and leaves them waiting in the texture until they are taken. Tests that
 * look at pixels therefore wait for the worker first, and those that are about sizes or about who
 * holds a texture switch decoding off. The cache outlives each test, so the fixture clears it
 * before and after.
 */
#include "engine/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/log.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "picture_files.h"

namespace engine {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache().clear();
        // Several tests switch decoding off and leave it so; this line undoes that for the next
        // one.
        cache().setDecoding(true);
    }
    void TearDown() override {
        // The worker has to finish before the cache is cleared and the folder of pictures goes
        // away with the fixture.
        cache().waitForDecoding();
        cache().clear();
    }
    static TextureCache& cache() { return TextureCache::shared(); }

    testing::PictureFolder pictures;
};

TEST_F(TextureCacheTest, SizeComesFromTheHeaderBeforeAnyDecoding) {
    pictures.solid("wide.png", 37, 11, {10, 20, 30, 255});
    cache().setDecoding(false);
    TexturePtr texture = cache().addImage("wide.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), (Size{37, 11}));
    cache().waitForDecoding();
    EXPECT_FALSE(texture->pixelsPending()) << "no decoding was asked for";

    Sprite sprite("wide.png");
    EXPECT_EQ(sprite.contentSize(), (Size{37, 11}));
    EXPECT_EQ(sprite.texture(), texture) << "one texture per file";
}

TEST_F(TextureCacheTest, ReplacingASceneLetsGoOfThePicturesOnlyTheOldOneUsed) {
    pictures.solid("old.png", 8, 8, {255, 0, 0, 255});
    pictures.solid("both.png", 8, 8, {0, 255, 0, 255});
    pictures.solid("new.png", 8, 8, {0, 0, 255, 255});
    // No decoding: a worker still holding a picture it has just decoded
    // would keep it alive for a moment, and this is about the scenes' hold.
    cache().setDecoding(false);
    SceneManager& manager = SceneManager::instance();
    auto first = Scene::create();
    first->addChild(Sprite::create("old.png"));
    first->addChild(Sprite::create("both.png"));
    manager.runFirstScene(std::move(first));
    manager.stepFrame();
    // A plain pointer, so that the test itself doesn't keep the texture alive; only its address is
    // compared later.
    const Texture* shared = cache().addImage("both.png").get();

    auto second = Scene::create();
    second->addChild(Sprite::create("both.png"));
    second->addChild(Sprite::create("new.png"));
    manager.replaceScene(std::move(second));
    manager.stepFrame();
    // texture() only looks a name up, whereas addImage() would load the file again and hide that
    // it had been let go.
    EXPECT_EQ(cache().texture("old.png"), nullptr);
    EXPECT_NE(cache().texture("new.png"), nullptr);
    EXPECT_EQ(cache().addImage("both.png").get(), shared) << "kept, not loaded again";
    manager.end();
}

TEST_F(TextureCacheTest, PixelsArriveFromTheWorkerPremultiplied) {
    pictures.png("half.png", 2, 1, [](int x, int) {
        return x == 0 ? Color4B{200, 100, 50, 255} : Color4B{200, 100, 50, 128};
    });
    TexturePtr texture = cache().addImage("half.png");
    ASSERT_TRUE(texture);
    cache().waitForDecoding();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(texture->takePixels(rgba));
    // The first pixel is opaque and stays as it was. In the second each channel is scaled by 128 /
    // 255, so 200, 100, 50 become 100, 50, 25, and alpha itself is kept.
    const std::vector<std::uint8_t> expected = {200, 100, 50, 255, 100, 50, 25, 128};
    EXPECT_EQ(rgba, expected);
}

TEST_F(TextureCacheTest, DecodingAheadStopsAtItsBudgetButNotForWhatIsDrawnOrWaitedFor) {
    for (const char* name : {"one.png", "two.png", "three.png", "four.png"})
        pictures.solid(name, 64, 64, {10, 20, 30, 255});
    // Four bytes for each pixel make 16,384 bytes, exactly what one of these pictures takes.
    cache().setDecodedAheadBudget(64 * 64 * 4);  // one picture
    const TexturePtr one = cache().addImage("one.png"), two = cache().addImage("two.png"),
                     three = cache().addImage("three.png"), four = cache().addImage("four.png");
    // Returns once the worker stops at the budget. waitForDecoding() would not do here, because it
    // gets the rest decoded past the budget too, as the end of the test shows.
    cache().waitUntilHeldBack();
    ASSERT_TRUE(one->pixelsPending());
    EXPECT_FALSE(two->pixelsPending()) << "one picture's pixels wait already";

    // Drawing one of them hurries it past the budget.
    cache().hurry(*three);
    cache().waitUntilHeldBack();
    EXPECT_TRUE(three->pixelsPending());
    EXPECT_FALSE(two->pixelsPending());

    // Once the renderer takes pixels, the next in line follows.
    std::vector<std::uint8_t> taken;
    ASSERT_TRUE(one->takePixels(taken));
    ASSERT_TRUE(three->takePixels(taken));
    // Both waiting pictures are gone by now, which leaves room for one: the second fills it and
    // the fourth is held back again.
    cache().pixelsTaken();
    cache().waitUntilHeldBack();
    EXPECT_TRUE(two->pixelsPending());
    EXPECT_FALSE(four->pixelsPending());

    cache().waitForDecoding();
    EXPECT_TRUE(four->pixelsPending());
    // The budget belongs to the shared cache, so the usual one is put back for later tests.
    cache().setDecodedAheadBudget(TextureCache::kDecodedAheadBudget);
}

TEST_F(TextureCacheTest, UnusablePicturesAreLoggedOnceByNameAndGiveEmptySprites) {
    pictures.bytes("garbage.png", "this is not a picture at all, just words");
    pictures.solid("whole.png", 64, 64, {255, 0, 0, 255});
    pictures.truncated("whole.png", "cut short.png", 40);  // header intact, pixels gone

    struct Case {
        const char* file;
        Size spriteSize;  // a damaged body is found only when decoding
    };
    for (const Case& c :
         {Case{"no such picture.png", {}}, Case{"garbage.png", {}}, Case{"cut short.png", {64, 64}}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        Sprite sprite(c.file);
        // A second sprite for the same file must not add a second line to the log.
        Sprite again(c.file);
        // The cut picture passes the header check and fails only in the worker, so its line may
        // not be there until decoding is done.
        cache().waitForDecoding();
        EXPECT_EQ(log.count(c.file), 1) << "one line, naming the file";
        EXPECT_EQ(sprite.contentSize(), c.spriteSize);

        RecordingRenderer renderer;
        DrawContext context(renderer);
        sprite.setPosition(100, 100);
        renderer.beginFrame({});
        context.visit(sprite);
        for (const auto& call : renderer.calls()) {
            // Only the damaged-body case has a texture; it never gets pixels.
            ASSERT_TRUE(call.texture);
            EXPECT_FALSE(call.texture->pixelsPending());
        }
        if (!sprite.texture()) {
            EXPECT_TRUE(renderer.calls().empty());
        }
    }
}

TEST_F(TextureCacheTest, PaintsPixelFollowsAlphaAndTheSpriteFlip) {
    // Left half opaque, right half clear; rows don't matter.
    pictures.png("left.png", 10, 4, [](int x, int) {
        return Color4B{0, 0, 0, std::uint8_t(x < 5 ? 255 : 0)};
    });
    cache().setDecoding(false);  // the hit test decodes by itself
    Sprite sprite("left.png");
    EXPECT_TRUE(sprite.paintsAt({1, 1}));
    EXPECT_FALSE(sprite.paintsAt({8, 1}));
    EXPECT_FALSE(sprite.paintsAt({-1, 1})) << "outside the picture";
    EXPECT_FALSE(sprite.paintsAt({1, 5}));
    sprite.setFlippedX(true);
    // The picture is 10 wide and flipping mirrors the lookup: x = 1 now reads the clear right
    // half, and x = 8 the opaque left one.
    EXPECT_FALSE(sprite.paintsAt({1, 1}));
    EXPECT_TRUE(sprite.paintsAt({8, 1}));

    Sprite empty;
    EXPECT_FALSE(empty.paintsAt({0, 0}));
}

TEST_F(TextureCacheTest, SetTextureByFileTakesTheSizeAndByTextureKeepsIt) {
    pictures.solid("small.png", 10, 10, {1, 2, 3, 255});
    pictures.solid("big.png", 40, 20, {1, 2, 3, 255});
    Sprite sprite("small.png");
    // Given a texture, the sprite swaps the picture but stays 10 x 10; given a file name, it also
    // takes that picture's 40 x 20.
    sprite.setTexture(cache().addImage("big.png"));
    EXPECT_EQ(sprite.contentSize(), (Size{10, 10}));
    EXPECT_EQ(sprite.texture()->name(), "big.png");
    EXPECT_TRUE(sprite.setTexture("big.png"));
    EXPECT_EQ(sprite.contentSize(), (Size{40, 20}));

    Sprite empty;
    empty.setTexture(cache().addImage("small.png"));
    EXPECT_EQ(empty.contentSize(), (Size{10, 10})) << "a sprite with no size takes the texture's";
}

TEST_F(TextureCacheTest, UnusedTexturesCanBeDropped) {
    pictures.solid("kept.png", 4, 4, {1, 2, 3, 255});
    pictures.solid("dropped.png", 4, 4, {1, 2, 3, 255});
    cache().setDecoding(false);
    Sprite kept("kept.png");
    { Sprite gone("dropped.png"); }
    // The sprite in the inner scope is gone, so only the cache still holds its texture. The other
    // is held by a living sprite and stays, which makes the count 1.
    EXPECT_EQ(cache().removeUnusedTextures(), 1);
    EXPECT_EQ(cache().texture("kept.png"), kept.texture());
    EXPECT_FALSE(cache().texture("dropped.png"));
    EXPECT_TRUE(Sprite("dropped.png").texture()) << "added again on demand";
}

}  // namespace
}  // namespace engine
