#include "engine/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
    TTF_Font* font = openFont(fontFile_, std::max(1, int(std::lround(fontSize_))));
    if (!font) {
        setContentSize({});
        return;
    }
    if (text_.empty()) {
        setContentSize({0, float(TTF_FontHeight(font))});
        return;
    }
    // White text, tinted by the node's colour when drawn.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!surface) {
        setContentSize({0, float(TTF_FontHeight(font))});
        return;
    }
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
    setContentSize(texture_->size());
}

void Label::draw(DrawContext& context, const Affine&) {
    const Size size = contentSize();
    if (!texture_ || opacity() == 0 || size.width <= 0 || size.height <= 0) return;
    if (!texture_->backendHandle && !texture_->pixelsPending()) texture_->deliverPixels(pixels_);
    context.emitQuad(texture_.get(), {{0, 0}, size}, {0, 0}, {1, 1}, premultiplied(color(), opacity()));
}

}  // namespace engine
