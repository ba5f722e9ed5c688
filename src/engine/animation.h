#pragma once

// Frame animation: a list of image files shown one after another, each for
// the same delay. Making one adds its frames to the texture cache, so they
// are decoded before they are shown.

#include <string>
#include <vector>

namespace engine {

struct Animation {
    Animation() = default;
    Animation(std::vector<std::string> frameFiles, float delayPerFrame);

    std::vector<std::string> frames;
    float delayPerFrame = 0;

    float duration() const { return delayPerFrame * float(frames.size()); }
};

}  // namespace engine
