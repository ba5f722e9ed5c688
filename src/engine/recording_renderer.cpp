#include "engine/recording_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect RecordingRenderer::Call::bounds() const {
    if (vertices.empty()) return {};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

void RecordingRenderer::beginFrame(Color4B) { calls_.clear(); }

void RecordingRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const std::uint16_t> indices, BlendMode blend) {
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
