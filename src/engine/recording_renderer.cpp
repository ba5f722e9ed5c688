/*
 * Stores each draw call in a list that only beginFrame empties, so a frame's calls can still be
 * read after endFrame.
 */
#include "engine/recording_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect RecordingRenderer::Call::bounds() const {
    // With no vertices extentOf returns infinities, which would make the size minus infinity.
    if (vertices.empty()) return {};
    const Extent extent = extentOf(vertices);
    return {extent.low, {extent.high.x - extent.low.x, extent.high.y - extent.low.y}};
}

void RecordingRenderer::beginFrame(Color4B) { calls_.clear(); }

void RecordingRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const std::uint16_t> indices, BlendMode blend) {
    // Vertices, indices and name are copied, so the record does not depend on the caller's
    // buffers.
    calls_.push_back({texture, texture ? texture->name() : std::string{},
                      std::vector<Vertex>(vertices.begin(), vertices.end()),
                      std::vector<std::uint16_t>(indices.begin(), indices.end()), blend});
}

std::vector<std::string> RecordingRenderer::drawnNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls_) names.push_back(call.textureName);
    return names;
}

}  // namespace engine
