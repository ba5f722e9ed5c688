/*
 * Shows one textured box and answers where its picture paints or hides what lies beneath. draw()
 * reads the texture's coverage grid, turns its painted cells into quads, and keeps them in
 * vertices_ and indices_ until the key in builtFor_ differs. Without a grid, with every cell
 * painted, with too many spans or in a tilted context it emits one quad for the whole box instead.
 * hidesFrame() and opaqueArea() both pass through drawsAsIs() first, and placeOf() gives the quads
 * and the opaque area the same mirroring.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_context.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::Sprite(const std::string& file) : Sprite() { setTexture(file); }

bool Sprite::setTexture(const std::string& file) {
    texture_ = TextureCache::shared().addImage(file);
    // The size follows the picture here even if another one was set before; on failure it becomes
    // zero along with the null texture.
    setContentSize(texture_ ? texture_->size() : Size{});
    return texture_ != nullptr;
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // A null texture leaves the box as it was; draw() and paintsAt() then stop at their own
    // texture checks.
    if (texture_ && contentSize() == Size{}) setContentSize(texture_->size());
}

bool Sprite::paintsAt(Vec2 local) const {
    const Size size = contentSize();
    if (!texture_ || size.width <= 0 || size.height <= 0) return false;
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    // Local y grows upwards while picture rows count from the top, hence the turned v.
    float u = local.x / size.width, v = 1 - local.y / size.height;
    if (flippedX_) u = 1 - u;
    // The bounds test lets the far edges in, so u or v can be exactly 1. In a picture 100 texels
    // wide that gives column 100, which is brought back to 99.
    const int x = std::min(int(u * texture_->width()), texture_->width() - 1);
    const int y = std::min(int(v * texture_->height()), texture_->height() - 1);
    return TextureCache::shared().paintsPixel(*texture_, x, y);
}

// Needs a texture, and at least one painted cell if the caller is to read vertices_.front() after
// a true result. Each false return leaves both vectors empty.
bool Sprite::buildPaintedQuads(const Coverage& coverage, Color4B color) {
    vertices_.clear();
    indices_.clear();
    if (coverage.columns <= 0 || coverage.rows <= 0) return false;
    if (coverage.paintedCells == coverage.columns * coverage.rows) return false;
    const float texW = float(texture_->width()), texH = float(texture_->height());
    // A span of painted cells in one row, grown downwards while the rows
    // below paint exactly the same span.
    struct Span {
        int first, last, top, bottom;  // columns and rows, inclusive
    };
    std::vector<Span> open, row, finished;
    // The extra turn at r == rows collects no spans, so it moves whatever is still open into
    // finished.
    for (int r = 0; r <= coverage.rows; ++r) {
        row.clear();
        for (int c = 0; r < coverage.rows && c < coverage.columns; ++c) {
            if (!coverage.paints(c, r)) continue;
            int last = c;
            while (last + 1 < coverage.columns && coverage.paints(last + 1, r)) ++last;
            row.push_back({c, last, r, r});
            c = last;
        }
        for (Span& span : row) {
            // Only an identical column range continues a span; open spans left unmatched are
            // finished. If rows 0 and 1 paint columns 2..5 and row 2 paints 2..6, the result is
            // one span over rows 0..1 and another for row 2.
            auto above = std::find_if(open.begin(), open.end(), [&](const Span& o) {
                return o.first == span.first && o.last == span.last;
            });
            if (above != open.end()) {
                span.top = above->top;
                open.erase(above);
            }
        }
        finished.insert(finished.end(), open.begin(), open.end());
        std::swap(open, row);
    }
    // Four vertices a span must stay within 16-bit indices: 16383 spans need 65532 and pass, 16384
    // need 65536 and fall back to the whole box.
    if (finished.size() * 4 > 0xffff) return false;
    for (const Span& span : finished) {
        // The span's texels, as fractions of the picture; v counts from the top.
        const float u0 = float(span.first * Coverage::kCell) / texW;
        // The last cell may reach past the picture. Were cells 16 texels and the picture 100 wide,
        // column 6 would end at 112 / 100, so it is cut to 1.
        const float u1 = std::min(1.0f, float((span.last + 1) * Coverage::kCell) / texW);
        const float v0 = float(span.top * Coverage::kCell) / texH;
        const float v1 = std::min(1.0f, float((span.bottom + 1) * Coverage::kCell) / texH);
        const auto [left, right, bottom, top] = placeOf(u0, v0, u1, v1);
        // placeOf() has already moved the quad to its mirrored place; exchanging the u values
        // turns the texels inside it as well.
        const float uLeft = flippedX_ ? u1 : u0, uRight = flippedX_ ? u0 : u1;
        const auto base = std::uint16_t(vertices_.size());
        vertices_.push_back({{left, bottom}, {uLeft, v1}, color});
        vertices_.push_back({{right, bottom}, {uRight, v1}, color});
        vertices_.push_back({{right, top}, {uRight, v0}, color});
        vertices_.push_back({{left, top}, {uLeft, v0}, color});
        for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(std::uint16_t(base + corner));
    }
    return true;
}

// Expects u0 <= u1 and v0 <= v1, so that left <= right and bottom <= top. For a mirrored box 100
// wide, u from 0.1 to 0.3 lands between 70 and 90.
Sprite::Edges Sprite::placeOf(float u0, float v0, float u1, float v1) const {
    const Size size = contentSize();
    // A mirrored picture shows u from the right edge of the box.
    return {(flippedX_ ? 1 - u1 : u0) * size.width, (flippedX_ ? 1 - u0 : u1) * size.width,
            (1 - v1) * size.height, (1 - v0) * size.height};
}

// A non-zero b or c turns or skews the box, and a plain rectangle could no longer describe what is
// painted.
bool Sprite::drawsAsIs(const Affine& world) const {
    if (!texture_ || opacity() != 255 || blend_ != BlendMode::Normal || world.b != 0 || world.c != 0)
        return false;
    // Only once it is on the GPU: until then it draws nothing and hides nothing.
    return texture_->backendHandle && !texture_->pixelsPending();
}

bool Sprite::hidesFrame(const Affine& world, Size frame) const {
    if (!drawsAsIs(world)) return false;
    const std::shared_ptr<const Coverage> coverage = texture_->coverage();
    if (!coverage || !coverage->opaque) return false;
    const Rect box = world.applyToRect({{0, 0}, contentSize()});
    // The frame starts at the origin, and edges that just touch it count as covering it.
    return box.minX() <= 0 && box.minY() <= 0 && box.maxX() >= frame.width && box.maxY() >= frame.height;
}

bool Sprite::opaqueArea(const Affine& world, Rect& area) const {
    if (!drawsAsIs(world)) return false;
    const std::shared_ptr<const Coverage> coverage = texture_->coverage();
    if (!coverage || coverage->opaqueBox.empty()) return false;
    // One texel in from each side, so that linear filtering at the box's
    // edge blends opaque texels only.
    const Coverage::Box& box = coverage->opaqueBox;
    // Taking one texel off each side leaves nothing of a box this small. A box at x = 10 with
    // width 20 keeps texels from 11 up to 29, 18 in all.
    if (box.width <= 2 || box.height <= 2) return false;
    const float texW = float(texture_->width()), texH = float(texture_->height());
    const auto [left, right, bottom, top] =
        placeOf(float(box.x + 1) / texW, float(box.y + 1) / texH, float(box.x + box.width - 1) / texW,
                float(box.y + box.height - 1) / texH);
    area = world.applyToRect({{left, bottom}, {right - left, top - bottom}});
    return true;
}

void Sprite::draw(DrawContext& context, const Affine&) {
    const Size size = contentSize();
    if (!texture_ || opacity() == 0 || size.width <= 0 || size.height <= 0) return;
    const Color4B tint = premultiplied(color(), opacity());
    // Only the painted parts of the picture are drawn: many pictures are
    // frame-sized with most of the frame left clear.
    std::shared_ptr<const Coverage> coverage = texture_->coverage();
    if (coverage && !context.tilted()) {
        if (coverage->paintedCells == 0) return;
        // The key owns the grid from here on. Holding it also keeps its address from being reused
        // by a new grid, which would compare equal by pointer.
        PaintedQuadsKey key{std::move(coverage), size, flippedX_};
        if (key != builtFor_) {
            paintedQuads_ = buildPaintedQuads(*key.coverage, tint);
            builtFor_ = std::move(key);
        } else if (paintedQuads_ && vertices_.front().color != tint) {
            // All vertices share one tint, so comparing the first is enough, and paintedQuads_ is
            // tested before it because a failed build leaves no vertices.
            for (Vertex& vertex : vertices_) vertex.color = tint;
        }
        if (paintedQuads_) {
            context.emitQuads(texture_.get(), vertices_, indices_, blend_);
            return;
        }
    }
    // uv0 belongs to the top-left corner and uv1 to the bottom-right; mirroring exchanges only
    // their u.
    const Vec2 uv0 = flippedX_ ? Vec2{1, 0} : Vec2{0, 0};
    const Vec2 uv1 = flippedX_ ? Vec2{0, 1} : Vec2{1, 1};
    if (context.tilted()) {
        context.emitQuad(texture_.get(), {{0, 0}, size}, uv0, uv1, tint, blend_);
        return;
    }
    const Vertex whole[4] = {{{0, 0}, {uv0.x, uv1.y}, tint},
                             {{size.width, 0}, {uv1.x, uv1.y}, tint},
                             {{size.width, size.height}, {uv1.x, uv0.y}, tint},
                             {{0, size.height}, {uv0.x, uv0.y}, tint}};
    static constexpr std::uint16_t kWholeIndices[6] = {0, 1, 2, 0, 2, 3};
    context.emitQuads(texture_.get(), whole, kWholeIndices, blend_);
}

}  // namespace engine
