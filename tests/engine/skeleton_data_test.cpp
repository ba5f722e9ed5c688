/*
 * Parses skeletons and atlases from strings and checks the data, the poses and the reasons for
 * refusal. A text goes through parse, which returns null and fills in a problem when it refuses. A
 * SkeletonPose is then built from the data in its set-up state, and apply puts it at a time of one
 * animation. Bones and slots can be read straight after that, but world transforms only after
 * updateWorldTransforms. Most pose tests share the arm below, whose bones, slots and animations
 * they address by index in file order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/skeleton.h"

namespace engine {
namespace {

// An arm: a shoulder with an upper arm and a hand, a blinking lid and a
// wave that bends the elbow.
constexpr const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "shoulder", "parent": "root", "x": 10, "y": 20, "length": 40},
    {"name": "hand", "parent": "shoulder", "x": 40, "rotation": 0, "scaleX": 2}
  ],
  "slots": [
    {"name": "sleeve", "bone": "shoulder", "attachment": "sleeve"},
    {"name": "lid", "bone": "hand", "attachment": null, "color": "FF000080"}
  ],
  "animations": [
    {"name": "wave", "bones": {
       "shoulder": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "smooth"},
                               {"time": 2, "angle": 30, "curve": "stepped"}, {"time": 3, "angle": 0}],
                    "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 4, "y": -8}]},
       "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}]}}},
    {"name": "blink", "duration": 4, "slots": {
       "lid": {"attachment": [{"time": 0.5, "name": "lid_closed"}, {"time": 0.6, "name": null}],
               "alpha": [{"time": 0, "alpha": 0}, {"time": 1, "alpha": 1}]}}}
  ]
})";

// Parses the arm with its lengths multiplied by scale. A failed parse is reported here but still
// returned as null, so callers assert on the result before using it.
std::shared_ptr<SkeletonData> arm(float scale = 1) {
    std::string problem;
    auto data = SkeletonData::parse(kArm, scale, problem);
    EXPECT_TRUE(data) << problem;
    return data;
}

TEST(SkeletonData, ReadsBonesSlotsAndAnimationsInFileOrder) {
    auto data = arm();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are indices into the same list, and -1 marks a bone without one.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_FLOAT_EQ(data->bones[1].length, 40);
    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[0].name, "sleeve");
    // A null attachment becomes -1, meaning that the slot shows nothing.
    EXPECT_EQ(data->slots[1].attachment, -1);
    // Two hex digits per channel with alpha last: 80 is 128.
    EXPECT_EQ(data->slots[1].color, (Color4B{255, 0, 0, 128}));
    ASSERT_EQ(data->animations.size(), 2u);
    EXPECT_EQ(data->animations[0].name, "wave");
    EXPECT_EQ(data->animations[1].name, "blink");
    // The last key's time unless a duration is given.
    EXPECT_FLOAT_EQ(data->animations[0].duration, 3);
    // The tracks of wave end at 1, 2 and 3, and the latest counts. Those of blink end at 1, but
    // the file gives 4.
    EXPECT_FLOAT_EQ(data->animations[1].duration, 4);
    // Each name is listed once, in the order the file first mentions it, and null adds none.
    // Attachment numbers index this list.
    EXPECT_EQ(data->attachmentNames, (std::vector<std::string>{"sleeve", "lid_closed"}));
}

TEST(SkeletonData, ScaleAppliesToLengthsButNotToAnglesOrScales) {
    auto data = arm(0.5f);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[1].x, 5);
    EXPECT_FLOAT_EQ(data->bones[1].y, 10);
    EXPECT_FLOAT_EQ(data->bones[1].length, 20);
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2);
    SkeletonPose pose(*data);
    // At 2 s the translate key is (4, -8). It is halved like the set-up position and added to it,
    // while the 30 degrees stay as they are.
    pose.apply(data->animations[0], 2);
    EXPECT_FLOAT_EQ(pose.bones()[1].x, 5 + 2);
    EXPECT_FLOAT_EQ(pose.bones()[1].y, 10 - 4);
    EXPECT_FLOAT_EQ(pose.bones()[1].rotation, 30);
}

TEST(SkeletonData, DamagedDataIsRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a fragment of the expected message, so the wording around it may change. The
    // first bone case names a parent that does exist but comes later in the file: parents must
    // stand before their children.
    const Case cases[] = {
        {"{\"bones\": [", "JSON"},
        {"[]", "object"},
        {"{}", "no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "earlier"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "number"},
        {R"({"bones": [{"x": 1}]})", "name"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "no bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "colour"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"b": {}}}]})", "no bone"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "slots": {"s": {}}}]})", "no slot"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"spin": [{}]}}}]})",
         "spin"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate": []}}}]})",
         "non-empty"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate":
             [{"time": 1}, {"time": 0.5}]}}}]})",
         "time order"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate":
             [{"time": 0, "curve": "wobbly"}]}}}]})",
         "unknown curve \"wobbly\""},
        // Named by its kind, not printed: it may be nested far too deep to print.
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate":
             [{"time": 0, "curve": {"ease": [1, 2]}}]}}}]})",
         "unknown curve (object)"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x"}, {"name": "x"}]})", "twice"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(SkeletonData::parse(c.json, 1, problem)) << c.json;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.json << " -> " << problem;
    }
    std::string problem;
    // The text is good here; a scale of 0 is refused by itself.
    EXPECT_FALSE(SkeletonData::parse(kArm, 0, problem));
}

// n entries made by entry(i), joined by commas.
std::string listOf(std::size_t n, const std::function<std::string(std::size_t)>& entry) {
    std::string list;
    // The comma goes before every entry but the first, so no entries give an empty string.
    for (std::size_t i = 0; i < n; ++i) list += (i ? ", " : "") + entry(i);
    return list;
}

// Each limit is tried from both sides: a text that just reaches it and one that exceeds it by one.
// The texts are built from the class's own constants, so they follow when a limit is changed.
TEST(SkeletonData, CountsAboveTheLimitsAreRefused) {
    // Bone 0 is called b0, the bone the generated slots hang on.
    auto bone = [](std::size_t i) { return "{\"name\": \"b" + std::to_string(i) + "\"}"; };
    auto slot = [](std::size_t i) { return "{\"name\": \"s" + std::to_string(i) + "\", \"bone\": \"b0\"}"; };
    auto key = [](std::size_t i) { return "{\"time\": " + std::to_string(i) + "}"; };
    // Each key brings a name of its own, and the times rise with i, as keys out of time order are
    // refused.
    auto switchTo = [](std::size_t i) {
        return "{\"time\": " + std::to_string(i) + ", \"name\": \"r" + std::to_string(i) + "\"}";
    };
    auto rotate = [&](std::size_t keys) {
        return R"({"bones": [{"name": "b0"}], "animations": [{"name": "x", "bones": {"b0": {"rotate": [)" +
               listOf(keys, key) + "]}}}]}";
    };
    // Region names switched to on two slots, at most kMaxKeys on each.
    auto switches = [&](std::size_t names) {
        // Sharing the names between two slots keeps the first list within the key limit, so that
        // the limit on names is the one reached. The second list goes on counting where the first
        // stopped, so no name occurs twice.
        const std::size_t first = std::min(names, SkeletonData::kMaxKeys);
        auto later = [&](std::size_t i) { return switchTo(first + i); };
        return R"({"bones": [{"name": "b0"}], "slots": [{"name": "s0", "bone": "b0"}, {"name": "s1", "bone": "b0"}],
                  "animations": [{"name": "x", "slots": {"s0": {"attachment": [)" +
               listOf(first, switchTo) + "]}, \"s1\": {\"attachment\": [" + listOf(names - first, later) +
               "]}}}]}";
    };
    // A complete skeleton to pad with spaces: they change the size of the text but not its
    // meaning.
    const std::string kSmall = "{\"bones\": [{\"name\": \"b0\"}]}";
    struct Case {
        std::string within, beyond, reason;
    };
    // In the nesting case the outer object, the bone list and the bone already make three levels,
    // so kMaxDepth - 3 brackets reach the limit exactly and one more goes past it.
    const Case cases[] = {
        {"{\"bones\": [" + listOf(SkeletonData::kMaxBones, bone) + "]}",
         "{\"bones\": [" + listOf(SkeletonData::kMaxBones + 1, bone) + "]}", "bones"},
        {"{\"bones\": [{\"name\": \"b0\"}], \"slots\": [" + listOf(SkeletonData::kMaxSlots, slot) + "]}",
         "{\"bones\": [{\"name\": \"b0\"}], \"slots\": [" + listOf(SkeletonData::kMaxSlots + 1, slot) + "]}",
         "slots"},
        {rotate(SkeletonData::kMaxKeys), rotate(SkeletonData::kMaxKeys + 1), "keys"},
        {switches(SkeletonData::kMaxAttachments), switches(SkeletonData::kMaxAttachments + 1),
         "region names"},
        {"{\"bones\": [{\"name\": \"b0\", \"x\": " + std::string(SkeletonData::kMaxDepth - 3, '[') + "1" +
             std::string(SkeletonData::kMaxDepth - 3, ']') + "}]}",
         "{\"bones\": [{\"name\": \"b0\", \"x\": " + std::string(SkeletonData::kMaxDepth - 2, '[') + "1" +
             std::string(SkeletonData::kMaxDepth - 2, ']') + "}]}",
         "nested more than"},
        {kSmall + std::string(SkeletonData::kMaxFileBytes - kSmall.size(), ' '),
         kSmall + std::string(SkeletonData::kMaxFileBytes - kSmall.size() + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string problem;
        // The result is ignored, because the text may be refused for something else, such as an x
        // that is a list and not a number. Only the limit's own message must be missing.
        SkeletonData::parse(c.within, 1, problem);
        EXPECT_EQ(problem.find(c.reason), std::string::npos) << problem;
        // Emptied so that the next check sees only the message of the second parse.
        problem.clear();
        EXPECT_FALSE(SkeletonData::parse(c.beyond, 1, problem));
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

TEST(SkeletonPose, KeysInterpolateAlongTheirCurves) {
    auto data = arm();
    ASSERT_TRUE(data);
    const AnimationData& wave = data->animations[0];
    struct Case {
        float time;
        float angle;
    };
    // A key's curve shapes the stretch from that key to the next, and a key without one is linear.
    // At 1.25 the smooth stretch from 90 to 30 is a quarter through: 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, so the angle is 90 - 9.375 = 80.625.
    const Case cases[] = {
        {0, 0},
        {0.5f, 45},                   // linear half way
        {1, 90},                      // on a key
        {1.25f, 90 - 60 * 0.15625f},  // smooth: 3t^2 - 2t^3 at t = 0.25
        {1.5f, 60},                   // smooth is symmetric about its middle
        {2.5f, 30},                   // stepped holds its value to the next key
        {3, 0},
        {7, 0},  // past the last key
    };
    for (const Case& c : cases) {
        SkeletonPose pose(*data);
        pose.apply(wave, c.time);
        EXPECT_NEAR(pose.bones()[1].rotation, c.angle, 1e-4) << "at " << c.time;
    }
    SkeletonPose pose(*data);
    // Half way to the scale key at 1 s the factors are 2 and 0.75, and a quarter of the way to the
    // translate key at 2 s the shift is 4 * 0.25 = 1.
    pose.apply(wave, 0.5f);
    EXPECT_FLOAT_EQ(pose.bones()[2].scaleX, 2 * 2);  // keyed scales multiply the set-up scale
    EXPECT_FLOAT_EQ(pose.bones()[2].scaleY, 0.75f);
    EXPECT_FLOAT_EQ(pose.bones()[1].x, 10 + 1);
}

TEST(SkeletonPose, SlotKeysSwitchAttachmentsAndFadeAlpha) {
    auto data = arm();
    ASSERT_TRUE(data);
    const AnimationData& blink = data->animations[1];
    // The index of lid_closed in the attachment names; sleeve is 0.
    const int closed = 1;
    struct Case {
        float time;
        int attachment;
        float alpha;
    };
    // Attachments switch at their key and hold until the next, so 0.55 still shows the closed lid.
    // Before the first key the set-up attachment stays, here none. Alpha blends between its keys
    // and replaces the set-up alpha: at 0.5 it is 0.5, not half of 128 / 255.
    const Case cases[] = {
        {0, -1, 0}, {0.5f, closed, 0.5f}, {0.55f, closed, 0.55f}, {0.6f, -1, 0.6f}, {2, -1, 1}};
    for (const Case& c : cases) {
        SkeletonPose pose(*data);
        pose.apply(blink, c.time);
        EXPECT_EQ(pose.slots()[1].attachment, c.attachment) << "at " << c.time;
        EXPECT_NEAR(pose.slots()[1].alpha, c.alpha, 1e-5) << "at " << c.time;
    }
    // No animation is applied to this pose, so it shows the set-up state.
    SkeletonPose pose(*data);
    EXPECT_NEAR(pose.slots()[1].alpha, 128 / 255.0, 1e-6);  // the set-up colour's alpha
    EXPECT_EQ(pose.slots()[0].attachment, 0);
}

TEST(SkeletonPose, ChildBonesFollowTheirParentsRotationAndScale) {
    std::string problem;
    auto data = SkeletonData::parse(R"({"bones": [
        {"name": "root", "x": 100, "y": 50},
        {"name": "upper", "parent": "root", "rotation": 90, "scaleX": 2},
        {"name": "lower", "parent": "upper", "x": 10, "rotation": -90}
    ]})",
                                    1, problem);
    ASSERT_TRUE(data) << problem;
    SkeletonPose pose(*data);
    // Fills in the matrices that world() returns.
    pose.updateWorldTransforms();
    const std::vector<Affine>& world = pose.world();
    // A quarter turn clockwise takes the upper bone's x axis down the screen.
    Vec2 tip = world[1].apply({10, 0});
    // The point 10 along the bone is stretched by scaleX to 20, and y counts upwards, so down
    // means 50 - 20.
    EXPECT_NEAR(tip.x, 100, 1e-4);
    EXPECT_NEAR(tip.y, 50 - 20, 1e-4);
    // The lower bone sits at the upper one's scaled tip and turns back.
    Vec2 elbow = world[2].apply({0, 0});
    EXPECT_NEAR(elbow.x, 100, 1e-4);
    EXPECT_NEAR(elbow.y, 30, 1e-4);
    Vec2 wrist = world[2].apply({5, 0});
    // 5 and not 10: the upper bone stretches only along its own x axis, and after the turn back
    // the lower bone's x axis lies across it.
    EXPECT_NEAR(wrist.x, 100 + 5, 1e-4);
    EXPECT_NEAR(wrist.y, 30, 1e-4);
}

TEST(Atlas, ReadsThePageAndItsRegions) {
    std::string problem;
    // The text mixes in what a parser must put up with: a comment, a blank line, a Windows line
    // end, a space in the page name and two spaces between fields.
    auto atlas = Atlas::parse(
        "# the pig's parts\n"
        "page Pig parts.png\r\n"
        "size 256 128\n"
        "\n"
        "region head 0 0 100 90 50 80.5\n"
        "region ear  100 0 40 60 20 55\n",
        problem);
    ASSERT_TRUE(atlas) << problem;
    // The name keeps its inner space but loses the carriage return.
    EXPECT_EQ(atlas->page, "Pig parts.png");
    EXPECT_EQ(atlas->pageWidth, 256);
    ASSERT_EQ(atlas->regions.size(), 2u);
    const AtlasRegion* head = atlas->find("head");
    ASSERT_TRUE(head);
    // After the name a region gives x, y, width, height and the two pivot coordinates; the pivot
    // may be a fraction.
    EXPECT_EQ(head->height, 90);
    EXPECT_FLOAT_EQ(head->pivotY, 80.5f);
    EXPECT_EQ(atlas->find("ear")->x, 100);
    // An unknown name gives null.
    EXPECT_FALSE(atlas->find("tail"));
}

TEST(Atlas, DamagedAtlasIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // In the first "beyond" case 8 + 4 = 12 passes the page width of 10. In the last, x plus width
    // is 2147485000, more than a 32-bit int holds, so the check must not be fooled by a sum that
    // wraps round. A width of 4097 is refused, while the next test uses 4096.
    const Case cases[] = {
        {"", "missing"},
        {"size 10 10\n", "missing"},
        {"page a.png\nsize 10\n", "size"},
        {"page a.png\nsize 10 -4\n", "size"},
        {"page a.png\nsize 10 10\nregion a 0 0 4\n", "region takes"},
        {"page a.png\nsize 10 10\nregion a 0 0 4 4 x 1\n", "region takes"},
        {"page a.png\nsize 10 10\nregion a 0 0 0 4 0 0\n", "no area"},
        {"page a.png\nsize 10 10\nregion a 8 0 4 4 0 0\n", "beyond"},
        {"page a.png\nsize 10 10\nregion a 0 0 4 4 0 0\nregion a 4 4 4 4 0 0\n", "twice"},
        {"page a.png\nsize 10 10\nframe a\n", "unknown"},
        {"page a.png\npage b.png\nsize 10 10\n", "one page"},
        {"page a.png\nsize 4097 10\n", "size"},
        {"page a.png\nsize 10 10\nregion a 2147483000 0 2000 4 0 0\n", "beyond"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(Atlas::parse(c.text, problem)) << c.text;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.text << " -> " << problem;
    }
}

TEST(Atlas, MoreRegionsThanTheLimitAreRefused) {
    auto atlasOf = [](std::size_t regions) {
        std::string text = "page a.png\nsize 4096 4096\n";
        // The names differ, so none is refused as a duplicate. Taking i modulo 4000 keeps x on the
        // 4096 wide page however large the limit is.
        for (std::size_t i = 0; i < regions; ++i)
            text += "region r" + std::to_string(i) + " " + std::to_string(i % 4000) + " 0 1 1 0 0\n";
        return text;
    };
    std::string problem;
    EXPECT_TRUE(Atlas::parse(atlasOf(Atlas::kMaxRegions), problem)) << problem;
    EXPECT_FALSE(Atlas::parse(atlasOf(Atlas::kMaxRegions + 1), problem));
    // Without this check, a refusal for some other reason would pass as well.
    EXPECT_NE(problem.find("more than"), std::string::npos) << problem;
}

}  // namespace
}  // namespace engine
