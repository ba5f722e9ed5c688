#pragma once

// What drawing a scene needs: the renderer, the design frame, and the
// placement of the node being drawn. visit() walks the tree in drawing order
// (children by z order, then arrival; global z order above the tree), skips
// hidden subtrees and hands each node its world transform. A node's draw()
// emits triangles in its own local units through emit()/emitQuad(), which
// apply the world transform, the 3-D tilt of the node and its ancestors, and
// skip whatever lies wholly outside the frame.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

class Node;

// A projective map of the design plane: (x, y, 1) -> (X, Y, W), then X/W, Y/W.
// The tilt of a node (rotation about the x and y axes) is such a map.
struct Projection {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major

    // False when the point falls behind the eye.
    bool apply(Vec2 p, Vec2& out) const;
    Projection operator*(const Projection& o) const;  // o first, then *this

    // Tilt by xDegrees about the horizontal and yDegrees about the vertical
    // axis through pivot, seen in perspective from a camera straight above
    // the pivot at the given distance.
    static Projection tilt(Vec2 pivot, float xDegrees, float yDegrees, float eyeDistance);
};

// Colour and opacity as the renderer wants them: premultiplied alpha.
constexpr Color4B premultiplied(Color3B c, std::uint8_t opacity) {
    return {std::uint8_t(c.r * opacity / 255), std::uint8_t(c.g * opacity / 255),
            std::uint8_t(c.b * opacity / 255), opacity};
}

struct DrawContext {
    explicit DrawContext(Renderer& r) : renderer(r) {}

    Renderer& renderer;

    // Draws root and everything under it. Call between the renderer's
    // beginFrame and endFrame.
    void visit(Node& root);

    // --- for Node::draw ------------------------------------------------------
    // Triangles in the drawn node's local units; positions are mapped to the
    // design frame here. Nothing is sent when every vertex lies outside the
    // frame on one side.
    void emit(const Texture* texture, std::span<const Vertex> local, std::span<const std::uint16_t> indices,
              BlendMode blend = BlendMode::Normal);
    // A quad covering the local box, showing the texture's uv box
    // (u0, v0) top-left to (u1, v1) bottom-right.
    void emitQuad(const Texture* texture, const Rect& local, Vec2 uvTopLeft, Vec2 uvBottomRight,
                  Color4B color, BlendMode blend = BlendMode::Normal);
    // Boxes of a picture, four vertices each (bottom-left, bottom-right,
    // top-right, top-left of an upright box in local units, of one colour,
    // uv varying along its sides), with their indices. Parts of them that an
    // opaque picture drawn later in the frame hides are left out.
    void emitQuads(const Texture* texture, std::span<const Vertex> local,
                   std::span<const std::uint16_t> indices, BlendMode blend = BlendMode::Normal);

    // Whether the node being drawn is seen through a tilt (a perspective).
    bool tilted() const { return projection_ != nullptr; }

    // The world transform of the node being drawn (also passed to draw()).
    const Affine& world() const { return world_; }
    // How many nodes drew something this frame, and how many were skipped
    // as wholly outside the frame.
    int nodesDrawn() const { return nodesDrawn_; }
    int nodesCulled() const { return nodesCulled_; }

    // The distance of the eye above the design plane used by tilts: that of
    // a 60-degree field of view over the frame's height.
    float eyeDistance() const;

    // An upright box of a picture in design units with the uv at its sides,
    // as emitQuads cuts it.
    struct Piece {
        float x0, x1, y0, y1;  // x0 < x1, y0 < y1
        float u0, u1;          // at x0 and x1
        float v0, v1;          // at y0 and y1
        Color4B color;
    };

private:
    struct Entry {
        Node* node;
        float globalZ;
        bool overlay;  // in an overlay's subtree: drawn after everything else
        Affine world;
        int projection;     // index into projections_, -1 for none
        int occluders = 0;  // how many of occluders_ are drawn above this node
    };
    void collect(Node& node, const Affine& parentWorld, int projection, bool inOverlay = false);
    void findOccluders(std::vector<Entry>::iterator first);
    // Sends scratch_ (in design units) with these indices, unless it lies
    // wholly outside the frame.
    void submit(const Texture* texture, std::span<const std::uint16_t> indices, BlendMode blend);

    std::vector<Entry> entries_;
    std::vector<Projection> projections_;
    // Boxes of the frame that opaque pictures cover, the topmost first.
    std::vector<Rect> occluders_;
    int activeOccluders_ = 0;  // those above the node being drawn
    std::vector<Piece> pieces_, cutPieces_;
    std::vector<Vertex> scratch_;
    std::vector<std::uint16_t> scratchIndices_;
    Affine world_;
    const Projection* projection_ = nullptr;
    bool emitted_ = false;
    int nodesDrawn_ = 0;
    int nodesCulled_ = 0;
};

}  // namespace engine
