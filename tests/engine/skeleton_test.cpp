// The skeleton animation node: tracks, time, drawing, and bad files.

#include "engine/skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/draw_context.h"
#include "engine/log.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "picture_files.h"

namespace engine {
namespace {

// A flag on a pole: the pole stands on the root, the flag hangs on its top.
constexpr const char* kFlag = R"({
  "bones": [
    {"name": "root"},
    {"name": "pole", "parent": "root", "x": 100, "y": 0, "length": 50},
    {"name": "flag", "parent": "pole", "x": 0, "y": 50}
  ],
  "slots": [
    {"name": "pole", "bone": "pole", "attachment": "pole"},
    {"name": "flag", "bone": "flag", "attachment": "flag", "color": "FF8040"}
  ],
  "animations": [
    {"name": "sway", "bones": {"pole": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    {"name": "raise", "bones": {"flag": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 0, "y": 20}]},
                                "pole": {"rotate": [{"time": 0, "angle": 30}]}}},
    {"name": "lower", "duration": 4,
     "slots": {"flag": {"alpha": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}],
                        "attachment": [{"time": 2, "name": null}]}}}
  ]
})";

// pole: 10 x 50 with its foot on the bone; flag: 40 x 20 hanging from its top-left corner.
constexpr const char* kFlagAtlas =
    "page flag.png\n"
    "size 64 64\n"
    "region pole 0 0 10 50 5 50\n"
    "region flag 10 0 40 20 0 0\n";

// Builds a fresh node straight from the strings above, so these tests need no files and no texture
// cache. Each call parses its own data and atlas, so two nodes in one test share no state. The
// texture is given the 64 x 64 size that the atlas declares for its page. EXPECT is used because
// ASSERT can't return from a function with a result.
std::unique_ptr<SkeletonAnimation> flag(float scale = 1) {
    std::string problem;
    auto data = SkeletonData::parse(kFlag, scale, problem);
    auto atlas = Atlas::parse(kFlagAtlas, problem);
    EXPECT_TRUE(data && atlas) << problem;
    return std::make_unique<SkeletonAnimation>(std::move(data), std::move(atlas),
                                               std::make_shared<Texture>("flag.png", 64, 64));
}

// Index 1 is the pole because bones keep the order of the data: root, pole, flag. The angle is in
// degrees. An empty node has a null pose, so this may only be called on a node that has data.
float poleAngle(const SkeletonAnimation& node) { return node.pose()->bones()[1].rotation; }

// Runs whole 60 Hz frames rather than one large step, so 0.5 s is 30 updates. The float time adds
// up with small rounding errors, which is why most checks after it allow a tolerance.
void advance(SkeletonAnimation& node, float seconds) {
    const int frames = int(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) node.update(1.0f / 60);
}

TEST(SkeletonAnimation, ALoopingAnimationWrapsAndAHeldOneKeepsItsLastPose) {
    auto looping = flag(), held = flag();
    ASSERT_TRUE(looping->setAnimation(0, "sway", true));
    ASSERT_TRUE(held->setAnimation(0, "sway", false));
    EXPECT_FLOAT_EQ(poleAngle(*held), 0);  // posed at once, before any update
    advance(*looping, 0.5f);
    advance(*held, 0.5f);
    EXPECT_NEAR(poleAngle(*looping), 45, 0.01);
    EXPECT_NEAR(poleAngle(*held), 45, 0.01);
    advance(*looping, 1);
    advance(*held, 1);
    EXPECT_NEAR(poleAngle(*looping), 45, 0.01);  // 1.5 s into a 1 s loop
    EXPECT_NEAR(poleAngle(*held), 90, 0.01);
    advance(*held, 600);
    EXPECT_NEAR(poleAngle(*held), 90, 0.01);
    // "sway" gives no duration, so its length comes from its last key at 1 s. The held track's
    // time stops there instead of counting the ten minutes that went by.
    EXPECT_FLOAT_EQ(held->trackTime(0), 1);

    // Setting an animation again starts it over.
    held->setAnimation(0, "sway", false);
    EXPECT_FLOAT_EQ(poleAngle(*held), 0);
}

