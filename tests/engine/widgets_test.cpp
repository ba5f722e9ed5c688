// Labels, buttons, frame animations and the progress action, in a running
// scene stepped by hand.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/draw_context.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_bar.h"
#include "engine/recording_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/texture_cache.h"
#include "picture_files.h"

namespace engine {
namespace {

// Runs widgets in the shared SceneManager and steps its frames by hand, so the timings are counted
// in frames rather than read from a clock. SetUp switches the shared texture cache's decoding off
// and starts a scene with one layer; the tests write pictures to a folder, add nodes to that
// layer, step, and read the nodes' state. What is painted is read through draw(), which visits the
// running scene into a recording renderer. The manager and the cache outlive a test, so TearDown
// ends the one and puts the other back.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache().clear();
        cache().setDecoding(false);
        auto scene = Scene::create();
        // The scene owns the layer, and moving the scene's handle into the manager leaves the
        // layer where it is, so this pointer holds until the scene is replaced or ended.
        layer = &scene->addChild(Layer::create());
        manager().runFirstScene(std::move(scene));
        manager().stepFrame();
    }
    void TearDown() override {
        manager().end();
        cache().clear();
        cache().setDecoding(true);
    }
    static SceneManager& manager() { return SceneManager::instance(); }
    static TextureCache& cache() { return TextureCache::shared(); }

    std::vector<std::string> draw() {
        renderer.beginFrame({});
        context.visit(*manager().runningScene());
        return renderer.drawnNames();
    }
    // A touch at a design point; the view is the design frame itself.
    void tap(Vec2 at) {
        // Down and up each get a frame of their own, so a tap costs two steps and whatever the
        // down causes has happened before the up arrives.
        manager().input().touchDown(0, manager().convertToView(at));
        manager().stepFrame();
        manager().input().touchUp(0, manager().convertToView(at));
        manager().stepFrame();
    }

    testing::PictureFolder pictures;
    Layer* layer = nullptr;
    RecordingRenderer renderer;
    // Built from the renderer, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    DrawContext context{renderer};
};

TEST_F(WidgetsTest, AnimationShowsEachFrameForItsDelayAndKeepsTheLast) {
    pictures.solid("walk_1.png", 10, 10, {});
    pictures.solid("walk_2.png", 10, 10, {});
    pictures.solid("walk_3.png", 30, 12, {});
    Sprite& walker = layer->addChild(Sprite::create("walk_1.png"));
    walker.run(animate(Animation({"walk_2.png", "walk_1.png", "walk_3.png"}, 0.15f)));  // 9 steps a frame
    EXPECT_EQ(walker.texture()->name(), "walk_2.png") << "the first frame shows at once";
    std::vector<std::string> shown;
    // Entry i is read after step i + 1, so shown[8] is the state after 9 steps, or 0.15 s, and
    // shown[17] after 18. The three frames last 27 steps; 40 run well past the end.
    for (int step = 0; step < 40; ++step) {
        manager().stepFrame();
        shown.push_back(walker.texture()->name());
    }
    EXPECT_EQ(shown[7], "walk_2.png");
    EXPECT_EQ(shown[8], "walk_1.png") << "the second frame from 0.15 s";
    EXPECT_EQ(shown[16], "walk_1.png");
    EXPECT_EQ(shown[17], "walk_3.png");
    EXPECT_EQ(shown[39], "walk_3.png");
    EXPECT_EQ(walker.contentSize(), (Size{30, 12})) << "a frame brings its own size";
    EXPECT_EQ(walker.numberOfRunningActions(), 0);
}

TEST_F(WidgetsTest, ProgressToFillsOverItsDurationAndEndsExactly) {
    pictures.solid("bar.png", 100, 10, {});
    ProgressBar& bar = layer->addChild(ProgressBar::create(Sprite::create("bar.png")));
    bar.setPercentage(20);
    bar.run(progressTo(2, 100));
    manager().stepSeconds(1);
    // Halfway through the 2 seconds: 20 + (100 - 20) / 2 = 60. The tolerance leaves room for
    // rounding in the summed frame times, which the end value below may not show.
    EXPECT_NEAR(bar.percentage(), 60, 0.01);
    manager().stepSeconds(1);
    EXPECT_EQ(bar.percentage(), 100);
    bar.run(progressTo(0.5f, 150));
    manager().stepSeconds(0.5);
    EXPECT_EQ(bar.percentage(), 100) << "clamped";
}

