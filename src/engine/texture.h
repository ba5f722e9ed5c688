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

// Which parts of a picture paint, so that drawing can skip the rest: the
// picture cut into square cells, each marked when a texel in it, or next to
// it, paints (alpha above 0). A texel next to a cell counts because linear
// filtering blends neighbours: a pixel outside every marked cell samples
// only transparent texels, so leaving it undrawn changes nothing.
struct Coverage {
    static constexpr int kCell = 32;  // texels
    int columns = 0, rows = 0;
    std::vector<std::uint8_t> painted;  // columns x rows, top row first
    int paintedCells = 0;
    bool opaque = false;  // every texel fully opaque
    // The largest box of whole cells in which every texel is fully opaque,
    // in texels from the top-left corner (empty when there is none). Whatever
    // this box hides when the picture is drawn at full opacity need not be
    // drawn.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
        bool operator==(const Box&) const = default;
    } opaqueBox;

    bool paints(int column, int row) const { return painted[std::size_t(row) * columns + column] != 0; }
    // Of premultiplied RGBA rows, top first.
    static Coverage of(const std::vector<std::uint8_t>& rgba, int width, int height);
};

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
    // Known from the first delivery of pixels on; null before.
    std::shared_ptr<const Coverage> coverage() const;

    // Opaque slot for the back end's own handle (a GPU texture, say).
    std::shared_ptr<void> backendHandle;

private:
    std::string name_;
    int width_;
    int height_;
    std::mutex mutex_;
    mutable std::mutex coverageMutex_;
    std::vector<std::uint8_t> pixels_;
    std::shared_ptr<const Coverage> coverage_;
    std::atomic<bool> pending_{false};
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
