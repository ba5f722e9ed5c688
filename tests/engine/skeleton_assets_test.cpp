// The figures that ship with the game: each loads, has the animations its
// scenes play, loops without a jump, and stands inside the frame wherever a
// scene puts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/log.h"
#include "engine/recording_renderer.h"
#include "engine/sdl_renderer.h"
#include "engine/skeleton.h"
#include "engine/texture_cache.h"
#include "engine/window.h"

namespace engine {
namespace {

// Runs on the game's own asset folder instead of a folder of generated pictures. The asset folder
// and the texture cache belong to the whole process, so TearDown puts the folder back, empties the
// cache and turns decoding on again. Decoding is off by default here because most checks need only
// geometry or poses.
class ShippedSkeletons : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = assetFolder();
        setAssetFolder(TAVRELO_ASSET_DIR);
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(false);
    }
    void TearDown() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(true);
        setAssetFolder(previous_);
    }

    std::string previous_;
};

// Where the scenes put the figures and what they play there.
struct Placement {
    const char* figure;
    const char* animation;
    int track;
    float timeScale;
    Vec2 position;
    // Applied when the skeleton data is loaded, while nodeScale is set on the finished node. The
    // two multiply: beside the bus, 1 * 0.5 turns the 20 units allowed below the feet into 10, so
    // the drawing may reach down to 5 - 10 = -5.
    float dataScale;
    float nodeScale;
};

constexpr Placement kPlacements[] = {
    {"Blink_Spine", "Blink", 0, 1, {512, 218}, 1, 1},       // the loading screen, first
    {"Pig_Dirt", "Normal", 0, 0.3f, {469, 211}, 1, 1},      // the loading screen, after its jump
    {"Pig", "normal_animation", 1, 0.5f, {271, 21}, 1, 1},  // the main screen
    {"toy_fixing_pig", "normal_animation", 0, 0.3f, {487.436f, 133.12f}, 1, 0.7f},  // the toy shelf
    {"toy_fixing_pig", "normal_animation", 3, 0.6f, {356, 168}, 0.7f, 1},           // the dining table
    {"toy_fixing_pig", "normal_animation", 1, 0.5f, {150, 5}, 1, 0.5f},             // beside the bus
};

