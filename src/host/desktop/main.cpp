// The desktop program: opens a window when the game asks for its view, hands
// the game the mouse (or a finger) as its touch and the keyboard as its keys,
// and runs the frame loop: input, fixed steps, drawing, then sleep until the
// next frame is due. Minimising the window is going to the background;
// closing it quits.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/audio_engine.h"
#include "engine/draw_context.h"
#include "engine/file_locator.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/window.h"
#include "shell/bridges/desktop_java_side.h"

// The game library defines its entry; a library built without one is told
// apart from a crash.
#pragma weak game_native_entry

namespace {

using Clock = std::chrono::steady_clock;

// Asked to stop from outside (Ctrl-C, the desktop logging out): quit as if the
// window were closed.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

struct Host {
    std::unique_ptr<engine::Window> window;
    std::string windowError;
    bool quit = false;
    bool inBackground = false;

    // The game asks for its view with a title: that is when the window opens.
    bool openWindow(const std::string& title, engine::Size& pixels) {
        const engine::GLContextAttributes gl = engine::RenderView::glContextAttributes();
        engine::WindowOptions options;
        options.title = title;
        options.width = 1024;
        options.height = 768;
        options.gl = {gl.redBits,   gl.greenBits,   gl.blueBits,          gl.alphaBits,
                      gl.depthBits, gl.stencilBits, gl.multisamplingCount};
        window = engine::Window::open(options, windowError);
        if (!window) return false;
        pixels = window->pixels();
        return true;
    }

    void handle(const engine::WindowEvent& event) {
        using Type = engine::WindowEvent::Type;
        engine::SceneManager& manager = engine::SceneManager::instance();
        engine::InputDispatcher& input = manager.input();
        engine::Application* app = engine::Application::instance();
        switch (event.type) {
            case Type::TouchBegan:
                input.touchDown(0, event.point);
                break;
            case Type::TouchMoved:
                input.touchMove(0, event.point);
                break;
            case Type::TouchEnded:
                input.touchUp(0, event.point);
                break;
            case Type::TouchCancelled:
                input.touchCancel(0);
                break;
            case Type::KeyPressed:
                input.keyDown(event.key);
                break;
            case Type::KeyReleased:
                input.keyUp(event.key);
                break;
            case Type::FocusLost:
                input.focusLost();
                break;
            case Type::FocusGained:
                break;
            case Type::Minimized:
                input.focusLost();
                if (app && !inBackground) {
                    inBackground = true;
                    app->onEnterBackground();
                }
                break;
            case Type::Restored:
                if (app && inBackground) {
                    inBackground = false;
                    app->onEnterForeground();
                }
                break;
            case Type::Resized:
                if (manager.renderView()) manager.renderView()->setFrameSize(event.pixels);
                break;
            case Type::Quit:
                quit = true;
                break;
        }
    }

    void draw() {
        engine::SceneManager& manager = engine::SceneManager::instance();
        engine::Scene* scene = manager.runningScene();
        engine::Renderer& renderer = window->renderer();
        renderer.setDesignSize(manager.windowSize());
        renderer.beginFrame({0, 0, 0, 255});
        if (scene) {
            engine::DrawContext context(renderer);
            context.visit(*scene);
        }
        renderer.endFrame();
    }

    void run() {
        engine::SceneManager& manager = engine::SceneManager::instance();
        auto last = Clock::now();
        auto nextFrame = last;
        while (!quit) {
            if (stopRequested) break;
            engine::WindowEvent event;
            while (!quit && window->poll(event)) handle(event);
            if (quit) break;

            if (!manager.isFrameLoopRunning()) {
                // In the background: nothing runs or draws; wait for the
                // window to come back.
                if (window->wait(event, 250)) handle(event);
                last = nextFrame = Clock::now();
                continue;
            }

            const auto now = Clock::now();
            const double passed = std::chrono::duration<double>(now - last).count();
            last = now;
            manager.advance(passed);
            draw();

            // Sleep until the next frame, waking for input.
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(manager.frameInterval()));
            nextFrame += interval;
            const auto after = Clock::now();
            if (nextFrame < after) nextFrame = after;
            while (!quit) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - Clock::now());
                if (left.count() <= 0) break;
                if (window->wait(event, int(left.count()))) handle(event);
            }
        }
    }
};

}  // namespace

int main() {
    // The built assets sit beside the program; started from elsewhere, the
    // program still finds them there.
    const std::optional<std::string> assets = engine::findAssetFolder();
    if (!assets) {
        std::fprintf(stderr, "tavrelo: no assets folder beside the program or in the current folder\n");
        return 2;
    }
    engine::setAssetFolder(*assets);

    Host host;
    engine::RenderView::setOpener(
        [&host](const std::string& title, engine::Size& pixels) { return host.openWindow(title, pixels); });

    if (!game_native_entry) {
        std::fprintf(stderr, "tavrelo: the game library has no entry\n");
        return 3;
    }
    // No Java VM here: the bridges talk to a stand-in that shows no adverts.
    useDesktopJavaSide();
    game_native_entry(nullptr);
    engine::Application* app = engine::Application::instance();
    if (!app) {
        std::fprintf(stderr, "tavrelo: the game made no application object\n");
        return 3;
    }
    const bool launched = app->launch();
    if (!host.window) {
        std::fprintf(stderr, "tavrelo: cannot open a window: %s\n",
                     host.windowError.empty() ? "the game asked for none" : host.windowError.c_str());
        engine::SceneManager::instance().end();
        return 1;
    }
    if (!launched) {
        std::fprintf(stderr, "tavrelo: the game failed to start\n");
        engine::SceneManager::instance().end();
        return 3;
    }

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    host.run();

    // The scene and every node go before the window and its textures.
    engine::SceneManager::instance().end();
    engine::closeAudioDevice();
    host.window.reset();
    return 0;
}
