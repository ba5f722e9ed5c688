#pragma once

// The desktop window: an SDL window with a GL (or GLES) renderer, the
// renderer back end that draws into it, and the pump that turns SDL's events
// into the engine's own. The left mouse button and a finger are the touch;
// points are window pixels with the origin at the top left.
//
// Without a display, opening fails with a clear message. With `offscreen`
// the window is drawn without one (SDL's offscreen video driver and its
// GLES 2 renderer), for screenshots and tests that read pixels back.

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowEvent {
    enum class Type {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Resized,
        Quit,
    };
    Type type = Type::Quit;
    Vec2 point;   // touches: window pixels, origin top left
    int key = 0;  // keys: the SDL key code
    Size pixels;  // resizes: the new size in pixels
};

// What the GL context is asked for.
struct GlAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisampling = 0;
};

struct WindowOptions {
    std::string title = "";
    int width = 1024;
    int height = 768;
    bool offscreen = false;
    GlAttributes gl;
};

class SdlRenderer;

class Window {
public:
    // Null, with the reason in error, when no window can be opened: no
    // display, or no GL renderer.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& renderer();

    // The next pending event; false when there is none.
    bool poll(WindowEvent& event);
    // Waits at most this long for an event (sleeping between frames).
    bool wait(WindowEvent& event, int milliseconds);

    Size pixels() const;
    void resize(int width, int height);

private:
    Window() = default;
    bool translate(const void* sdlEvent, WindowEvent& event);
    Vec2 toPixels(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    long long finger_ = -1;  // the finger that holds the touch, if any
    bool mouseDown_ = false;
    bool minimized_ = false;
};

}  // namespace engine
