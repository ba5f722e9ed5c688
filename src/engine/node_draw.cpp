// Drawing the scene graph: the visit that puts nodes in drawing order, the
// 3-D tilt as a projective map, and the triangle hand-off to the renderer.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw_context.h"
#include "engine/node.h"

namespace engine {

// --- Projection --------------------------------------------------------------

bool Projection::apply(Vec2 p, Vec2& out) const {
    const float w = m[6] * p.x + m[7] * p.y + m[8];
    if (w <= 1e-4f) return false;
    out = {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
    return true;
}

Projection Projection::operator*(const Projection& o) const {
    Projection r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.m[row * 3 + col] =
                m[row * 3] * o.m[col] + m[row * 3 + 1] * o.m[3 + col] + m[row * 3 + 2] * o.m[6 + col];
    return r;
}

Projection Projection::tilt(Vec2 pivot, float xDegrees, float yDegrees, float eyeDistance) {
    // Rotate the plane about its x axis, then about its y axis (right-handed,
    // z towards the eye), and project it back onto the plane from the eye.
    const float ax = xDegrees * std::numbers::pi_v<float> / 180,
                ay = yDegrees * std::numbers::pi_v<float> / 180;
    const float cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay);
    const float r11 = cy, r12 = sy * sx, r21 = 0, r22 = cx, r31 = -sy, r32 = cy * sx;
    Projection h;
    const float e = eyeDistance;
    const float rows[9] = {r11, r12, 0, r21, r22, 0, -r31 / e, -r32 / e, 1};
    std::copy(rows, rows + 9, h.m);
    Projection toPivot, fromPivot;
    toPivot.m[2] = pivot.x;
    toPivot.m[5] = pivot.y;
    fromPivot.m[2] = -pivot.x;
    fromPivot.m[5] = -pivot.y;
    return toPivot * h * fromPivot;
}

// --- Visiting ------------------------------------------------------------------

void Node::draw(DrawContext&, const Affine&) {}

float DrawContext::eyeDistance() const {
    return renderer.designSize().height / (2 * std::tan(std::numbers::pi_v<float> / 6));
}

void DrawContext::collect(Node& node, const Affine& parentWorld, int projection, bool inOverlay) {
    if (!node.visible_) return;
    inOverlay = inOverlay || node.overlay_;
    if (node.childrenDirty_) node.sortChildren();
    const Affine world = parentWorld * node.nodeToParentTransform();
    if (node.tiltX_ != 0 || node.tiltY_ != 0) {
        const Vec2 pivot = world.apply(
            {node.anchor_.x * node.contentSize_.width, node.anchor_.y * node.contentSize_.height});
        const Projection tilt = Projection::tilt(pivot, node.tiltX_, node.tiltY_, eyeDistance());
        projections_.push_back(projection < 0 ? tilt : projections_[projection] * tilt);
        projection = int(projections_.size()) - 1;
    }
    // Children below zero are drawn before their parent, the rest after it.
    auto child = node.children_.begin();
    for (; child != node.children_.end() && (*child)->localZ_ < 0; ++child)
        collect(**child, world, projection, inOverlay);
    entries_.push_back({&node, node.globalZ_, inOverlay, world, projection});
    for (; child != node.children_.end(); ++child) collect(**child, world, projection, inOverlay);
}

void DrawContext::visit(Node& root) {
    entries_.clear();
    projections_.clear();
    nodesDrawn_ = nodesCulled_ = 0;
    collect(root, Affine{}, -1);
    // Global z order lifts a node above everything with a lower one; within
    // one value the tree order stands. Overlays come over all of it.
    const bool layered = std::any_of(entries_.begin(), entries_.end(),
                                     [](const Entry& e) { return e.globalZ != 0 || e.overlay; });
    if (layered)
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            if (a.overlay != b.overlay) return b.overlay;
            return a.globalZ < b.globalZ;
        });
    // Whatever lies under an opaque picture that fills the frame is not drawn.
    auto first = entries_.begin();
    const Size frame = renderer.designSize();
    for (auto it = entries_.end(); it != entries_.begin();) {
        --it;
        if (it->projection < 0 && it->node->hidesFrame(it->world, frame)) {
            first = it;
            break;
        }
    }
    findOccluders(first);
    for (auto it = first; it != entries_.end(); ++it) {
        const Entry& entry = *it;
        world_ = entry.world;
        projection_ = entry.projection < 0 ? nullptr : &projections_[entry.projection];
        activeOccluders_ = entry.occluders;
        emitted_ = false;
        entry.node->draw(*this, world_);
    }
    world_ = {};
    projection_ = nullptr;
    activeOccluders_ = 0;
}