TEST(SkeletonAnimation, TimeScaleStretchesEveryTrack) {
    auto node = flag();
    node->setTimeScale(0.3f);
    node->setAnimation(0, "sway", false);
    // Tracks 1 to 3 stay unset: track numbers may have gaps.
    node->setAnimation(4, "raise", false);
    advance(*node, 2);
    EXPECT_NEAR(node->trackTime(0), 0.6, 1e-4);
    EXPECT_NEAR(node->trackTime(4), 0.6, 1e-4);
    // "raise" lifts the flag 20 in 2 s, so 0.6 s of track time gives 6. The key's value is added
    // to the set-up y of 50 and doesn't replace it.
    EXPECT_NEAR(node->pose()->bones()[2].y, 50 + 6, 1e-3);
    node->setTimeScale(0);
    advance(*node, 2);
    EXPECT_NEAR(node->trackTime(0), 0.6, 1e-4);
}

TEST(SkeletonAnimation, LaterTracksOverrideWhatEarlierOnesKey) {
    // "raise" keys the pole's angle at 30 and moves the flag; "sway" keys only the angle.
    for (bool swayFirst : {true, false}) {
        auto node = flag();
        if (swayFirst) {
            node->setAnimation(1, "sway", true);
            node->setAnimation(3, "raise", true);
        } else {
            node->setAnimation(3, "raise", true);
            node->setAnimation(1, "sway", true);
        }
        advance(*node, 0.5f);
        // At 0.5 s "sway" alone would have the pole at 45, while the single key in "raise" holds
        // it at 30. The higher track number wins in both passes.
        EXPECT_NEAR(poleAngle(*node), 30, 1e-3) << "track 3 is applied last, whatever the order of setting";
        EXPECT_NEAR(node->pose()->bones()[2].y, 55, 1e-3);
    }
    auto node = flag();
    node->setAnimation(0, "raise", true);
    // The tracks now change places: "sway" is on the higher one and its 45 beats the 30, but it
    // has no key for the flag, so the lift of 5 from track 0 must survive.
    node->setAnimation(2, "sway", true);
    advance(*node, 0.5f);
    EXPECT_NEAR(poleAngle(*node), 45, 1e-3);
    EXPECT_NEAR(node->pose()->bones()[2].y, 55, 1e-3) << "what the later track leaves alone stays";
    // No update follows this call or the next, so clearing has to pose the bones again by itself.
    node->clearTrack(2);
    EXPECT_NEAR(poleAngle(*node), 30, 1e-3);
    node->clearTracks();
    EXPECT_NEAR(poleAngle(*node), 0, 1e-3) << "with no track, the set-up pose";
}

TEST(SkeletonAnimation, UnknownAnimationsAreLoggedAndLeaveTheTrackAlone) {
    auto node = flag();
    node->setAnimation(0, "sway", true);
    LogCapture log;
    EXPECT_FALSE(node->setAnimation(0, "dance", true));
    EXPECT_TRUE(log.contains("dance"));
    // The failed call must not have stopped or replaced what was playing.
    EXPECT_EQ(node->currentAnimation(0), "sway");
    EXPECT_FALSE(node->setAnimation(-1, "sway", true));
    // A track that was never set answers with an empty name; asking is not an error.
    EXPECT_EQ(node->currentAnimation(7), "");
}

TEST(SkeletonAnimation, ListsAnimationsAndSlotsInDataOrder) {
    auto node = flag();
    EXPECT_EQ(node->animationNames(), (std::vector<std::string>{"sway", "raise", "lower"}));
    EXPECT_EQ(node->slotNames(), (std::vector<std::string>{"pole", "flag"}));
}

