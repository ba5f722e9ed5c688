#pragma once

// A node that shows one picture. Its content size is the picture's size,
// which is its hit box; the anchor is its centre. Colour and opacity (the
// node's own) tint the picture.

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: no picture, size 0.
    Sprite();
    // A sprite showing this image file. A missing or damaged file leaves the
    // sprite empty (and is logged).
    explicit Sprite(const std::string& file);

    static std::unique_ptr<Sprite> create() { return std::make_unique<Sprite>(); }
    static std::unique_ptr<Sprite> create(const std::string& file) { return std::make_unique<Sprite>(file); }

    // Shows another image file and takes its size. A missing file empties
    // the sprite; false then.
    bool setTexture(const std::string& file);
    // Shows a texture (from the cache) stretched over the sprite's current
    // size; a sprite that has no size yet takes the texture's.
    void setTexture(TexturePtr texture);
    const TexturePtr& texture() const { return texture_; }

    // Mirrors the picture left to right; the box does not change.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode blendMode() const { return blend_; }

    // Whether the picture paints a pixel at this point of the sprite's own
    // space (origin at its bottom-left corner). Decodes synchronously when
    // the pixels are not known yet.
    bool paintsAt(Vec2 local) const;

    void draw(DrawContext& context, const Affine& world) override;
    bool hidesFrame(const Affine& world, Size frame) const override;
    bool opaqueArea(const Affine& world, Rect& area) const override;

private:
    // Whether draw() paints the picture as it is, opaque where its texels
    // are: at full opacity, blended normally, upright, and on the GPU.
    bool drawsAsIs(const Affine& world) const;
    // The quads over the painted cells of the picture, in the sprite's own
    // space; false when the whole box is to be drawn.
    bool buildPaintedQuads(const Coverage& coverage, Color4B color);
    // Where the texels between the fractions u0..u1 of the picture's width
    // (from the left) and v0..v1 of its height (from the top) show in the
    // sprite's own space, mirrored when the sprite is.
    struct Edges {
        float left, right, bottom, top;
    };
    Edges placeOf(float u0, float v0, float u1, float v1) const;

    TexturePtr texture_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    // What the painted quads were built for; they are built again only when
    // one of these changes, and only their colour is set anew otherwise.
    struct PaintedQuadsKey {
        std::shared_ptr<const Coverage> coverage;
        Size size;
        bool flippedX = false;
        bool operator==(const PaintedQuadsKey&) const = default;
    };
    PaintedQuadsKey builtFor_;
    bool paintedQuads_ = false;  // whether the quads stand for the picture
    bool flippedX_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
