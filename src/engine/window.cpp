/*
 * Opens an SDL window by trying GL drivers and buffer settings until one pair gives an accelerated
 * renderer, then turns SDL's queue into engine events. Window::open() takes one reference on the
 * video subsystem to keep it up and another for the window, which the destructor gives back.
 * poll() and wait() pass events through translate(), which remembers whether the mouse or a finger
 * holds the touch and whether the window is minimised. Sizes come from the renderer in pixels, so
 * mouse points in window units are converted.
 */
#include "engine/window.h"

#include <SDL.h>

#include <cstring>

#include "engine/sdl_renderer.h"

namespace engine {

namespace {

// The index of SDL's render driver of this name, or -1.
int renderDriver(const char* name) {
    // SDL_CreateRenderer() takes this index to pin the driver but reads -1 as "the first that
    // fits", so the caller has to skip a driver that was not found.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// These settings are global to SDL and count when a window and its context are made, so this runs
// before each SDL_CreateWindow(). A multisampling of 4 asks for 1 sample buffer with 4 samples, 0
// for none.
void askForGl(const GlAttributes& gl, bool depthAndStencil) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthAndStencil ? gl.depth : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depthAndStencil ? gl.stencil : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, gl.multisampling > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, gl.multisampling);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the environment decides
    // A finger is a touch of its own; SDL's mouse made from it would be a second one.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The video subsystem and the GL library stay up once started (the GL
    // drivers are not worth unloading), unless the next window wants another
    // video driver.
    static bool videoKept = false;
    if (videoKept) {
        const char* current = SDL_GetCurrentVideoDriver();
        const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const bool offscreenNow = current && std::strcmp(current, "offscreen") == 0;
        const bool offscreenWanted = wanted && std::strcmp(wanted, "offscreen") == 0;
        if (offscreenNow != offscreenWanted) {
            // Gives back the library and the reference held since the last start. SDL counts
            // references, so the driver goes down here if no other Window holds its own.
            SDL_GL_UnloadLibrary();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            videoKept = false;
        }
    }
    if (!videoKept) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display to open a window on (") + SDL_GetError() +
                    "); set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one";
            return nullptr;
        }
        videoKept = true;
        SDL_GL_LoadLibrary(nullptr);  // held, so that closing a window keeps it
    }
    // A second reference, for this window: the first open() brings the count to 2 and closing the
    // window takes it back to 1, so the drivers stay loaded.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "); set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window);
    // With no display SDL falls back to drawing offscreen, where nobody sees
    // the game: that is only right when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // SDL_GetHint() also sees the environment, so SDL_VIDEODRIVER=dummy passes here, while a dummy
    // driver that SDL picked by itself is refused.
    if (!options.offscreen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        error =
            "no display to open a window on; set DISPLAY, or SDL_VIDEODRIVER=offscreen to draw without one";
        return nullptr;
    }
    // SDL's software renderer cannot draw large textured triangles, so only
    // the GL renderers will do.
    const char* const drivers[] = {"opengl", "opengles2"};
    std::string tried;
    for (const char* driver : drivers) {
        if (options.offscreen && std::strcmp(driver, "opengl") == 0) continue;
        const int index = renderDriver(driver);
        if (index < 0) continue;
        // If depth and stencil buffers cannot be had, a second try asks for none: by default 24
        // and 8 bits, then 0 and 0. Each try makes a new window, as the pixel format is fixed at
        // its creation.
        for (bool depthAndStencil : {true, false}) {
            askForGl(options.gl, depthAndStencil);
            if (std::strcmp(driver, "opengles2") == 0) {
                SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
                SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
                SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            }
            const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
            window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
            if (!window->window_) {
                tried += std::string(" ") + driver + ": " + SDL_GetError() + ";";
                continue;
            }
            window->sdlRenderer_ = SDL_CreateRenderer(window->window_, index, SDL_RENDERER_ACCELERATED);
            if (window->sdlRenderer_) break;
            tried += std::string(" ") + driver + ": " + SDL_GetError() + ";";
            // The pointer is cleared along with the window, or ~Window would destroy it a second
            // time when every try fails.
            SDL_DestroyWindow(window->window_);
            window->window_ = nullptr;
        }
        if (window->sdlRenderer_) break;
    }
    if (!window->sdlRenderer_) {
        error = "no GL renderer for the window:" + (tried.empty() ? std::string(" none available") : tried);
        return nullptr;  // ~Window releases the video subsystem
    }
    window->renderer_ = std::make_unique<SdlRenderer>(window->sdlRenderer_);
    return window;
}