TEST(SkeletonAnimation, DrawsEverySlotAsAQuadInOneBatch) {
    auto owner = std::make_unique<Node>();
    // The owner takes the node over and hands back a reference, which stays good for as long as
    // the owner lives.
    SkeletonAnimation& node = owner->addChild(flag(2));
    node.setPosition(300, 200);
    node.setOpacity(128);
    node.setAnimation(0, "sway", false);
    advance(node, 1);  // the pole leans a quarter turn clockwise, its top pointing right

    RecordingRenderer renderer;
    DrawContext context(renderer);
    renderer.beginFrame({});
    context.visit(*owner);
    ASSERT_EQ(renderer.calls().size(), 1u);
    const auto& call = renderer.calls()[0];
    EXPECT_EQ(call.textureName, "flag.png");
    // Two quads of four vertices and six indices each, in slot order: 0 to 3 are the pole, 4 to 7
    // the flag.
    ASSERT_EQ(call.vertices.size(), 8u);
    ASSERT_EQ(call.indices.size(), 12u);

    // Scale 2: the pole's foot is at (200, 0), and it is 100 long and 20 wide.
    Rect pole{call.vertices[0].position, {}};
    // Grows a box around the four corners, since the turn changes which corner is lowest or
    // leftmost. Both the new origin and the new size are worked out from the old box before it is
    // overwritten.
    for (int i = 1; i < 4; ++i) {
        const Vec2 p = call.vertices[size_t(i)].position;
        pole = {{std::min(pole.minX(), p.x), std::min(pole.minY(), p.y)},
                {std::max(pole.maxX(), p.x) - std::min(pole.minX(), p.x),
                 std::max(pole.maxY(), p.y) - std::min(pole.minY(), p.y)}};
    }
    // The node stands at (300, 200) and the foot is 200 to the right of it, at x = 500. Lying on
    // its side, the pole reaches 100 further to 600, and its width of 20 spreads 10 to either side
    // of y = 200.
    EXPECT_NEAR(pole.minX(), 300 + 200, 1e-3);
    EXPECT_NEAR(pole.maxX(), 300 + 300, 1e-3);
    EXPECT_NEAR(pole.minY(), 200 - 10, 1e-3);
    EXPECT_NEAR(pole.maxY(), 200 + 10, 1e-3);
    // The top of its picture is at the tip, turned with it.
    EXPECT_NEAR(call.vertices[0].position.x, 600, 1e-3);
    // Vertex 0 is the picture's top-left corner, at (-10, 100) from the foot before the turn. A
    // clockwise quarter turn takes (x, y) to (y, -x), here (100, 10), which lands on (600, 210).
    // Vertex 2 is the opposite corner, so its uv holds the region's full 10 x 50.
    EXPECT_NEAR(call.vertices[0].position.y, 210, 1e-3);
    EXPECT_FLOAT_EQ(call.vertices[0].uv.x, 0);
    EXPECT_FLOAT_EQ(call.vertices[2].uv.x, 10 / 64.0f);
    EXPECT_FLOAT_EQ(call.vertices[2].uv.y, 50 / 64.0f);
    // The flag: its colour, and the node's opacity, premultiplied.
    EXPECT_EQ(call.vertices[4].color, premultiplied({255, 128, 64}, 128));
    EXPECT_EQ(call.vertices[0].color, premultiplied({255, 255, 255}, 128));

    // A faded slot and a slot showing nothing draw nothing.
    node.setAnimation(0, "lower", false);
    // After 1 s the flag's alpha has reached 0 and its quad is left out, so the four vertices that
    // remain are the pole's.
    advance(node, 1);
    renderer.beginFrame({});
    context.visit(*owner);
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_EQ(renderer.calls()[0].vertices.size(), 4u);
    // Setting it again puts the track back to 0, so the next half second ends midway between alpha
    // 1 and 0, well before the attachment key at 2 s.
    node.setAnimation(0, "lower", false);
    advance(node, 0.5f);
    EXPECT_NEAR(node.slotAlpha("flag"), 0.5, 1e-3);
    EXPECT_EQ(node.slotAttachment("flag"), "flag");
    // This makes 2.5 s in all, past the null key at 2 s but inside the stated duration of 4. A
    // null name reads back as an empty string.
    advance(node, 2);
    EXPECT_EQ(node.slotAttachment("flag"), "");
}

TEST(SkeletonAnimation, RunsWithItsSceneHiddenOrNotAndFreezesWhileThePlayIsPaused) {
    SceneManager& manager = SceneManager::instance();
    auto scene = Scene::create();
    SkeletonAnimation& node = scene->addChild(flag());
    // The manager takes the scene, but the scene still owns the node, so the reference above stays
    // valid until the manager ends.
    manager.runFirstScene(std::move(scene));
    manager.stepFrame();
    node.setAnimation(0, "sway", false);
    node.setVisible(false);
    manager.stepSeconds(0.5);
    // One 60 Hz step turns the pole by 1.5 degrees, so a tolerance of 1 forgives rounding but not
    // a step too many or too few.
    EXPECT_NEAR(poleAngle(node), 45, 1);
    manager.pause();
    manager.stepSeconds(0.5);
    EXPECT_NEAR(poleAngle(node), 45, 1);
    manager.resume();
    manager.stepSeconds(0.25);
    // The quarter second after the pause adds 22.5 to the 45. Had the paused half second counted,
    // the pole would already be at its held 90.
    EXPECT_NEAR(poleAngle(node), 67.5, 1);
    manager.end();
}

