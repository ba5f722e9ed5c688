/*
 * Fits triangles whose texture coordinates count in a whole picture to a texture holding one box
 * of it. Both entry points take coordinates that are not yet mapped and apply the BoxMapping
 * themselves. mapIntoBox is the cheap way, in place; cutToBox clips each triangle against the four
 * sides of the box and writes a plain triangle list.
 */
#include "engine/gpu_box.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// A corner of a polygon being cut, every value as a float.
struct Corner {
    float x, y, r, g, b, a, u, v;
};

Corner cornerOf(const Vertex& vertex, const BoxMapping& mapping) {
    const Vec2 uv = mapping(vertex.uv);
    return {vertex.position.x,
            vertex.position.y,
            float(vertex.color.r),
            float(vertex.color.g),
            float(vertex.color.b),
            float(vertex.color.a),
            uv.x,
            uv.y};
}

Vertex vertexOf(const Corner& c) {
    // Rounds to nearest, since a bare cast would drop the fraction an interpolated colour carries.
    auto byte = [](float value) { return std::uint8_t(std::clamp(std::lround(value), 0L, 255L)); };
    return {{c.x, c.y},
            {std::clamp(c.u, 0.0f, 1.0f), std::clamp(c.v, 0.0f, 1.0f)},
            {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}};
}

// Keeps the part of a convex polygon where side(corner) >= 0, side being
// linear. A triangle cut by four sides has at most seven corners.
template <class Side>
int cut(const std::array<Corner, 8>& polygon, int count, std::array<Corner, 8>& kept, Side side) {
    // Each cut of a convex polygon adds at most one corner, so four cuts take 3 to 7 and fit the
    // array. The two arrays must differ, as corners are still read while others are written.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Corner& p = polygon[i];
        const Corner& q = polygon[(i + 1) % count];
        const float sp = side(p), sq = side(q);
        if (sp >= 0) kept[n++] = p;
        if ((sp >= 0) != (sq >= 0)) {
            // The signs differ here, so the divisor is not zero. Sides of 0.25 and -0.75 give t =
            // 0.25, a quarter of the way from p to q.
            const float t = sp / (sp - sq);
            auto mix = [t](float from, float to) { return from + (to - from) * t; };
            kept[n++] = {mix(p.x, q.x), mix(p.y, q.y), mix(p.r, q.r), mix(p.g, q.g),
                         mix(p.b, q.b), mix(p.a, q.a), mix(p.u, q.u), mix(p.v, q.v)};
        }
    }
    return n;
}

}  // namespace

BoxMapping BoxMapping::of(TexelBox box, int pictureWidth, int pictureHeight) {
    BoxMapping m;
    // The identity mapping also serves an empty box, which has no extent to divide by.
    if (box.empty() || box == TexelBox{0, 0, pictureWidth, pictureHeight}) return m;
    m.whole = false;
    // For a picture 100 wide and a box at x 20, width 50, the scale is 2 and the shift 0.4: u 0.2
    // maps to 0 and u 0.7 to 1.
    m.uScale = float(pictureWidth) / float(box.width);
    m.uShift = float(box.x) / float(box.width);
    m.vScale = float(pictureHeight) / float(box.height);
    m.vShift = float(box.y) / float(box.height);
    return m;
}

bool mapIntoBox(std::span<Vertex> vertices, const BoxMapping& mapping) {
    if (mapping.whole) return true;
    // A painted quad ends on the box's edge, give or take rounding.
    constexpr float kRounding = 1e-4f;
    bool inside = true;
    for (Vertex& vertex : vertices) {
        const Vec2 uv = mapping(vertex.uv);
        if (uv.x < -kRounding || uv.x > 1 + kRounding || uv.y < -kRounding || uv.y > 1 + kRounding)
            inside = false;
        // Clamping happens even when the result is false, so a caller that goes on to cutToBox
        // must pass it the original vertices.
        vertex.uv = {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)};
    }
    return inside;
}

void cutToBox(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
              const BoxMapping& mapping, std::vector<Vertex>& out) {
    out.clear();
    std::array<Corner, 8> polygon, kept;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) polygon[k] = cornerOf(vertices[indices[i + k]], mapping);
        // The two arrays swap roles at each cut, and after the fourth the result is back in
        // polygon.
        int n = 3;
        n = cut(polygon, n, kept, [](const Corner& c) { return c.u; });
        n = cut(kept, n, polygon, [](const Corner& c) { return 1 - c.u; });
        n = cut(polygon, n, kept, [](const Corner& c) { return c.v; });
        n = cut(kept, n, polygon, [](const Corner& c) { return 1 - c.v; });
        // A fan around the first corner: five corners give three triangles, and fewer than three
        // corners give none.
        for (int k = 1; k + 1 < n; ++k) {
            out.push_back(vertexOf(polygon[0]));
            out.push_back(vertexOf(polygon[k]));
            out.push_back(vertexOf(polygon[k + 1]));
        }
    }
}

}  // namespace engine