namespace {

// Occluders smaller than this on a side save less than the boxes they cut.
constexpr float kSmallestOccluder = 96;  // design units
constexpr std::size_t kMostOccluders = 8;

}  // namespace

void DrawContext::findOccluders(std::vector<Entry>::iterator first) {
    occluders_.clear();
    const Size frame = renderer.designSize();
    for (auto it = entries_.end(); it != first;) {
        --it;
        it->occluders = int(occluders_.size());
        Rect area;
        if (occluders_.size() == kMostOccluders || it->projection >= 0 ||
            !it->node->opaqueArea(it->world, area))
            continue;
        // Only the part inside the frame counts.
        const float x0 = std::max(0.0f, area.minX()), y0 = std::max(0.0f, area.minY());
        const float x1 = std::min(frame.width, area.maxX()), y1 = std::min(frame.height, area.maxY());
        if (x1 - x0 < kSmallestOccluder || y1 - y0 < kSmallestOccluder) continue;
        occluders_.push_back({{x0, y0}, {x1 - x0, y1 - y0}});
    }
}

// --- Emitting triangles --------------------------------------------------------------

void DrawContext::emit(const Texture* texture, std::span<const Vertex> local,
                       std::span<const std::uint16_t> indices, BlendMode blend) {
    if (local.empty() || indices.empty()) return;
    scratch_.assign(local.begin(), local.end());
    for (Vertex& v : scratch_) {
        v.position = world_.apply(v.position);
        if (projection_ && !projection_->apply(v.position, v.position)) return;
    }
    submit(texture, indices, blend);
}

void DrawContext::submit(const Texture* texture, std::span<const std::uint16_t> indices, BlendMode blend) {
    const Size frame = renderer.designSize();
    const Extent extent = extentOf(scratch_);
    if (extent.high.x < 0 || extent.high.y < 0 || extent.low.x > frame.width || extent.low.y > frame.height) {
        ++nodesCulled_;
        return;
    }
    if (!emitted_) ++nodesDrawn_;
    emitted_ = true;
    renderer.drawTriangles(texture, scratch_, indices, blend);
}

namespace {

using Piece = DrawContext::Piece;

// The uv a fraction t of the way from a to b, never past either (rounding
// must not carry a uv of 0 or 1 out of the picture).
float between(float a, float b, float t) {
    return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
}

// The part of a piece between two x (or y) inside it, the uv following.
Piece across(const Piece& p, float from, float to) {
    const float w = p.x1 - p.x0;
    return {from,
            to,
            p.y0,
            p.y1,
            between(p.u0, p.u1, (from - p.x0) / w),
            between(p.u0, p.u1, (to - p.x0) / w),
            p.v0,
            p.v1,
            p.color};
}
Piece along(const Piece& p, float from, float to) {
    const float h = p.y1 - p.y0;
    return {p.x0,
            p.x1,
            from,
            to,
            p.u0,
            p.u1,
            between(p.v0, p.v1, (from - p.y0) / h),
            between(p.v0, p.v1, (to - p.y0) / h),
            p.color};
}

// The parts of a piece outside a box: up to four pieces, none when the box
// covers it, the piece itself when they do not overlap. True when they do.
bool cutAway(const Piece& p, const Rect& box, std::vector<Piece>& out) {
    if (box.minX() >= p.x1 || box.maxX() <= p.x0 || box.minY() >= p.y1 || box.maxY() <= p.y0) {
        out.push_back(p);
        return false;
    }
    const float left = std::max(p.x0, box.minX()), right = std::min(p.x1, box.maxX());
    if (left > p.x0) out.push_back(across(p, p.x0, left));
    if (right < p.x1) out.push_back(across(p, right, p.x1));
    const Piece middle = across(p, left, right);
    if (box.minY() > p.y0) out.push_back(along(middle, p.y0, box.minY()));
    if (box.maxY() < p.y1) out.push_back(along(middle, box.maxY(), p.y1));
    return true;
}

}  // namespace

