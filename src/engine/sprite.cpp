#include "engine/sprite.h"

#include <cmath>

#include "engine/draw_context.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::Sprite(const std::string& file) : Sprite() { setTexture(file); }

bool Sprite::setTexture(const std::string& file) {
    texture_ = TextureCache::shared().addImage(file);
    setContentSize(texture_ ? texture_->size() : Size{});
    return texture_ != nullptr;
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    if (texture_ && contentSize() == Size{}) setContentSize(texture_->size());
}

bool Sprite::paintsAt(Vec2 local) const {
    const Size size = contentSize();
    if (!texture_ || size.width <= 0 || size.height <= 0) return false;
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    float u = local.x / size.width, v = 1 - local.y / size.height;
    if (flippedX_) u = 1 - u;
    const int x = std::min(int(u * texture_->width()), texture_->width() - 1);
    const int y = std::min(int(v * texture_->height()), texture_->height() - 1);
    return TextureCache::shared().paintsPixel(*texture_, x, y);
}

void Sprite::draw(DrawContext& context, const Affine&) {
    const Size size = contentSize();
    if (!texture_ || opacity() == 0 || size.width <= 0 || size.height <= 0) return;
    const Vec2 uv0 = flippedX_ ? Vec2{1, 0} : Vec2{0, 0};
    const Vec2 uv1 = flippedX_ ? Vec2{0, 1} : Vec2{1, 1};
    context.emitQuad(texture_.get(), {{0, 0}, size}, uv0, uv1, premultiplied(color(), opacity()), blend_);
}

}  // namespace engine
