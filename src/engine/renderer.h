#pragma once

// The one seam between the scene graph and whatever draws it. Nodes hand the
// renderer textured triangles in design units (the 1024 x 768 frame, origin
// bottom left, y up); the back end maps the design frame onto the window with
// the exact-fit policy. A real back end draws with the GPU; a recording back
// end keeps the calls for tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry.h"
#include "texture.h"

namespace engine {

struct Vertex {
    Vec2 position;  // design units
    Vec2 uv;        // 0..1, v = 0 at the top row of the picture
    Color4B color;  // multiplies the texel; alpha carries the node's opacity
};

// The smallest box holding some vertices, by its lowest and highest corners;
// of no vertices, an empty box with low above high.
struct Extent {
    Vec2 low{INFINITY, INFINITY};
    Vec2 high{-INFINITY, -INFINITY};
};

inline Extent extentOf(std::span<const Vertex> vertices) {
    Extent extent;
    for (const Vertex& v : vertices) {
        extent.low = {std::min(extent.low.x, v.position.x), std::min(extent.low.y, v.position.y)};
        extent.high = {std::max(extent.high.x, v.position.x), std::max(extent.high.y, v.position.y)};
    }
    return extent;
}

enum class BlendMode { Normal, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;

    // The design frame that the window shows, and the window's size in pixels.
    virtual void setDesignSize(Size design) = 0;
    virtual Size designSize() const = 0;
    virtual Size windowPixels() const = 0;

    virtual void beginFrame(Color4B clear) = 0;
    // texture may be null for untextured (solid colour) triangles.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const std::uint16_t> indices, BlendMode blend) = 0;
    virtual void endFrame() = 0;

    // The last finished frame as RGBA rows from the top; false when the back
    // end cannot read back.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace engine