void DrawContext::emitQuads(const Texture* texture, std::span<const Vertex> local,
                            std::span<const std::uint16_t> indices, BlendMode blend) {
    if (activeOccluders_ == 0 || projection_ || world_.b != 0 || world_.c != 0 || local.size() % 4 != 0 ||
        local.size() > 4096) {
        emit(texture, local, indices, blend);
        return;
    }
    // Each box, upright in the frame, loses what the occluders above cover.
    static constexpr std::size_t kMostPieces = 1024;
    std::vector<Piece>& pieces = pieces_;
    std::vector<Piece>& cut = cutPieces_;
    pieces.clear();
    bool hidden = false;
    for (std::size_t q = 0; q < local.size(); q += 4) {
        const Vertex& bl = local[q];
        const Vertex& tr = local[q + 2];
        const Vec2 a = world_.apply(bl.position), b = world_.apply(tr.position);
        Piece piece{a.x, b.x, a.y, b.y, bl.uv.x, tr.uv.x, bl.uv.y, tr.uv.y, bl.color};
        if (piece.x0 > piece.x1) {
            std::swap(piece.x0, piece.x1);
            std::swap(piece.u0, piece.u1);
        }
        if (piece.y0 > piece.y1) {
            std::swap(piece.y0, piece.y1);
            std::swap(piece.v0, piece.v1);
        }
        pieces.push_back(piece);
    }
    for (int i = 0; i < activeOccluders_ && pieces.size() < kMostPieces; ++i) {
        cut.clear();
        for (const Piece& piece : pieces) hidden = cutAway(piece, occluders_[i], cut) || hidden;
        std::swap(pieces, cut);
    }
    if (!hidden) {
        emit(texture, local, indices, blend);
        return;
    }
    if (pieces.empty()) return;
    scratch_.clear();
    scratchIndices_.clear();
    for (const Piece& p : pieces) {
        const auto base = std::uint16_t(scratch_.size());
        scratch_.push_back({{p.x0, p.y0}, {p.u0, p.v0}, p.color});
        scratch_.push_back({{p.x1, p.y0}, {p.u1, p.v0}, p.color});
        scratch_.push_back({{p.x1, p.y1}, {p.u1, p.v1}, p.color});
        scratch_.push_back({{p.x0, p.y1}, {p.u0, p.v1}, p.color});
        for (int corner : {0, 1, 2, 0, 2, 3}) scratchIndices_.push_back(std::uint16_t(base + corner));
    }
    submit(texture, scratchIndices_, blend);
}

void DrawContext::emitQuad(const Texture* texture, const Rect& local, Vec2 uv0, Vec2 uv1, Color4B color,
                           BlendMode blend) {
    // A tilted quad is cut into a grid, so that the texture follows the
    // perspective instead of bending along one diagonal.
    const int cells = projection_ ? 8 : 1;
    Vertex quad[4];
    std::uint16_t quadIndices[6];
    std::vector<Vertex> gridVertices;
    std::vector<std::uint16_t> gridIndices;
    std::span<Vertex> vertices;
    std::span<std::uint16_t> indices;
    if (cells == 1) {
        vertices = quad;
        indices = quadIndices;
    } else {
        gridVertices.resize((cells + 1) * (cells + 1));
        gridIndices.resize(cells * cells * 6);
        vertices = gridVertices;
        indices = gridIndices;
    }
    for (int row = 0; row <= cells; ++row) {
        for (int col = 0; col <= cells; ++col) {
            const float fx = float(col) / cells, fy = float(row) / cells;  // fy from the bottom
            vertices[row * (cells + 1) + col] = {
                {local.minX() + fx * local.size.width, local.minY() + fy * local.size.height},
                {uv0.x + fx * (uv1.x - uv0.x), uv1.y + fy * (uv0.y - uv1.y)},
                color};
        }
    }
    std::size_t k = 0;
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            const auto a = std::uint16_t(row * (cells + 1) + col), b = std::uint16_t(a + 1),
                       c = std::uint16_t(a + cells + 1), d = std::uint16_t(c + 1);
            const std::uint16_t cell[6] = {a, b, d, a, d, c};
            std::copy(cell, cell + 6, indices.begin() + k);
            k += 6;
        }
    }
    emit(texture, vertices, indices, blend);
}

}  // namespace engine
