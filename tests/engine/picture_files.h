#pragma once

// Small picture files written on the fly into a fresh folder, so that the
// tests of the texture cache and of drawing need no binary fixtures. While
// it lives, the folder is the assets folder.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/file_locator.h"
#include "engine/geometry.h"
#include "engine/texture_cache.h"

namespace engine::testing {

// Premultiplied RGBA rows, top first, of paint(x, y): a picture as the
// decoder delivers it.
inline std::vector<std::uint8_t> pixels(int w, int h, const std::function<Color4B(int, int)>& paint) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return rgba;
}

class PictureFolder {
public:
    PictureFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("engine-pictures-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
        previous_ = assetFolder();
        setAssetFolder(folder());
        TextureCache::shared().setSearchPath({});
    }
    ~PictureFolder() {
        setAssetFolder(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    std::string folder() const { return path_.string(); }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

    // A w x h PNG whose pixel (x, y), counted from the top left, is paint(x, y).
    void png(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& paint) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* pixels = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color4B c = paint(x, y);
                std::uint8_t* p = pixels + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        IMG_SavePNG(s, path(name).c_str());
        SDL_FreeSurface(s);
    }
    void solid(const std::string& name, int w, int h, Color4B c) const {
        png(name, w, h, [c](int, int) { return c; });
    }
    void bytes(const std::string& name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    // The first n bytes of an existing file, under a new name.
    void truncated(const std::string& from, const std::string& name, std::size_t n) const {
        std::ifstream in(path(from), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes(name, content.substr(0, n));
    }

private:
    std::filesystem::path path_;
    std::string previous_;
};

}  // namespace engine::testing
