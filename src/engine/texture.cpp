#include "engine/texture.h"

namespace engine {

void Texture::deliverPixels(std::vector<std::uint8_t> rgba) {
    std::lock_guard lock(mutex_);
    pixels_ = std::move(rgba);
    pending_.store(true, std::memory_order_release);
}

bool Texture::takePixels(std::vector<std::uint8_t>& out) {
    if (!pending_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(mutex_);
    out = std::move(pixels_);
    pixels_ = {};
    pending_.store(false, std::memory_order_release);
    return true;
}

}  // namespace engine
