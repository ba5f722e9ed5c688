#include "engine/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/gpu_box.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// GPU textures outlive no renderer: one that is released after its renderer
// is gone has been freed with it already, and one released on another thread
// waits for the frame-loop thread to free it.
struct Graveyard {
    std::mutex mutex;
    bool alive = true;
    std::vector<SDL_Texture*> textures;
};

// Owns one GPU texture; on destruction hands it to the graveyard, which the
// renderer empties on its own thread. Not copyable: a copy would bury the
// texture while the original still draws with it.
// It holds the picture's painted box alone.
struct GpuTexture {
    GpuTexture(SDL_Texture* t, TexelBox b, std::shared_ptr<Graveyard> g)
        : texture(t), box(b), graveyard(std::move(g)) {}
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    SDL_Texture* texture;
    TexelBox box;
    std::shared_ptr<Graveyard> graveyard;
    bool nearest = false;    // the texture's filter now
    int wide = 0, high = 0;  // its texels: the box's, or one for a picture of one colour
    ~GpuTexture() {
        std::lock_guard lock(graveyard->mutex);
        if (graveyard->alive) graveyard->textures.push_back(texture);
    }
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Whether every vertex puts its texel's centre on a pixel's centre, one texel
// to a pixel, upright: then each pixel samples one texel at its very centre,
// where linear filtering gives that texel alone, as the nearest texel does,
// and the nearest texel costs the GPU a quarter of the reads. A picture of the
// frame's size drawn over the whole of a window of that size is such a draw.
template <typename Raw>
bool texelPerPixel(const std::vector<Raw>& vertices, int texelsWide, int texelsHigh) {
    // Far below what one 8-bit step of a linear filter's weight could show.
    constexpr float kSlack = 1.0f / 1024;
    const auto offsetOf = [](float pixel, float uv, int texels) { return pixel - uv * float(texels); };
    const float x = std::round(offsetOf(vertices[0].x, vertices[0].u, texelsWide));
    const float y = std::round(offsetOf(vertices[0].y, vertices[0].v, texelsHigh));
    return std::all_of(vertices.begin(), vertices.end(), [&](const Raw& v) {
        return std::fabs(offsetOf(v.x, v.u, texelsWide) - x) <= kSlack &&
               std::fabs(offsetOf(v.y, v.v, texelsHigh) - y) <= kSlack;
    });
}

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode additiveBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), graveyard_(std::make_shared<Graveyard>()) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    // The renderer's context is current once SDL has made the renderer.
    finishGl_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

SdlRenderer::~SdlRenderer() {
    TextureCache::shared().rendererLost();
    auto* graveyard = static_cast<Graveyard*>(graveyard_.get());
    std::lock_guard lock(graveyard->mutex);
    for (SDL_Texture* t : graveyard->textures) SDL_DestroyTexture(t);
    graveyard->textures.clear();
    graveyard->alive = false;  // the rest go with the SDL renderer
}

Size SdlRenderer::windowPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::beginFrame(Color4B clear) {
    {
        auto* graveyard = static_cast<Graveyard*>(graveyard_.get());
        std::lock_guard lock(graveyard->mutex);
        for (SDL_Texture* t : graveyard->textures) SDL_DestroyTexture(t);
        graveyard->textures.clear();
    }
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    current_ = {};
    opening_ = SceneManager::instance().scenesEntered() != sceneShownComplete_;
}

