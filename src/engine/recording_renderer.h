#pragma once

// A renderer that draws nothing and keeps every call of the current frame,
// for tests: which textures were drawn, in what order, and where.

#include <string>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    struct Call {
        const Texture* texture = nullptr;
        std::string textureName;  // empty for untextured triangles
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
        BlendMode blend = BlendMode::Normal;

        // The design-space box around the vertices.
        Rect bounds() const;
    };

    explicit RecordingRenderer(Size windowPixels = {1024, 768}) : window_(windowPixels) {}

    void setDesignSize(Size design) override { design_ = design; }
    Size designSize() const override { return design_; }
    Size windowPixels() const override { return window_; }
    void setWindowPixels(Size pixels) { window_ = pixels; }

    void beginFrame(Color4B clear) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices, BlendMode blend) override;
    void endFrame() override { ++frames_; }
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    // The calls since the last beginFrame.
    const std::vector<Call>& calls() const { return calls_; }
    // The texture names of those calls, in drawing order.
    std::vector<std::string> drawnNames() const;
    int frames() const { return frames_; }

private:
    Size design_{1024, 768};
    Size window_;
    std::vector<Call> calls_;
    int frames_ = 0;
};

}  // namespace engine