// The box around everything the figure draws, in the frame.
Rect drawnBox(Node& owner) {
    RecordingRenderer renderer;
    DrawContext context(renderer);
    renderer.beginFrame({});
    context.visit(owner);
    renderer.endFrame();
    // The box starts inside out, so the first vertex sets all four sides.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& call : renderer.calls())
        for (const Vertex& v : call.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

TEST_F(ShippedSkeletons, EachFigureStandsInsideTheFrameWhereItsSceneShowsIt) {
    for (const Placement& place : kPlacements) {
        // The position is part of the trace because one figure appears in several placements.
        SCOPED_TRACE(std::string(place.figure) + " at " + std::to_string(place.position.x));
        LogCapture log;
        // Left at its default position, so the figure's position is also its place in the frame.
        Node owner;
        auto& figure = owner.addChild(SkeletonAnimation::create(
            std::string(place.figure) + ".json", std::string(place.figure) + ".atlas", place.dataScale));
        // A figure that failed to load is empty rather than null. The first log line gives the
        // reason, but the list may itself be empty, hence the test before indexing it.
        ASSERT_FALSE(figure.isEmpty()) << (log.lines().empty() ? "" : log.lines()[0].text);
        figure.setPosition(place.position);
        figure.setScale(place.nodeScale);
        figure.setTimeScale(place.timeScale);
        ASSERT_TRUE(figure.setAnimation(place.track, place.animation, true));

        // Over two loops, a frame at a time.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            // Measured before the update, so frame 0 covers the starting pose. The asserts leave
            // the test at the first bad frame instead of repeating the message for up to 1200 of
            // them.
            const Rect box = drawnBox(owner);
            ASSERT_GE(box.minX(), 0) << "at frame " << frame;
            ASSERT_LE(box.maxX(), 1024) << "at frame " << frame;
            ASSERT_LE(box.maxY(), 768) << "at frame " << frame;
            // The feet stay on the floor, where the scene puts them: nothing but
            // the soft shadow reaches below it (the bus pig's just past the frame).
            ASSERT_GE(box.minY(), place.position.y - 20 * place.dataScale * place.nodeScale)
                << "at frame " << frame;
            // Real time; the figure's time scale slows it, so at 0.3 the 20 seconds stepped here
            // play 6 seconds of the animation.
            figure.update(1.0f / 60);
        }
        // The message is built only when the check fails, and then there is a first line to show.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
}

// Every bone and slot where a loop starts, and where the next one takes over.
void expectSamePose(const SkeletonPose& a, const SkeletonPose& b, const std::string& what) {
    // Counts and indices come from the first pose, so both must belong to the same skeleton.
    for (size_t i = 0; i < a.bones().size(); ++i) {
        const BonePose &p = a.bones()[i], &q = b.bones()[i];
        EXPECT_NEAR(p.x, q.x, 1e-3) << what << ", bone " << i;
        EXPECT_NEAR(p.y, q.y, 1e-3) << what << ", bone " << i;
        // Angles are compared as plain numbers, so a loop that ends at 360 degrees does not match
        // a start at 0.
        EXPECT_NEAR(p.rotation, q.rotation, 1e-3) << what << ", bone " << i;
        EXPECT_NEAR(p.scaleX, q.scaleX, 1e-4) << what << ", bone " << i;
        EXPECT_NEAR(p.scaleY, q.scaleY, 1e-4) << what << ", bone " << i;
    }
    for (size_t i = 0; i < a.slots().size(); ++i) {
        EXPECT_EQ(a.slots()[i].attachment, b.slots()[i].attachment) << what << ", slot " << i;
        EXPECT_NEAR(a.slots()[i].alpha, b.slots()[i].alpha, 1e-4) << what << ", slot " << i;
    }
}

TEST_F(ShippedSkeletons, LoopsJoinWithoutAJumpAndTheDirtyPigLandsInItsIdle) {
    for (const char* name : {"Blink_Spine", "Pig", "Pig_Dirt", "toy_fixing_pig"}) {
        auto figure = SkeletonAnimation::create(std::string(name) + ".json", std::string(name) + ".atlas", 1);
        ASSERT_FALSE(figure->isEmpty()) << name;
        for (const std::string& animation : figure->animationNames()) {
            // The jump does not return to its own start; its end is compared with the start of
            // Normal below.
            if (animation == "jump") continue;
            // Played without looping, so that the long update stops on the last pose instead of
            // wrapping round.
            figure->setAnimation(0, animation, false);
            // A copy, because the update changes the pose behind the pointer.
            const SkeletonPose start = *figure->pose();
            figure->update(1000);  // held at its end
            expectSamePose(start, *figure->pose(), std::string(name) + " " + animation);
        }
    }
    auto pig = SkeletonAnimation::create("Pig_Dirt.json", "Pig_Dirt.atlas", 1);
    ASSERT_TRUE(pig->setAnimation(0, "jump", false));
    pig->update(1000);
    const SkeletonPose landed = *pig->pose();
    // No update in between: the pose right after the switch must already be the one the jump ended
    // in.
    ASSERT_TRUE(pig->setAnimation(0, "Normal", true));
    expectSamePose(landed, *pig->pose(), "Pig_Dirt jump into Normal");
}

TEST_F(ShippedSkeletons, ThePigIsDrawnInRealPixelsWithItsPartsInPlace) {
    // SetUp turned decoding off, but this test needs the real picture.
    TextureCache::shared().setDecoding(true);
    std::string error;
    WindowOptions options;
    options.offscreen = true;
    auto window = Window::open(options, error);
    ASSERT_TRUE(window) << error;
    // readPixels and setKeepFrames are called on the SDL renderer itself, so the window must have
    // been opened with one.
    auto& renderer = static_cast<SdlRenderer&>(window->renderer());
    renderer.setKeepFrames(true);

    Node owner;
    auto& pig = owner.addChild(SkeletonAnimation::create("Pig.json", "Pig.atlas", 1));
    ASSERT_FALSE(pig.isEmpty());
    pig.setPosition(262, 82);
    pig.setAnimation(0, "normal_animation", true);
    // Draws the figure anew in its current pose and returns the colour at a point of the frame,
    // with y counted from the bottom. Rows are stored top first, so y = 118 reads row 768 - 118 =
    // 650. y must be at least 1, since 0 would give row 768, one past the last.
    auto pixelAt = [&](float x, float y) {
        // Keeps the colour from depending on how far the decoding has got.
        TextureCache::shared().waitForDecoding();
        DrawContext context(renderer);
        renderer.beginFrame({255, 255, 255, 255});
        context.visit(owner);
        renderer.endFrame();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.readPixels(rgba, w, h));
        const std::uint8_t* p = &rgba[(std::size_t(768 - y) * w + std::size_t(x)) * 4];
        return Color3B{p[0], p[1], p[2]};
    };
    // Allows 6 steps per channel. The bytes are widened to int before the subtraction, so the
    // difference may be negative.
    auto near = [](Color3B got, Color3B want) {
        return std::abs(got.r - want.r) <= 6 && std::abs(got.g - want.g) <= 6 &&
               std::abs(got.b - want.b) <= 6;
    };
    const Color3B pink{0xFF, 0xB8, 0xBE}, green{0x7E, 0xD1, 0x60}, yellow{0xFF, 0xD3, 0x4E},
        pupil{0x46, 0x22, 0x2E};
    EXPECT_TRUE(near(pixelAt(212, 118), yellow)) << "a boot";
    EXPECT_TRUE(near(pixelAt(222, 178), green)) << "the trousers";
    EXPECT_TRUE(near(pixelAt(210, 434), pupil)) << "an open eye, over the head";
    // The same point is read before and after, so only the change of pose can turn the pupil into
    // eyelid.
    pig.update(1.74f);  // the eyes are shut
    EXPECT_TRUE(near(pixelAt(210, 434), pink)) << "a closed eyelid";
    EXPECT_TRUE(near(pixelAt(100, 700), {255, 255, 255})) << "nothing beside the pig";
}

}  // namespace
}  // namespace engine
