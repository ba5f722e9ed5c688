#pragma once

// The application object and the render view.
//
// A game derives one class from Application and makes exactly one instance;
// constructing it registers it. The host then calls Application::launch(),
// which asks for the GL context attributes and calls the launch handler, and
// tells it about moving to the background and back.
//
// The render view knows the window's frame size in pixels and the design
// resolution that the scenes see. With the exact-fit policy the design frame
// is stretched over the whole window, each axis on its own.

#include <functional>
#include <memory>
#include <string>

#include <jni.h>

#include "geometry.h"

namespace engine {

struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

enum class FitPolicy { ExactFit };

class RenderView {
public:
    // Opens the view. A host may install an opener that makes a window with
    // this title and reports its size in pixels; with none (tests), the frame
    // size is the default frame size.
    static std::unique_ptr<RenderView> create(const std::string& title);
    using Opener = std::function<bool(const std::string& title, Size& framePixels)>;
    static void setOpener(Opener opener);
    static void setDefaultFrameSize(Size pixels);

    RenderView(std::string title, Size framePixels);

    const std::string& title() const { return title_; }

    void setFrameSize(Size pixels) { frame_ = pixels; }
    Size frameSize() const { return frame_; }

    void setDesignResolution(float width, float height, FitPolicy policy);
    bool hasDesignResolution() const { return hasDesign_; }
    // The design size, or the frame size while none is set.
    Size designResolutionSize() const { return hasDesign_ ? design_ : frame_; }

    // Window pixels (origin top left) <-> design units (origin bottom left).
    Vec2 viewToDesign(Vec2 pixel) const;
    Vec2 designToView(Vec2 design) const;
    // The box in window pixels, origin top left, that a design box covers.
    Rect screenBoxOf(const Rect& designBox) const;

    static void setGLContextAttributes(const GLContextAttributes& attributes);
    static GLContextAttributes glContextAttributes();

private:
    std::string title_;
    Size frame_;
    Size design_;
    bool hasDesign_ = false;
    bool open_ = true;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered instance, or null.
    static Application* instance();

    // Asks for the GL context attributes, then calls the launch handler.
    // Returns what the handler returns.
    bool launch();

    // The launch handler: builds the first scene and runs it.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // Hands the GL context attributes to RenderView::setGLContextAttributes.
    virtual void chooseGLContextAttributes() {}
};

}  // namespace engine

// The game library's entry, which the game defines: a host calls it once
// after loading the library, on its own thread, before the frame loop
// starts. It makes the application object; env is the Java environment (null
// where there is none).
extern "C" void game_native_entry(JNIEnv* env);
