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

void DrawContext::collect(Node& node, const Affine& parentWorld, int projection) {
    if (!node.visible_) return;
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
        collect(**child, world, projection);
    entries_.push_back({&node, node.globalZ_, world, projection});
    for (; child != node.children_.end(); ++child) collect(**child, world, projection);
}

void DrawContext::visit(Node& root) {
    entries_.clear();
    projections_.clear();
    nodesDrawn_ = nodesCulled_ = 0;
    collect(root, Affine{}, -1);
    // Global z order lifts a node above everything with a lower one; within
    // one value the tree order stands.
    const bool layered =
        std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.globalZ != 0; });
    if (layered)
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; });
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
    for (auto it = first; it != entries_.end(); ++it) {
        const Entry& entry = *it;
        world_ = entry.world;
        projection_ = entry.projection < 0 ? nullptr : &projections_[entry.projection];
        emitted_ = false;
        entry.node->draw(*this, world_);
    }
    world_ = {};
    projection_ = nullptr;
}

// --- Emitting triangles --------------------------------------------------------------

void DrawContext::emit(const Texture* texture, std::span<const Vertex> local,
                       std::span<const std::uint16_t> indices, BlendMode blend) {
    if (local.empty() || indices.empty()) return;
    scratch_.assign(local.begin(), local.end());
    const Size frame = renderer.designSize();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vertex& v : scratch_) {
        v.position = world_.apply(v.position);
        if (projection_ && !projection_->apply(v.position, v.position)) return;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > frame.width || y0 > frame.height) {
        ++nodesCulled_;
        return;
    }
    if (!emitted_) ++nodesDrawn_;
    emitted_ = true;
    renderer.drawTriangles(texture, scratch_, indices, blend);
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
