#include "engine/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/draw_context.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// Fonts stay open for the life of the program, one per file and size. Used
// from the frame-loop thread only.
struct OpenFonts {
    std::map<std::pair<std::string, int>, TTF_Font*> byFileAndSize;
    std::set<std::string> reported;
    ~OpenFonts() {
        for (auto& [key, font] : byFileAndSize) TTF_CloseFont(font);
    }
};

TTF_Font* openFont(const std::string& file, int pointSize) {
    static OpenFonts open;
    auto& fonts = open.byFileAndSize;
    auto& reported = open.reported;
    const auto key = std::make_pair(file, pointSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported.insert(file).second)
            logWarning("cannot use font \"%s\": %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(TextureCache::shared().fullPath(file).c_str(), pointSize);
    if (!font) {
        if (reported.insert(file).second)
            logWarning("cannot use font \"%s\": %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

}  // namespace

Label::Label(std::string text, std::string fontFile, float fontSize)
    : text_(std::move(text)), fontFile_(std::move(fontFile)), fontSize_(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
    rasterise();
}

void Label::setString(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    rasterise();
}

void Label::rasterise() {
    texture_.reset();
    pixels_.clear();
    // The box is the text's size at the design size; the picture is drawn at
    // the size it takes on the window, so that text stays sharp when the
    // frame is stretched.
    TTF_Font* font = openFont(fontFile_, std::max(1, int(std::lround(fontSize_))));
    if (!font) {
        setContentSize({});
        return;
    }
    int designW = 0, designH = TTF_FontHeight(font);
    if (!text_.empty() && TTF_SizeUTF8(font, text_.c_str(), &designW, &designH) != 0) designW = 0;
    setContentSize({float(designW), float(designH)});
    if (designW == 0) return;
    TTF_Font* sharp = openFont(fontFile_, std::max(1, int(std::lround(fontSize_ * rasterScale_))));
    if (!sharp) sharp = font;
    // White text, tinted by the node's colour when drawn.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(sharp, text_.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!surface) return;
    const int w = surface->w, h = surface->h;
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    SDL_LockSurface(surface);
    for (int row = 0; row < h; ++row) {
        const auto* src =
            static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(row) * surface->pitch;
        for (int col = 0; col < w; ++col) {
            const std::uint8_t a = src[col * 4 + 3];
            std::uint8_t* dst = rgba.data() + (std::size_t(row) * w + col) * 4;
            dst[0] = dst[1] = dst[2] = a;  // premultiplied white
            dst[3] = a;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    texture_ = std::make_shared<Texture>("text: " + text_, w, h);
    pixels_ = rgba;
    texture_->deliverPixels(std::move(rgba));
}

void Label::draw(DrawContext& context, const Affine&) {
    const Size size = contentSize();
    if (opacity() == 0 || size.width <= 0 || size.height <= 0) return;
    // The window's pixels per design unit, in quarter steps: a new raster
    // only when the window's size changes that much.
    const Size pixels = context.renderer.windowPixels(), design = context.renderer.designSize();
    if (design.width > 0 && design.height > 0) {
        const float factor = std::max(pixels.width / design.width, pixels.height / design.height);
        const float wanted = std::clamp(std::round(factor * 4) / 4, 1.0f, 4.0f);
        if (wanted != rasterScale_) {
            rasterScale_ = wanted;
            rasterise();
        }
    }
    if (!texture_) return;
    if (!texture_->backendHandle && !texture_->pixelsPending()) texture_->deliverPixels(pixels_);
    context.emitQuad(texture_.get(), {{0, 0}, size}, {0, 0}, {1, 1}, premultiplied(color(), opacity()));
}

}  // namespace engine
