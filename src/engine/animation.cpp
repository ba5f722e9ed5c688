#include "engine/animation.h"

#include "engine/texture_cache.h"

namespace engine {

Animation::Animation(std::vector<std::string> frameFiles, float delay)
    : frames(std::move(frameFiles)), delayPerFrame(delay) {
    for (const std::string& file : frames) TextureCache::shared().addImage(file);
}

}  // namespace engine
