/*
 * Scans RGBA rows into a grid of painted cells with facts about opacity, and passes pixels from
 * the thread that delivers them to the one that takes them. CoverageScan is fed rows from the top
 * down and gives up its result in finish(). deliverPixels() crops to the painted box, shrinks a
 * single-colour box to one texel, publishes the coverage under coverageMutex_, and then stores the
 * pixels under mutex_ and raises pending_. takePixels() empties that store and lowers the flag.
 */
#include "engine/texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The largest rectangle of set cells in a grid, row by row over the heights
// of the runs of set cells ending in each row.
Coverage::Box largestBox(const std::vector<std::uint8_t>& solid, int columns, int rows) {
    Coverage::Box best;
    std::vector<int> height(std::size_t(columns) + 1, 0);  // one past the end closes every run
    // Columns whose heights rise from bottom to top, each waiting for the first column that is not
    // taller.
    std::vector<int> stack;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) height[c] = solid[std::size_t(r) * columns + c] ? height[c] + 1 : 0;
        stack.clear();
        for (int c = 0; c <= columns; ++c) {
            // A popped height spans from just after the next lower column up to c - 1. Heights 2,
            // 3, 3 and the closing 0 give 3 x 1 at c = 2, then 3 x 2 at c = 3; the 2 x 3 that
            // follows has the same area and does not replace it.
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

CoverageScan::CoverageScan(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    // Rounded up so that a partial cell counts: were kCell 16, 100 texels would make 7 columns,
    // the last 4 texels wide.
    coverage_.columns = (width + Coverage::kCell - 1) / Coverage::kCell;
    coverage_.rows = (height + Coverage::kCell - 1) / Coverage::kCell;
    coverage_.painted.assign(std::size_t(coverage_.columns) * coverage_.rows, 0);
    reach_.assign(std::size_t(coverage_.columns), 0);
    opaqueInRow_.assign(std::size_t(coverage_.columns), 1);
    // Solid cells start at 1 because rows are and-ed into them; painted cells start at 0 because
    // rows are or-ed in.
    solid_.assign(coverage_.painted.size(), 1);
}

void CoverageScan::addRow(const std::uint8_t* rgba) {
    if (y_ >= height_) return;
    constexpr int kCell = Coverage::kCell;
    bool opaqueRow = true;
    for (int column = 0; column < coverage_.columns; ++column) {
        const int first = column * kCell, end = std::min(width_, first + kCell);
        // Every texel's four bytes or-ed and and-ed together, which the
        // compiler does several texels at a time; only the alpha bytes count.
        std::uint32_t any = 0, all = ~0u;
        for (int x = first; x < end; ++x) {
            std::uint32_t texel;
            std::memcpy(&texel, rgba + std::size_t(x) * 4, 4);
            any |= texel;
            all &= texel;
        }
        // Copied back to bytes, so index 3 is alpha whatever the machine's byte order. The and-ed
        // alpha is 255 only if every texel's is, and the or-ed one is 0 only if every texel's is.
        std::uint8_t anyBytes[4], allBytes[4];
        std::memcpy(anyBytes, &any, 4);
        std::memcpy(allBytes, &all, 4);
        opaqueInRow_[std::size_t(column)] = allBytes[3] == 255;
        if (allBytes[3] != 255) opaqueRow = false;
        // The cell's reach: its own texels and one more on either side.
        reach_[std::size_t(column)] = anyBytes[3] != 0 ||
                                      (first > 0 && rgba[std::size_t(first - 1) * 4 + 3]) ||
                                      (end < width_ && rgba[std::size_t(end) * 4 + 3]);
    }
    addRow(opaqueRow);
}

// The caller vouches that the row is opaque; no texel is read.
void CoverageScan::addOpaqueRow() {
    if (y_ >= height_) return;
    std::fill(reach_.begin(), reach_.end(), std::uint8_t(1));
    std::fill(opaqueInRow_.begin(), opaqueInRow_.end(), std::uint8_t(1));
    addRow(true);
}

// Works on reach_ and opaqueInRow_, which the caller must have filled for row y_, and moves on to
// the next row.
void CoverageScan::addRow(bool opaqueRow) {
    constexpr int kCell = Coverage::kCell;
    // A row counts for its own cells, and for the cells above or below when
    // it is the texel row next to them.
    const int row = y_ / kCell;
    // Linear filtering can blend a neighbouring texel into a cell's edge. Were cells 8 rows high,
    // rows 7 and 8 would each count for cell rows 0 and 1. As reach_ already looks sideways,
    // diagonal neighbours are covered too.
    const int rowFirst = (y_ % kCell == 0 && row > 0) ? row - 1 : row;
    const int rowLast = (y_ % kCell == kCell - 1 && row + 1 < coverage_.rows) ? row + 1 : row;
    for (int r = rowFirst; r <= rowLast; ++r) {
        std::uint8_t* cells = coverage_.painted.data() + std::size_t(r) * coverage_.columns;
        for (int column = 0; column < coverage_.columns; ++column)
            cells[column] |= reach_[std::size_t(column)];
    }
    // Solidity, unlike paint, goes to the row's own cells alone: a cell stays solid while each of
    // its texels has alpha 255.
    std::uint8_t* solid = solid_.data() + std::size_t(row) * coverage_.columns;
    for (int column = 0; column < coverage_.columns; ++column)
        solid[column] &= opaqueInRow_[std::size_t(column)];
    opaque_ = opaque_ && opaqueRow;
    ++y_;
}

// Moves the grid out, so the scan is spent afterwards.
Coverage CoverageScan::finish() {
    Coverage c = std::move(coverage_);
    c.paintedCells = int(std::count(c.painted.begin(), c.painted.end(), 1));
    c.opaque = c.columns > 0 && opaque_ && y_ == height_;
    constexpr int kCell = Coverage::kCell;
    // Cells of rows that were not added still hold their initial 1 in solid_, so an incomplete
    // scan must not yield a box.
    const Coverage::Box cells = y_ == height_ ? largestBox(solid_, c.columns, c.rows) : Coverage::Box{};
    if (!cells.empty()) {
        // Cells may reach past the right and bottom edges; the box in texels may not.
        const int x1 = std::min(width_, (cells.x + cells.width) * kCell);
        const int y1 = std::min(height_, (cells.y + cells.height) * kCell);
        c.opaqueBox = {cells.x * kCell, cells.y * kCell, x1 - cells.x * kCell, y1 - cells.y * kCell};
    }
    coverage_ = {};
    return c;
}

Coverage Coverage::of(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // A buffer too short for the size gives an empty grid, which paintedBox() reads as unknown,
    // not as clear.
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * height * 4) return {};
    CoverageScan scan(width, height);
    for (int y = 0; y < height; ++y) scan.addRow(rgba.data() + std::size_t(y) * width * 4);
    return scan.finish();
}

