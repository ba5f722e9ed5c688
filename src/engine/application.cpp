/*
 * Keeps the registered application and the view settings in file-level variables, and converts
 * between window pixels and design units. The opener, default frame size and context attributes
 * are shared by all views, so the opener and default size must be set before create() to affect
 * the view it makes.
 */
#include "application.h"

#include "scene_manager.h"

namespace engine {

namespace {

Application* registered = nullptr;
RenderView::Opener opener;
Size defaultFrame{1024, 768};
GLContextAttributes contextAttributes;

}  // namespace

// --- render view -------------------------------------------------------------------

std::unique_ptr<RenderView> RenderView::create(const std::string& title) {
    // A copy, so a size reported by the opener goes to this view and leaves the default unchanged.
    Size frame = defaultFrame;
    bool open = true;
    if (opener) open = opener(title, frame);
    auto view = std::make_unique<RenderView>(title, frame);
    view->open_ = open;
    return view;
}

void RenderView::setOpener(Opener o) { opener = std::move(o); }
void RenderView::setDefaultFrameSize(Size pixels) { defaultFrame = pixels; }

RenderView::RenderView(std::string title, Size framePixels) : title_(std::move(title)), frame_(framePixels) {}

void RenderView::setDesignResolution(float width, float height, FitPolicy) {
    // A zero or negative size is ignored and any earlier design size stays.
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    hasDesign_ = true;
}

// Scales each axis on its own, then flips y. With a 1024x768 frame and a 2048x1536 design, pixel
// (512, 192) becomes (1024, 1536 - 384) = (1024, 1152).
Vec2 RenderView::viewToDesign(Vec2 pixel) const {
    const Size d = designResolutionSize();
    const float sx = frame_.width > 0 ? d.width / frame_.width : 1;
    const float sy = frame_.height > 0 ? d.height / frame_.height : 1;
    return {pixel.x * sx, d.height - pixel.y * sy};
}

Vec2 RenderView::designToView(Vec2 design) const {
    const Size d = designResolutionSize();
    const float sx = d.width > 0 ? frame_.width / d.width : 1;
    const float sy = d.height > 0 ? frame_.height / d.height : 1;
    return {design.x * sx, (d.height - design.y) * sy};
}

Rect RenderView::screenBoxOf(const Rect& box) const {
    const Size d = designResolutionSize();
    const float sx = d.width > 0 ? frame_.width / d.width : 1;
    const float sy = d.height > 0 ? frame_.height / d.height : 1;
    // The y flip makes the box's top edge, maxY, the origin of the window box.
    return {{box.minX() * sx, (d.height - box.maxY()) * sy}, {box.size.width * sx, box.size.height * sy}};
}

void RenderView::setGLContextAttributes(const GLContextAttributes& a) { contextAttributes = a; }
GLContextAttributes RenderView::glContextAttributes() { return contextAttributes; }

// --- application -------------------------------------------------------------------

Application::Application() { registered = this; }

Application::~Application() {
    // An older instance that dies late must not unregister a newer one.
    if (registered == this) registered = nullptr;
}

Application* Application::instance() { return registered; }

bool Application::launch() {
    chooseGLContextAttributes();
    return onLaunch();
}

}  // namespace engine