TEST_F(WidgetsTest, ButtonTakesTouchesThatLandOnItBeforeTheLayer) {
    pictures.solid("yes.png", 100, 60, {});
    pictures.solid("yes_down.png", 100, 60, {});
    Button& yes = layer->addChild(Button::create("yes.png", "yes_down.png"));
    yes.setPosition(850, 550);  // covers 800..900 x 520..580
    std::vector<Button::TouchEvent> heard;
    yes.addTouchEventListener([&](Button&, Button::TouchEvent e) { heard.push_back(e); });
    int layerTouches = 0;
    TouchListener listener;
    listener.began = [&](const Touch&) {
        ++layerTouches;
        return true;
    };
    layer->addTouchListener(listener);

    // This point is 10 units inside the button's lower left corner. Down and up are sent apart,
    // not through tap(), so that the pressed state and picture can be checked between them.
    manager().input().touchDown(0, manager().convertToView({810, 530}));
    manager().stepFrame();
    EXPECT_TRUE(yes.isPressed());
    EXPECT_EQ(draw(), (std::vector<std::string>{"yes_down.png"}));
    manager().input().touchUp(0, manager().convertToView({810, 530}));
    manager().stepFrame();
    EXPECT_FALSE(yes.isPressed());
    EXPECT_EQ(heard, (std::vector{Button::TouchEvent::Began, Button::TouchEvent::Ended}));
    EXPECT_EQ(layerTouches, 0) << "the button swallowed it";

    tap({700, 550});
    EXPECT_EQ(layerTouches, 1) << "a touch beside the button reaches the layer";
    EXPECT_EQ(heard.size(), 2u);

    yes.setPosition(10000, 10000);  // parked: out of reach
    // The button's old centre: with the button moved away, the same point now belongs to the
    // layer.
    tap({850, 550});
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(layerTouches, 2);
}

TEST_F(WidgetsTest, AButtonCallbackMayReplaceTheScene) {
    pictures.solid("no.png", 80, 80, {});
    Button& no = layer->addChild(Button::create("no.png"));
    no.setPosition(200, 200);
    // The callback captures nothing and reaches the manager through its instance, so it depends on
    // no object that goes away with the old scene.
    no.addTouchEventListener([](Button&, Button::TouchEvent e) {
        if (e == Button::TouchEvent::Began) SceneManager::instance().replaceScene(Scene::create());
    });
    tap({200, 200});  // the button dies with its scene; nothing may touch it after
    // The first scene was given one child, the layer, and its replacement none. The layer pointer
    // is dead by now, so only the manager is asked.
    EXPECT_NE(manager().runningScene()->children().size(), 1u);
}

TEST_F(WidgetsTest, LabelRastersOnlyWhenItsTextChanges) {
    const std::filesystem::path font = std::filesystem::path(TAVRELO_ASSET_DIR) / "ARCO for OSX.ttf";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "the game's font is not built";
    std::filesystem::copy_file(font, pictures.path("font.ttf"));

    Label& label = layer->addChild(Label::create("0", "font.ttf", 40));
    label.setPosition(527, 85);
    label.setColor({0, 0, 0});
    const Size one = label.contentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 30);
    const TexturePtr first = label.texture();

    label.setString("0");
    EXPECT_EQ(label.texture(), first) << "same text, no new raster";
    label.setString("37 %");
    EXPECT_NE(label.texture(), first);
    // Four characters against one: the width grows with the text, while the height stays that of a
    // line, whichever characters are in it.
    EXPECT_GT(label.contentSize().width, one.width * 2);
    EXPECT_EQ(label.contentSize().height, one.height);

    draw();
    // An assertion that stops the test, because the checks below index the first call.
    ASSERT_EQ(renderer.calls().size(), 1u);
    EXPECT_EQ(renderer.calls()[0].vertices[0].color, (Color4B{0, 0, 0, 255}))
        << "tinted by the node's colour";
    EXPECT_NEAR(renderer.calls()[0].bounds().midX(), 527, 0.5f);

    // On a window twice the frame's size the text is drawn from a raster
    // twice as fine, in the same box.
    const Size box = label.contentSize();
    const int coarse = label.texture()->width();
    // Twice 1024 x 768 each way. The finer raster is made in the course of drawing, so the width
    // is read only after draw().
    renderer.setWindowPixels({2048, 1536});
    draw();
    EXPECT_EQ(label.contentSize(), box);
    // A few texels of slack, since a text rastered at double size need not round to exactly double
    // the width.
    EXPECT_NEAR(label.texture()->width(), 2 * coarse, 4);
    EXPECT_EQ(renderer.calls()[0].bounds().size, box);
}

TEST_F(WidgetsTest, MissingFontLogsOnceAndLeavesTheLabelEmpty) {
    // Must exist before the labels, whose creation already looks for the font.
    LogCapture log;
    Label& a = layer->addChild(Label::create("0", "no such font.ttf", 40));
    Label& b = layer->addChild(Label::create("1", "no such font.ttf", 40));
    // A third occasion to miss the font, after the two creations; the count below still has to be
    // one. The new text is kept even though it cannot be drawn.
    b.setString("2");
    EXPECT_EQ(log.count("no such font.ttf"), 1);
    EXPECT_EQ(a.contentSize(), Size{});
    EXPECT_EQ(b.string(), "2");
    EXPECT_TRUE(draw().empty());
}

}  // namespace
}  // namespace engine