SdlRenderer::GpuCopy SdlRenderer::gpuTexture(const Texture& texture) {
    auto& slot = const_cast<Texture&>(texture).backendHandle;
    if (slot && static_cast<GpuTexture*>(slot.get())->graveyard != graveyard_) {
        // Uploaded by a renderer that is gone: decode it again for this one.
        slot.reset();
        TextureCache::shared().reload(texture);
    }
    const_cast<Texture&>(texture).lastWantedFrame = SceneManager::instance().frame();
    // A GPU copy let go for being idle comes back through the decoder, as
    // any picture does; until it is in, the frame is held (endFrame).
    if (!slot && !texture.pixelsPending() && !TextureCache::shared().bringBack(texture))
        TextureCache::shared().hurry(texture);
    const long long texels = texture.gpuTexels();
    const long long uploaded = current_.uploadedTexels;
    const bool withinBudget =
        opening_ || uploadBudget_ <= 0 || uploaded == 0 || uploaded + texels <= uploadBudget_;
    TexelBox box;
    if (texture.pixelsPending() && withinBudget && const_cast<Texture&>(texture).takePixels(upload_, box)) {
        const auto started = Clock::now();
        TextureCache::shared().pixelsTaken();
        // A picture of one colour comes as one texel for its whole box.
        const bool oneTexel = upload_.size() == 4 && box.texels() > 1;
        const int wide = oneTexel ? 1 : box.width, high = oneTexel ? 1 : box.height;
        current_.uploadedTexels += (long long)wide * high;
        ++current_.uploads;
        auto* held = static_cast<GpuTexture*>(slot.get());
        if (!held || held->wide != wide || held->high != high) {
            SDL_Texture* gpu =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, wide, high);
            if (!gpu) {
                current_.uploadSeconds += secondsSince(started);
                return {};
            }
            SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
            slot = std::make_shared<GpuTexture>(gpu, box, std::static_pointer_cast<Graveyard>(graveyard_));
            held = static_cast<GpuTexture*>(slot.get());
            held->wide = wide;
            held->high = high;
        }
        held->box = box;
        SDL_UpdateTexture(held->texture, nullptr, upload_.data(), wide * 4);
        upload_ = {};
        current_.uploadSeconds += secondsSince(started);
    }
    if (!slot) return {};
    const auto* held = static_cast<const GpuTexture*>(slot.get());
    return {held->texture, held->box};
}

void SdlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const std::uint16_t> indices, BlendMode blend) {
    // Exact fit: the design frame covers the window, each axis on its own;
    // the window's rows count from the top.
    const float sx = width_ / design_.width, sy = height_ / design_.height;
    double area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    current_.coveredPixels += area * sx * sy;
    // Triangles of no area cover no pixel: a picture shrunk to nothing (a
    // popup waiting to grow in, say) is not worth a call to the GPU, and its
    // missing pixels leave no hole. While a new scene has not yet been shown
    // complete, it waits: what shows is decoded and sent up first. From
    // then on it is hurried and sent up within the budget, so that it is on
    // the GPU before it grows.
    if (area <= 0) {
        if (texture && !opening_) gpuTexture(*texture);
        return;
    }
    GpuCopy gpu;
    if (texture) {
        gpu = gpuTexture(*texture);
        if (!gpu.texture) {  // not decoded yet
            ++current_.missingPictures;
            if (!texture->unusable() && TextureCache::shared().decoding()) ++current_.awaitedPictures;
            return;
        }
    }
    // Texture coordinates count in the whole picture; the GPU copy may hold
    // only its painted box.
    const BoxMapping mapping =
        texture ? BoxMapping::of(gpu.box, texture->width(), texture->height()) : BoxMapping{};
    bool indexed = true;
    if (!mapping.whole) {
        mapped_.assign(vertices.begin(), vertices.end());
        if (!mapIntoBox(mapped_, mapping)) {
            cutToBox(vertices, indices, mapping, mapped_);
            indexed = false;
        }
        vertices = mapped_;
    }
    raw_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        raw_[i] = {v.position.x * sx,
                   height_ - v.position.y * sy,
                   v.color.r,
                   v.color.g,
                   v.color.b,
                   v.color.a,
                   v.uv.x,
                   v.uv.y};
    }
    SDL_BlendMode mode = blend == BlendMode::Additive ? additiveBlend() : premultipliedBlend();
    // An opaque picture drawn at full opacity covers what lies under it:
    // blending would give the same pixels, at the cost of reading them.
    if (blend == BlendMode::Normal && texture) {
        const std::shared_ptr<const Coverage> coverage = texture->coverage();
        if (coverage && coverage->opaque &&
            std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a == 255; }))
            mode = SDL_BLENDMODE_NONE;
    }
    if (gpu.texture)
        SDL_SetTextureBlendMode(gpu.texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    const int stride = sizeof(RawVertex);
    if (raw_.empty()) {  // cut away whole: it would draw only clear texels
        ++current_.drawCalls;
        return;
    }
    if (gpu.texture) useFilter(texture->backendHandle.get());
    const int refused = SDL_RenderGeometryRaw(
        renderer_, gpu.texture, &raw_[0].x, stride, reinterpret_cast<const SDL_Color*>(&raw_[0].r), stride,
        &raw_[0].u, stride, int(raw_.size()), indexed ? indices.data() : nullptr,
        indexed ? int(indices.size()) : 0, 2);
    if (refused != 0) {
        // The whole call is lost (a uv outside 0..1 is one cause): said once a picture.
        const std::string name = texture ? texture->name() : std::string("(no picture)");
        if (refusedPictures_.insert(name).second)
            logWarning("the GPU refused to draw \"%s\": %s", name.c_str(), SDL_GetError());
        ++current_.refusedDraws;
        return;
    }
    ++current_.drawCalls;
}

