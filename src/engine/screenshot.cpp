/*
 * Turns a drawn frame into a PNG file. saveScreenshot draws the tree itself, with frame keeping on
 * and the upload budget lifted, and redraws while the renderer holds the frame back, at most three
 * tries in all. It then passes to saveFrame, which fetches the kept pixels and encodes them.
 */
#include "engine/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/draw_context.h"
#include "engine/sdl_renderer.h"
#include "engine/texture_cache.h"
#include "engine/window.h"

namespace engine {

bool saveFrame(Renderer& renderer, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderer.readPixels(rgba, width, height)) {
        error = "the renderer kept no frame to read back";
        return false;
    }
    // The surface borrows the pixels in rgba rather than copying them, so the vector has to
    // outlive it. Rows are tightly packed, four bytes to a pixel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

bool saveScreenshot(Window& window, Node& root, const std::string& path, std::string& error, Color4B clear) {
    TextureCache::shared().waitForDecoding();
    auto& renderer = static_cast<SdlRenderer&>(window.renderer());
    // Must be on before endFrame, which copies the pixels just before presenting.
    renderer.setKeepFrames(true);
    const long long budget = renderer.uploadBudget();
    renderer.setUploadBudget(0);  // every picture in this one frame
    DrawContext context(renderer);
    // A picture let go for being idle is decoded again when the frame
    // wants it, and the frame is held until it is in.
    for (int tries = 0; tries < 3; ++tries) {
        if (tries > 0) TextureCache::shared().waitForDecoding();
        renderer.beginFrame(clear);
        context.visit(root);
        renderer.endFrame();
        // A held frame is neither presented nor captured, so it gives saveFrame nothing new.
        if (!renderer.lastFrame().held) break;
    }
    const bool saved = saveFrame(renderer, path, error);
    renderer.setKeepFrames(false);
    renderer.setUploadBudget(budget);
    return saved;
}

}  // namespace engine
