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

// A rectangle of a picture's texels, counted from its top-left corner.
struct TexelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    long long texels() const { return empty() ? 0 : (long long)width * height; }
    bool operator==(const TexelBox&) const = default;
};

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
    using Box = TexelBox;
    Box opaqueBox;

    bool paints(int column, int row) const { return painted[std::size_t(row) * columns + column] != 0; }
    // Of premultiplied RGBA rows, top first.
    static Coverage of(const std::vector<std::uint8_t>& rgba, int width, int height);

    // The smallest box of whole cells that holds every painted cell, cut to
    // the picture (width x height texels). Every texel outside it is clear,
    // and so is every texel along its edges, except where an edge is the
    // picture's own: linear filtering at its edges gives what the whole
    // picture gives. Empty when nothing paints.
    TexelBox paintedBox(int width, int height) const;
};

// Measures a picture's coverage a row at a time, top row first, as a decoder
// produces the rows.
class CoverageScan {
public:
    CoverageScan(int width, int height);
    // One row of RGBA texels (straight or premultiplied: only alpha counts).
    void addRow(const std::uint8_t* rgba);
    // One row of texels that are all fully opaque.
    void addOpaqueRow();
    Coverage finish();

private:
    void addRow(bool opaqueRow);

    int width_, height_, y_ = 0;
    Coverage coverage_;
    bool opaque_ = true;
    std::vector<std::uint8_t> reach_;        // per column of cells: the row paints within its reach
    std::vector<std::uint8_t> opaqueInRow_;  // per column of cells: the row's texels in it are opaque
    std::vector<std::uint8_t> solid_;        // per cell: every texel in it is opaque
};

class Texture {
public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height), gpuBox_{0, 0, width, height} {}

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }

    // Set by the decoder thread once the RGBA pixels (premultiplied, rows top
    // to bottom) are ready; taken by the renderer when it uploads them. Only
    // the painted box of the picture is kept: the GPU needs no copy of the
    // clear margin around it.
    void deliverPixels(std::vector<std::uint8_t> rgba);  // the whole picture
    // The pixels of the box alone, rows top first, with the coverage of the
    // whole picture that gave the box.
    void deliverPixels(std::vector<std::uint8_t> boxPixels, TexelBox box,
                       std::shared_ptr<const Coverage> coverage);
    bool takePixels(std::vector<std::uint8_t>& out, TexelBox& box);
    bool takePixels(std::vector<std::uint8_t>& out) {
        TexelBox box;
        return takePixels(out, box);
    }
    bool pixelsPending() const { return pending_.load(std::memory_order_acquire); }
    long long pendingBytes() const;
    // Known from the first delivery of pixels on; null before.
    std::shared_ptr<const Coverage> coverage() const;
    // The part of the picture that its GPU copy holds, in whole-picture
    // texels: the painted box of the latest pixels delivered, or the whole
    // picture before any were.
    TexelBox gpuBox() const;
    // A large picture whose painted box is all one colour (a dimmer over the
    // frame, say) is delivered, and goes up, as that one texel: sampled
    // anywhere, it gives what the whole box gives. Texels its GPU copy holds.
    static constexpr long long kSmallestOneColourTexels = 256 * 256;
    bool oneColour() const;
    long long gpuTexels() const { return oneColour() ? 1 : gpuBox().texels(); }

    // Opaque slot for the back end's own handle (a GPU texture, say).
    std::shared_ptr<void> backendHandle;
    // The scene manager's frame at which a draw last wanted this picture
    // (shown, or hidden under an opaque one); frame-loop thread only.
    std::uint64_t lastWantedFrame = 0;

    // The file could not be decoded: its pixels will never come.
    void markUnusable() { unusable_.store(true, std::memory_order_release); }
    bool unusable() const { return unusable_.load(std::memory_order_acquire); }

private:
    std::string name_;
    int width_;
    int height_;
    mutable std::mutex mutex_;
    mutable std::mutex coverageMutex_;
    std::vector<std::uint8_t> pixels_;
    TexelBox pendingBox_;
    std::shared_ptr<const Coverage> coverage_;
    TexelBox gpuBox_;         // under coverageMutex_
    bool oneColour_ = false;  // likewise
    std::atomic<bool> pending_{false};
    std::atomic<bool> unusable_{false};
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
