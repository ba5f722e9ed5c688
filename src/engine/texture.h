#pragma once

// A picture as the renderer knows it. Its size is known as soon as the file's
// header is read; the pixels are decoded off the frame-loop thread and
// uploaded by the renderer the first time the texture is drawn after they
// arrive. Until then drawing it draws nothing, so opening a scene never waits
// on a decoder.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "geometry.h"

namespace engine {

class Texture {
public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }

    // Set by the decoder thread once the RGBA pixels (premultiplied, rows top
    // to bottom) are ready; taken by the renderer when it uploads them.
    void deliverPixels(std::vector<std::uint8_t> rgba);
    bool takePixels(std::vector<std::uint8_t>& out);
    bool pixelsPending() const { return pending_.load(std::memory_order_acquire); }

    // Opaque slot for the back end's own handle (a GPU texture, say).
    std::shared_ptr<void> backendHandle;

private:
    std::string name_;
    int width_;
    int height_;
    std::mutex mutex_;
    std::vector<std::uint8_t> pixels_;
    std::atomic<bool> pending_{false};
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
