/*
 * Launches a miniature game against a made-up window and checks the order of the steps. Launching
 * asks for the context attributes, then calls onLaunch, which opens the view through the opener,
 * sets the design resolution and queues a scene. The opener, attributes, view and manager are
 * global, so the test puts them back at its end.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

// A game in miniature: asks for its view, records the frame size before the
// design resolution, and runs a first scene.
class SmallGame : public Application {
public:
    std::vector<std::string> calls;
    Size frameAtLaunch;

    void chooseGLContextAttributes() override {
        calls.push_back("attributes");
        GLContextAttributes a;
        a.depthBits = 16;
        RenderView::setGLContextAttributes(a);
    }
    bool onLaunch() override {
        calls.push_back("launch");
        SceneManager& manager = SceneManager::instance();
        // A view that is already set is kept, and then the opener is not called.
        if (!manager.renderView()) manager.setRenderView(RenderView::create("Small"));
        // Has to come before the design resolution is set: after that windowSize gives 1024 by
        // 768, no longer the frame's pixels.
        frameAtLaunch = manager.windowSize();
        manager.renderView()->setDesignResolution(1024, 768, FitPolicy::ExactFit);
        manager.runFirstScene(Scene::create());
        return true;
    }
};

TEST(Application, LaunchAsksForAttributesThenOpensTheViewTheHostMakes) {
    std::string openedTitle;
    int openerDepth = 0;
    // The size written to pixels becomes the frame size. The opener holds references to locals of
    // this test, so it must be removed before they go.
    RenderView::setOpener([&](const std::string& title, Size& pixels) {
        openedTitle = title;
        openerDepth = RenderView::glContextAttributes().depthBits;
        pixels = {1920, 1080};
        return true;
    });
    {
        // The inner block ends the game's life early, so that the cleared instance can be checked
        // after it.
        SmallGame game;
        EXPECT_EQ(Application::instance(), &game);
        EXPECT_TRUE(game.launch());
        EXPECT_EQ(game.calls, (std::vector<std::string>{"attributes", "launch"}));
        EXPECT_EQ(openedTitle, "Small");
        EXPECT_EQ(openerDepth, 16);  // the window is made with the game's attributes
        EXPECT_EQ(game.frameAtLaunch, (Size{1920, 1080}));
        EXPECT_EQ(SceneManager::instance().windowSize(), (Size{1024, 768}));
        EXPECT_EQ(SceneManager::instance().renderView()->frameSize(), (Size{1920, 1080}));

        // The first scene runs from the next step on.
        EXPECT_EQ(SceneManager::instance().runningScene(), nullptr);
        SceneManager::instance().stepFrame();
        EXPECT_NE(SceneManager::instance().runningScene(), nullptr);
    }
    EXPECT_EQ(Application::instance(), nullptr);
    RenderView::setOpener(nullptr);
    RenderView::setGLContextAttributes({});
    SceneManager::instance().end();
    SceneManager::instance().setRenderView(nullptr);
}

}  // namespace
