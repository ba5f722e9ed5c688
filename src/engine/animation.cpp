#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace engine {

Animation::Animation(std::vector<std::string> frameFiles, float delay)
    : frames(std::move(frameFiles)), delayPerFrame(delay) {
    for (const std::string& file : frames) TextureCache::shared().addImage(file);
}

void Animate::onStart() {
    shown_ = -1;
    update(0);  // the first frame shows at once
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(&target());
    const int count = int(animation_.frames.size());
    if (!sprite || count == 0) return;
    // Frame i shows from i delays in; the slack keeps a frame that is due on
    // a step boundary from waiting one step more.
    const int frame = std::clamp(int(std::floor(t * count + 1e-6)), 0, count - 1);
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(animation_.frames[frame]);
}

Animate animate(const Animation& animation) { return Animate(animation); }

}  // namespace engine
