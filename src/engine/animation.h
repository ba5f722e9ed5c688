#pragma once

// Frame animation: a list of image files shown one after another, each for
// the same delay. Making one adds its frames to the texture cache, so they
// are decoded before they are shown. animate() plays it on a sprite, which
// takes each frame's picture and size and keeps the last frame at the end.

#include <string>
#include <vector>

#include "engine/action.h"

namespace engine {

struct Animation {
    Animation() = default;
    Animation(std::vector<std::string> frameFiles, float delayPerFrame);

    std::vector<std::string> frames;
    float delayPerFrame = 0;

    float duration() const { return delayPerFrame * float(frames.size()); }
};

class Animate : public IntervalAction {
public:
    explicit Animate(Animation animation)
        : IntervalAction(animation.duration()), animation_(std::move(animation)) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Animate>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    Animation animation_;
    int shown_ = -1;
};

Animate animate(const Animation& animation);

}  // namespace engine