// Writes one good set of files for each test, which then damages or leaves out what it needs. The
// texture cache is shared by the whole process, so it is cleared on both sides and decoding is
// switched on again at the end. The folder is a member, so it exists before SetUp and outlasts
// TearDown.
class SkeletonFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(false);
        pictures.solid("flag.png", 64, 64, {255, 255, 255, 255});
        pictures.bytes("flag.json", kFlag);
        pictures.bytes("flag.atlas", kFlagAtlas);
    }
    void TearDown() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(true);
    }
    testing::PictureFolder pictures;
};

TEST_F(SkeletonFilesTest, AGoodPairOfFilesMakesAFigure) {
    auto node = SkeletonAnimation::create("flag.json", "flag.atlas", 1);
    ASSERT_FALSE(node->isEmpty());
    EXPECT_TRUE(node->setAnimation(0, "sway", true));
}

TEST_F(SkeletonFilesTest, AMissingOrDamagedFileGivesAnEmptyNodeAndOneLineNamingIt) {
    // The first 200 characters end inside the slots list, so the brackets never close and the text
    // is not valid JSON.
    pictures.bytes("cut.json", std::string(kFlag).substr(0, 200));
    // This one is valid JSON, but its slot hangs on a bone "b" that the list of bones lacks.
    pictures.bytes("wrong.json", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})");
    // The region line stops after three of its six numbers.
    pictures.bytes("cut.atlas", "page flag.png\nsize 64 64\nregion pole 0 0 10\n");
    pictures.bytes("short.atlas", "page flag.png\nsize 64 64\nregion pole 0 0 10 50 5 50\n");
    pictures.bytes("pageless.atlas",
                   "page gone.png\nsize 64 64\nregion pole 0 0 10 50 5 50\nregion flag 10 0 40 20 0 0\n");
    pictures.bytes("escape.atlas",
                   "page ../flag.png\nsize 64 64\nregion pole 0 0 10 50 5 50\nregion flag 10 0 40 20 0 0\n");
    // The last field is the text the log line must contain: the file at fault, which for a bad
    // page is the picture and not the atlas.
    struct Case {
        const char* skeleton;
        const char* atlas;
        const char* named;
    };
    const Case cases[] = {
        {"gone.json", "flag.atlas", "gone.json"},
        {"cut.json", "flag.atlas", "cut.json"},
        {"wrong.json", "flag.atlas", "wrong.json"},
        {"flag.json", "gone.atlas", "gone.atlas"},
        {"flag.json", "cut.atlas", "cut.atlas"},
        {"flag.json", "short.atlas", "short.atlas"},  // no region for the flag
        {"flag.json", "pageless.atlas", "gone.png"},
        {"flag.json", "escape.atlas", "../flag.png"},
        {"../flag.json", "flag.atlas", "../flag.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skeleton) + " + " + c.atlas);
        // A new capture for each pass, so the count of lines below covers this case alone.
        LogCapture log;
        auto node = SkeletonAnimation::create(c.skeleton, c.atlas, 1);
        // Failure gives a node and not a null pointer; callers tell the difference with isEmpty().
        ASSERT_TRUE(node);
        EXPECT_TRUE(node->isEmpty());
        EXPECT_TRUE(log.contains(c.named));
        EXPECT_EQ(log.lines().size(), 1u) << "one line, not one for each layer that saw it";
        // An empty figure does nothing, quietly.
        EXPECT_FALSE(node->setAnimation(0, "sway", true));
        node->setTimeScale(2);
        node->update(0.5f);
        EXPECT_TRUE(node->animationNames().empty());
        EXPECT_TRUE(node->slotNames().empty());
        EXPECT_EQ(node->pose(), nullptr);
        Node owner;
        // The pointer is null after this move, so the checks on the node itself have to come
        // first.
        owner.addChild(std::move(node));
        RecordingRenderer renderer;
        DrawContext context(renderer);
        renderer.beginFrame({});
        context.visit(owner);
        EXPECT_TRUE(renderer.calls().empty());
    }
}

}  // namespace
}  // namespace engine