// Sets the filter a texture is drawn with just before it draws, and only
// for a draw the GPU's interface will take (every uv inside the picture):
// setting it binds the texture behind the back of SDL, which is right only
// when that texture draws next. What SDL still holds queued is sent first,
// so that no earlier draw of the texture takes the new filter.
void SdlRenderer::useFilter(void* gpuTexture) {
    auto& held = *static_cast<GpuTexture*>(gpuTexture);
    if (!std::all_of(raw_.begin(), raw_.end(),
                     [](const RawVertex& v) { return v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1; }))
        return;
    const bool nearest = texelPerPixel(raw_, held.box.width, held.box.height);
    if (held.nearest == nearest) return;
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(held.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    held.nearest = nearest;
}

void SdlRenderer::endFrame() {
    // A frame that leaves out a picture still on its way is not shown: the
    // last one shown stays up until the picture is in, a few frames at most.
    current_.held = current_.awaitedPictures > 0 && presentedAny_ && heldInARow_ < kMostFramesHeld;
    const auto started = Clock::now();
    if (current_.held) {
        ++heldInARow_;
        SDL_RenderFlush(renderer_);
    } else {
        heldInARow_ = 0;
        presentedAny_ = true;
        if (keepFrames_ && !capture(lastFrame_, lastWidth_, lastHeight_)) lastFrame_.clear();
        SDL_RenderPresent(renderer_);
    }
    // The frame is finished before the next one begins. A swap that does not
    // wait for the display (an offscreen surface, no vertical sync) would
    // otherwise let the driver queue frame after frame, each holding its
    // vertices and pictures, faster than it draws them.
    if (finishGl_) finishGl_();
    current_.presentSeconds = secondsSince(started);
    if (current_.missingPictures == 0) sceneShownComplete_ = SceneManager::instance().scenesEntered();
    // Once a second of the game's frames, what has long been idle goes.
    const std::uint64_t frame = SceneManager::instance().frame();
    if (frame >= lastIdleCheck_ + 60) {
        lastIdleCheck_ = frame;
        if (frame > TextureCache::kIdleFramesBeforeRelease)
            current_.releasedBytes =
                TextureCache::shared().releaseIdleGpuCopies(frame - TextureCache::kIdleFramesBeforeRelease);
    }
    last_ = current_;
}

bool SdlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!keepFrames_ || lastFrame_.empty()) return false;
    rgba = lastFrame_;
    width = lastWidth_;
    height = lastHeight_;
    return true;
}

// The frame being drawn, read before it is presented (after that the back
// buffer's content is undefined).
bool SdlRenderer::capture(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    rgba.resize(std::size_t(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        rgba.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