TexelBox Coverage::paintedBox(int width, int height) const {
    // Without a grid the whole picture counts as painted; a grid with no painted cell gives an
    // empty box below.
    if (columns <= 0 || rows <= 0) return {0, 0, width, height};
    int left = columns, right = -1, top = rows, bottom = -1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (!paints(column, row)) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    if (right < 0) return {};
    const int x = left * kCell, y = top * kCell;
    // Were kCell 16 and the width 100, columns 2..6 would give x = 32 and a width of min(100, 112)
    // - 32 = 68.
    return {x, y, std::min(width, (right + 1) * kCell) - x, std::min(height, (bottom + 1) * kCell) - y};
}

void Texture::deliverPixels(std::vector<std::uint8_t> rgba) {
    auto coverage = std::make_shared<const Coverage>(Coverage::of(rgba, width_, height_));
    const TexelBox box = coverage->paintedBox(width_, height_);
    // Copying is skipped when the box is empty or already the whole picture, or when the buffer is
    // too short to read rows from.
    if (!box.empty() && box != TexelBox{0, 0, width_, height_} &&
        rgba.size() >= std::size_t(width_) * height_ * 4) {
        std::vector<std::uint8_t> boxPixels(std::size_t(box.texels()) * 4);
        for (int row = 0; row < box.height; ++row) {
            const std::uint8_t* from = rgba.data() + (std::size_t(box.y + row) * width_ + box.x) * 4;
            std::copy(from, from + std::size_t(box.width) * 4,
                      boxPixels.data() + std::size_t(row) * box.width * 4);
        }
        rgba = std::move(boxPixels);
    }
    deliverPixels(std::move(rgba), box, std::move(coverage));
}

// boxPixels holds the rows of the box alone, packed without gaps.
void Texture::deliverPixels(std::vector<std::uint8_t> boxPixels, TexelBox box,
                            std::shared_ptr<const Coverage> coverage) {
    // A picture that paints nothing needs no GPU copy.
    if (box.empty()) boxPixels = {};
    bool oneColour = false;
    if (box.texels() >= kSmallestOneColourTexels && boxPixels.size() == std::size_t(box.texels()) * 4) {
        const std::uint8_t* first = boxPixels.data();
        oneColour = true;
        for (std::size_t i = 4; i < boxPixels.size() && oneColour; i += 4)
            oneColour = std::equal(first, first + 4, boxPixels.data() + i);
        // The box keeps its full size although only four bytes remain, so whoever takes the pixels
        // needs oneColour() to tell this case apart.
        if (oneColour) boxPixels.resize(4);
    }
    {
        // Published before pending_ is raised, so a thread that sees the flag also finds this
        // delivery's coverage, box and colour flag, or later ones. The two locks are never held
        // together.
        std::lock_guard lock(coverageMutex_);
        coverage_ = std::move(coverage);
        gpuBox_ = box;
        oneColour_ = oneColour;
    }
    // Coverage is known by now even if there is nothing to upload.
    if (boxPixels.empty()) return;
    std::lock_guard lock(mutex_);
    pixels_ = std::move(boxPixels);
    pendingBox_ = box;
    pending_.store(true, std::memory_order_release);
}

std::shared_ptr<const Coverage> Texture::coverage() const {
    std::lock_guard lock(coverageMutex_);
    return coverage_;
}

bool Texture::oneColour() const {
    std::lock_guard lock(coverageMutex_);
    return oneColour_;
}

TexelBox Texture::gpuBox() const {
    std::lock_guard lock(coverageMutex_);
    return gpuBox_;
}

long long Texture::pendingBytes() const {
    if (!pixelsPending()) return 0;
    // The pixels may be taken between the test and this lock; the count is then 0.
    std::lock_guard lock(mutex_);
    return (long long)pixels_.size();
}

bool Texture::takePixels(std::vector<std::uint8_t>& out, TexelBox& box) {
    // With nothing pending this returns without locking and leaves out and box untouched.
    if (!pending_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(mutex_);
    out = std::move(pixels_);
    // A moved-from vector has unspecified contents; emptying it keeps pendingBytes() right.
    pixels_ = {};
    box = pendingBox_;
    pending_.store(false, std::memory_order_release);
    return true;
}

}  // namespace engine
