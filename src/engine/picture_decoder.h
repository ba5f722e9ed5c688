#pragma once

// Decodes PNG files for the texture cache. The usual picture (8-bit RGB or
// RGBA, not interlaced) is inflated in one go and its rows unfiltered in
// place, measuring the picture's coverage on the way; any other kind of PNG
// goes through libpng. The decoded rows stay in the decoder's own memory,
// which it keeps for the next file, so that a worker decoding one picture
// after another allocates nothing but the pixels it hands on.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine {

// What a picture file may ask for, checked from its header before anything
// is allocated for its pixels. The game's largest picture is 1024 x 768
// (786,432 texels) and its largest file 125 KB.
constexpr int kMaxPictureSide = 4096;
constexpr std::int64_t kMaxPictureTexels = 2048 * 2048;
constexpr std::size_t kMaxPictureFileBytes = 32 * 1024 * 1024;

// The size a PNG file's first 24 bytes give (the signature, the header
// chunk's length and type, the width and the height). False, with the
// reason, when they are not a PNG's or ask for more than the limits above.
bool readPngHeaderSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                       std::string& problem);

class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // False, with the reason, for a missing, damaged or unreadable file. What
    // a failed decode took is given back at once.
    bool decode(const std::string& path, std::string& problem);
    // The same for the bytes of a file already read.
    bool decodeBytes(const std::uint8_t* bytes, std::size_t size, std::string& problem);

    int width() const { return width_; }
    int height() const { return height_; }
    // Of the picture decoded last.
    const Coverage& coverage() const { return coverage_; }
    Coverage takeCoverage() { return std::move(coverage_); }

    // The texels of a box of the picture as premultiplied RGBA rows, top
    // first. The box must lie inside the picture.
    std::vector<std::uint8_t> premultiplied(TexelBox box) const;
    // The alpha of every texel, rows top first.
    std::vector<std::uint8_t> alpha() const;

    // Gives back the memory kept for the next file.
    void release();

private:
    bool decodeFile(std::string& problem);
    bool decodeDirectly(const std::uint8_t* compressed, std::size_t size, std::string& problem);
    bool decodeThroughLibpng(std::string& problem);
    const std::uint8_t* row(int y) const { return rows_.data() + std::size_t(y) * stride_ + 1; }

    struct Inflater;
    std::unique_ptr<Inflater> inflater_;
    std::vector<std::uint8_t> file_, compressed_, rows_, zeroRow_;
    int width_ = 0, height_ = 0;
    int channels_ = 4;        // 3 (RGB) or 4 (RGBA)
    std::size_t stride_ = 0;  // bytes a row in rows_: a filter byte, then the texels
    Coverage coverage_;
};

}  // namespace engine
