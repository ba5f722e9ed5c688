#pragma once

// A progress bar of bar type: it shows the part of its sprite's picture that
// the percentage uncovers. The change rate says along which axes the bar
// grows ((1, 0) horizontally, (0, 1) vertically) and the midpoint where the
// growth starts ((0, y) from the left, (x, 0) from the bottom, (1, y) from
// the right, (x, 1) from the top).
//
// The percentage is kept as a float, clamped to 0..100, and read back
// exactly as stored: a rubbing step adds its increment in double and stores
// the sum.

#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ProgressBar : public Node {
public:
    enum class Type { Bar };

    // The bar takes over the sprite: its picture, flip and tint.
    explicit ProgressBar(std::unique_ptr<Sprite> sprite);
    static std::unique_ptr<ProgressBar> create(std::unique_ptr<Sprite> sprite) {
        return std::make_unique<ProgressBar>(std::move(sprite));
    }

    void setType(Type type) { type_ = type; }
    Type type() const { return type_; }

    // Each component is clamped to 0..1.
    void setMidpoint(Vec2 midpoint);
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { rate_ = rate; }
    Vec2 barChangeRate() const { return rate_; }

    void setPercentage(float percent);
    float percentage() const { return percentage_; }

    Sprite& sprite() { return *sprite_; }
    const Sprite& sprite() const { return *sprite_; }

    // The uncovered box, in fractions of the picture (origin bottom left).
    Rect filledFraction() const;

    void draw(DrawContext& context, const Affine& world) override;

private:
    std::unique_ptr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

// Fills (or empties) a progress bar from its percentage at the start to the
// given one; the end value is exact.
class ProgressTo : public IntervalAction {
public:
    ProgressTo(float duration, float percent) : IntervalAction(duration), end_(percent) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<ProgressTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float end_;
    float start_ = 0;
};

ProgressTo progressTo(float duration, float percent);

}  // namespace engine
