#include "engine/button.h"

#include "engine/draw_context.h"
#include "engine/texture_cache.h"

namespace engine {

Button::Button(const std::string& normalImage, const std::string& pressedImage) {
    setAnchorPoint({0.5f, 0.5f});
    normal_ = TextureCache::shared().addImage(normalImage);
    pressedLook_ = pressedImage.empty() ? normal_ : TextureCache::shared().addImage(pressedImage);
    if (normal_) setContentSize(normal_->size());
    // Drawn above the layer it sits on, the button hears a touch first, and
    // swallowing keeps the touches it takes from the listeners below.
    TouchListener listener;
    listener.began = [this](const Touch& touch) { return touchBegan(touch.location); };
    listener.moved = [this](const Touch& touch) { touchMoved(touch.location); };
    listener.ended = [this](const Touch& touch) { touchEnded(touch.location); };
    listener.cancelled = [this](const Touch&) { touchCancelled(); };
    listener.swallow = true;
    addTouchListener(std::move(listener));
}

bool Button::hits(Vec2 world) const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    const Size size = contentSize();
    return Rect{{0, 0}, size}.containsPoint(toLocal(world));
}

// The state changes before the callback runs: a callback may replace the
// scene, and this button with it.
bool Button::touchBegan(Vec2 world) {
    if (!hits(world)) return false;
    pressed_ = tracking_ = true;
    if (callback_) callback_(*this, TouchEvent::Began);
    return true;
}

void Button::touchMoved(Vec2 world) {
    if (!tracking_) return;
    pressed_ = hits(world);
    if (callback_) callback_(*this, TouchEvent::Moved);
}

void Button::touchEnded(Vec2) {
    if (!tracking_) return;
    pressed_ = tracking_ = false;
    if (callback_) callback_(*this, TouchEvent::Ended);
}

void Button::touchCancelled() {
    if (!tracking_) return;
    pressed_ = tracking_ = false;
    if (callback_) callback_(*this, TouchEvent::Cancelled);
}

void Button::draw(DrawContext& context, const Affine&) {
    const TexturePtr& look = pressed_ && pressedLook_ ? pressedLook_ : normal_;
    const Size size = contentSize();
    if (!look || opacity() == 0 || size.width <= 0 || size.height <= 0) return;
    context.emitQuad(look.get(), {{0, 0}, size}, {0, 0}, {1, 1}, premultiplied(color(), opacity()));
}

}  // namespace engine
