/*
 * Draws the uncovered part of a sprite's picture as a single quad and animates how much is
 * uncovered. The bar reads the sprite's texture, flip, tint, opacity and blend mode afresh on each
 * draw, but takes its size only at construction. ProgressTo notes the percentage when it starts
 * and writes through setPercentage, so its values are clamped too.
 */
#include "engine/progress_bar.h"

#include <algorithm>

#include "engine/draw_context.h"

namespace engine {

ProgressBar::ProgressBar(std::unique_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {
    // The other methods dereference sprite_ unchecked, so it must not be null.
    if (!sprite_) sprite_ = std::make_unique<Sprite>();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite_->contentSize());
}

void ProgressBar::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressBar::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.0f, 100.0f); }

Rect ProgressBar::filledFraction() const {
    // Along an axis that the bar changes on, the uncovered part grows with the
    // percentage and is placed so that the midpoint's side of it stays put.
    const float alpha = percentage_ / 100;
    // At 25 percent with rate (1, 0), w is 0.25 and h stays 1; midpoint x 0 puts the box at 0,
    // midpoint x 1 at 0.75.
    const float w = std::clamp(1 - rate_.x * (1 - alpha), 0.0f, 1.0f);
    const float h = std::clamp(1 - rate_.y * (1 - alpha), 0.0f, 1.0f);
    return {{midpoint_.x * (1 - w), midpoint_.y * (1 - h)}, {w, h}};
}

void ProgressBar::draw(DrawContext& context, const Affine&) {
    const TexturePtr& texture = sprite_->texture();
    const Size size = contentSize();
    const std::uint8_t alpha = std::uint8_t(opacity() * sprite_->opacity() / 255);
    if (!texture || alpha == 0 || size.width <= 0 || size.height <= 0) return;
    const Rect f = filledFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const Rect local{{f.minX() * size.width, f.minY() * size.height},
                     {f.size.width * size.width, f.size.height * size.height}};
    float u0 = f.minX(), u1 = f.maxX();
    // A flipped sprite samples from the opposite side: 0..0.25 becomes 1..0.75, and the reversed
    // order mirrors the picture.
    if (sprite_->isFlippedX()) u0 = 1 - u0, u1 = 1 - u1;
    const Color3B own = color(), tint = sprite_->color();
    const Color3B mixed{std::uint8_t(own.r * tint.r / 255), std::uint8_t(own.g * tint.g / 255),
                        std::uint8_t(own.b * tint.b / 255)};
    // The box counts y from the bottom but v runs from the top, hence 1 - y.
    context.emitQuad(texture.get(), local, {u0, 1 - f.maxY()}, {u1, 1 - f.minY()},
                     premultiplied(mixed, alpha), sprite_->blendMode());
}

void ProgressTo::onStart() {
    if (auto* bar = dynamic_cast<ProgressBar*>(&target())) start_ = bar->percentage();
}

void ProgressTo::update(double t) {
    auto* bar = dynamic_cast<ProgressBar*>(&target());
    if (!bar) return;
    bar->setPercentage(t >= 1 ? end_ : float(start_ + (double(end_) - start_) * t));
}

ProgressTo progressTo(float duration, float percent) { return ProgressTo(duration, percent); }

}  // namespace engine
