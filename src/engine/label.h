#pragma once

// A line of text in a TrueType font. The text is rasterised once when it is
// set (not every frame) into a texture of its own, at the resolution the
// window shows it in (again only when the window's scale changes); the node's
// colour tints it and its content size is the text's size in design units. A
// missing font is logged once and leaves the label empty.

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Label : public Node {
public:
    Label(std::string text, std::string fontFile, float fontSize);
    static std::unique_ptr<Label> create(std::string text, std::string fontFile, float fontSize) {
        return std::make_unique<Label>(std::move(text), std::move(fontFile), fontSize);
    }

    void setString(std::string text);
    const std::string& string() const { return text_; }
    void setTextColor(Color3B color) { setColor(color); }

    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return fontSize_; }
    const TexturePtr& texture() const { return texture_; }

    void draw(DrawContext& context, const Affine& world) override;

private:
    void rasterise();

    std::string text_;
    std::string fontFile_;
    float fontSize_;
    TexturePtr texture_;
    std::vector<std::uint8_t> pixels_;  // kept for a renderer that needs them again
    float rasterScale_ = 1;             // window pixels per design unit of the raster
};

}  // namespace engine