// Undoes open() in reverse: the back end goes before the SDL renderer it draws with, and that
// before its window. Both pointers may be null, since a failed open() also ends here.
Window::~Window() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer& Window::renderer() { return *renderer_; }

Size Window::pixels() const { return renderer_->windowPixels(); }

// Takes window units, not pixels. The new pixel size comes back as a Resized event.
void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

// Scales by pixels per window unit: in a window 1024 wide with 2048 pixels, x = 100 becomes 200. A
// zero size leaves the point as it is instead of dividing by zero.
Vec2 Window::toPixels(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Size px = pixels();
    return {w > 0 ? x * px.width / w : x, h > 0 ? y * px.height / h : y};
}

// Events that mean nothing to the engine are swallowed on the way, so false means the queue is
// empty.
bool Window::poll(WindowEvent& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (translate(&e, event)) return true;
    return false;
}

// Can return false before the time is up, when the event that ended the wait is one translate()
// drops. A caller that needs the full time has to wait again.
bool Window::wait(WindowEvent& event, int milliseconds) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, milliseconds) && translate(&e, event)) return true;
    return poll(event);
}

bool Window::translate(const void* sdlEvent, WindowEvent& event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    using Type = WindowEvent::Type;
    // A cleared event has the type Quit, so a caller must not act on it when this returns false.
    event = {};
    switch (e.type) {
        case SDL_QUIT:
            event.type = Type::Quit;
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || finger_ >= 0)
                return false;
            mouseDown_ = true;
            event.type = Type::TouchBegan;
            event.point = toPixels(float(e.button.x), float(e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return false;
            event.type = Type::TouchMoved;
            event.point = toPixels(float(e.motion.x), float(e.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release counts when its press was taken here; one that follows a lost focus is
            // dropped.
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
            mouseDown_ = false;
            event.type = Type::TouchEnded;
            event.point = toPixels(float(e.button.x), float(e.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down owns the touch until it lifts: while finger 5 is held, the
            // down, moves and lift of finger 6 are dropped.
            const long long id = (long long)e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                if (finger_ >= 0 || mouseDown_) return false;  // one finger at a time
                finger_ = id;
                event.type = Type::TouchBegan;
            } else if (id != finger_) {
                return false;
            } else if (e.type == SDL_FINGERMOTION) {
                event.type = Type::TouchMoved;
            } else {
                finger_ = -1;
                event.type = Type::TouchEnded;
            }
            // SDL gives finger positions as fractions of the window, so they scale straight to
            // pixels: 0.5 across 2048 pixels is 1024.
            const Size px = pixels();
            event.point = {e.tfinger.x * px.width, e.tfinger.y * px.height};
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return false;
            event.type = Type::KeyPressed;
            event.key = e.key.keysym.sym;
            return true;
        case SDL_KEYUP:
            event.type = Type::KeyReleased;
            event.key = e.key.keysym.sym;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized_ = true;
            event.type = Type::Minimized;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized_ = false;
            event.type = Type::Restored;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The touch ends with the focus; a button released
                    // elsewhere must not end a later one.
                    mouseDown_ = false;
                    // No TouchEnded is sent for the touch dropped here, so whoever receives
                    // FocusLost must end it.
                    finger_ = -1;
                    event.type = Type::FocusLost;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    event.type = Type::FocusGained;
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Going to the background can be reported by the app event and by this one;
                    // the flag drops the second.
                    if (minimized_) return false;
                    minimized_ = true;
                    event.type = Type::Minimized;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SHOWN also comes when the window first appears, which is no return from the
                    // background.
                    if (!minimized_) return false;
                    minimized_ = false;
                    event.type = Type::Restored;
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    event.type = Type::Resized;
                    event.pixels = pixels();
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace engine
