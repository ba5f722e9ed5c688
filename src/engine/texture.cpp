#include "engine/texture.h"

#include <algorithm>

namespace engine {

namespace {

// The largest rectangle of set cells in a grid, row by row over the heights
// of the runs of set cells ending in each row.
Coverage::Box largestBox(const std::vector<std::uint8_t>& solid, int columns, int rows) {
    Coverage::Box best;
    std::vector<int> height(std::size_t(columns) + 1, 0);  // one past the end closes every run
    std::vector<int> stack;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) height[c] = solid[std::size_t(r) * columns + c] ? height[c] + 1 : 0;
        stack.clear();
        for (int c = 0; c <= columns; ++c) {
            while (!stack.empty() && height[stack.back()] >= height[c]) {
                const int h = height[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (h * (c - left) > best.width * best.height) best = {left, r - h + 1, c - left, h};
            }
            stack.push_back(c);
        }
    }
    return best;
}

}  // namespace

Coverage Coverage::of(const std::vector<std::uint8_t>& rgba, int width, int height) {
    Coverage c;
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * height * 4) return c;
    c.columns = (width + kCell - 1) / kCell;
    c.rows = (height + kCell - 1) / kCell;
    c.painted.assign(std::size_t(c.columns) * c.rows, 0);
    std::vector<std::uint8_t> solid(c.painted.size(), 1);  // every texel of the cell opaque
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        // The cells whose reach (the cell and one texel around it) holds this row.
        const int rowFirst = std::max(0, (y - 1) / kCell), rowLast = std::min(c.rows - 1, (y + 1) / kCell);
        std::uint8_t* solidRow = solid.data() + std::size_t(y / kCell) * c.columns;
        const std::uint8_t* alpha = rgba.data() + std::size_t(y) * width * 4 + 3;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = alpha[std::size_t(x) * 4];
            if (a != 255) {
                opaque = false;
                solidRow[x / kCell] = 0;
            }
            if (a == 0) continue;
            const int columnFirst = std::max(0, (x - 1) / kCell),
                      columnLast = std::min(c.columns - 1, (x + 1) / kCell);
            for (int row = rowFirst; row <= rowLast; ++row)
                for (int column = columnFirst; column <= columnLast; ++column)
                    c.painted[std::size_t(row) * c.columns + column] = 1;
        }
    }
    c.paintedCells = int(std::count(c.painted.begin(), c.painted.end(), 1));
    c.opaque = opaque;
    const Box cells = largestBox(solid, c.columns, c.rows);
    if (!cells.empty()) {
        const int x1 = std::min(width, (cells.x + cells.width) * kCell);
        const int y1 = std::min(height, (cells.y + cells.height) * kCell);
        c.opaqueBox = {cells.x * kCell, cells.y * kCell, x1 - cells.x * kCell, y1 - cells.y * kCell};
    }
    return c;
}

void Texture::deliverPixels(std::vector<std::uint8_t> rgba) {
    auto coverage = std::make_shared<const Coverage>(Coverage::of(rgba, width_, height_));
    // A picture that paints nothing needs no GPU copy.
    if (coverage->columns > 0 && coverage->paintedCells == 0) rgba = {};
    {
        std::lock_guard lock(coverageMutex_);
        coverage_ = std::move(coverage);
    }
    if (rgba.empty()) return;
    std::lock_guard lock(mutex_);
    pixels_ = std::move(rgba);
    pending_.store(true, std::memory_order_release);
}

std::shared_ptr<const Coverage> Texture::coverage() const {
    std::lock_guard lock(coverageMutex_);
    return coverage_;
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
