// Decoding PNG files: every row filter and both usual layouts decoded
// exactly, other kinds through libpng, damaged files refused with a reason.

#include "engine/picture_decoder.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <array>
#include <fstream>
#include <functional>

#include "engine/texture_cache.h"
#include "picture_files.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds PNG files byte by byte, with a chosen filter for each row, and checks that PictureDecoder
// gives back exactly the expected premultiplied pixels. Numbers are written high byte first, as
// PNG wants them, then wrapped into chunks and joined into a file. The expected pixels are
// computed here from the same unfiltered bytes, independently of the decoder. Damaged files are
// made by cutting or changing a good one, and a 16-bit grey file is written by libpng to reach the
// decoder's other path.
void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// The type must have at least four characters.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, std::uint32_t(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// Picks the neighbour closest to a + b - c, and on a tie prefers a, then b; the decoder must break
// ties the same way. For a = 6, b = 12, c = 10 the estimate is 8, a and c are both 2 away, and a
// wins.
std::uint8_t paethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// An 8-bit RGB or RGBA PNG of straight rows, each row filtered with the
// filter given for it (rows take the filters in turn).
Bytes pngOf(int w, int h, int channels, const Bytes& straight, const std::vector<int>& filters) {
    const std::size_t rowBytes = std::size_t(w) * channels;
    Bytes filtered;
    for (int y = 0; y < h; ++y) {
        const int filter = filters[std::size_t(y) % filters.size()];
        filtered.push_back(std::uint8_t(filter));
        // Predictions are made from the unfiltered rows, which are what a decoder has already
        // restored at that point.
        const std::uint8_t* row = &straight[y * rowBytes];
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Left means the same channel one texel back, hence a distance of channels bytes.
            // Neighbours outside the picture count as 0.
            const int left = i >= std::size_t(channels) ? row[i - channels] : 0;
            const int up = y > 0 ? row[i - rowBytes] : 0;
            const int upLeft = y > 0 && i >= std::size_t(channels) ? row[i - rowBytes - channels] : 0;
            // A number outside 1 to 4 predicts 0 and stores the bytes unchanged. That serves
            // filter 0, and also lets a test write an unknown filter number into an otherwise
            // correct file.
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? paethOf(left, up, upLeft)
                                                : 0;
            // The difference wraps modulo 256: 3 predicted as 5 is stored as 254, and adding 5
            // again gives 3.
            filtered.push_back(std::uint8_t(row[i] - predicted));
        }
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    // Sized for the worst case first, then cut to the length the compressor reports.
    Bytes deflated(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    deflated.resize(libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), deflated.data(),
                                             deflated.size()));
    libdeflate_free_compressor(compressor);

    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, std::uint32_t(w));
    put32(header, std::uint32_t(h));
    // Eight bits a channel, colour type 6 for RGBA or 2 for RGB, then the standard compression and
    // filter methods and no interlacing.
    header.insert(header.end(), {8, std::uint8_t(channels == 4 ? 6 : 2), 0, 0, 0});
    chunk(file, "IHDR", header);
    // The pixel data split over two chunks, as large files have it.
    const std::size_t half = deflated.size() / 2;
    // Both chunks carry one zlib stream cut at an arbitrary byte, so neither can be inflated by
    // itself.
    chunk(file, "IDAT", Bytes(deflated.begin(), deflated.begin() + std::ptrdiff_t(half)));
    chunk(file, "IDAT", Bytes(deflated.begin() + std::ptrdiff_t(half), deflated.end()));
    chunk(file, "IEND", {});
    return file;
}

// Texels that vary in every channel from texel to texel and row to row, with
// clear and opaque ones among them.
Bytes noise(int w, int h, int channels) {
    Bytes bytes(std::size_t(w) * h * channels);
    // A fixed start makes equal sizes give equal bytes, so tests can call this again for the same
    // picture.
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        state = state * 1103515245 + 12345;
        // Takes higher bits, because the lowest bits of such a generator repeat after a few steps.
        bytes[i] = std::uint8_t(state >> 16);
        if (channels == 4 && i % 4 == 3) {
            const std::size_t texel = i / 4;
            // The second rule wins where both apply: texels 0 and 35 are opaque, texel 5 is clear.
            if (texel % 5 == 0) bytes[i] = 0;
            if (texel % 7 == 0) bytes[i] = 255;
        }
    }
    return bytes;
}

Bytes premultipliedRgba(const Bytes& straight, int channels) {
    Bytes rgba;
    for (std::size_t i = 0; i < straight.size(); i += std::size_t(channels)) {
        const unsigned a = channels == 4 ? straight[i + 3] : 255;
        // Rounds to the nearest value: 200 at alpha 128 is (25600 + 127) / 255 = 100. At alpha 255
        // the value is unchanged.
        for (int k = 0; k < 3; ++k) rgba.push_back(std::uint8_t((straight[i + k] * a + 127) / 255));
        rgba.push_back(std::uint8_t(a));
    }
    return rgba;
}

class PictureDecoderTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const Bytes& content) {
        // The unnamed stream closes at the end of the statement, so the file is whole when its
        // path is returned. Writing the same name again replaces the content.
        std::ofstream(pictures.path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
        return pictures.path(name);
    }
    testing::PictureFolder pictures;
};

TEST_F(PictureDecoderTest, EveryRowFilterDecodesExactlyInBothLayouts) {
    constexpr int w = 37, h = 11;
    // Each filter runs alone, so it also meets the first row, which has nothing above it, and then
    // in mixed orders. With 11 rows the order of five starts over at row 5.
    const std::vector<std::vector<int>> filterOrders{{0}, {1}, {2}, {3}, {4}, {4, 3, 2, 1, 0}, {2, 4, 1, 3}};
    PictureDecoder decoder;  // one decoder for every file, as a worker has
    for (int channels : {4, 3}) {
        const Bytes straight = noise(w, h, channels);
        for (const auto& filters : filterOrders) {
            SCOPED_TRACE(std::to_string(channels) + " channels, first filter " + std::to_string(filters[0]));
            std::string problem;
            ASSERT_TRUE(decoder.decode(write("noise.png", pngOf(w, h, channels, straight, filters)), problem))
                << problem;
            ASSERT_EQ(decoder.width(), w);
            ASSERT_EQ(decoder.height(), h);
            EXPECT_EQ(decoder.premultiplied({0, 0, w, h}), premultipliedRgba(straight, channels));
            // RGB has no alpha and is opaque throughout, while the RGBA noise has clear texels.
            EXPECT_EQ(decoder.coverage().opaque, channels == 3);
        }
    }
}

TEST_F(PictureDecoderTest, AnyOtherKindOfPngGoesThroughLibpngToTheSamePixels) {
    // Grey with alpha, 16 bits a channel: not a layout decoded directly.
    constexpr int w = 40, h = 35;
    std::vector<std::uint16_t> grey(std::size_t(w) * h * 2);
    for (int i = 0; i < w * h; ++i) {
        // Each texel is a pair of grey and alpha. The grey wraps at 16 bits: texel 676 gives
        // 65572, stored as 36.
        grey[std::size_t(i) * 2] = std::uint16_t(i * 97);
        grey[std::size_t(i) * 2 + 1] = i % 3 == 0 ? 0 : 65535;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_LINEAR_Y_ALPHA;
    // The first 0 keeps 16 bits a channel instead of converting to 8; the second tells libpng that
    // the rows are tightly packed.
    ASSERT_TRUE(
        png_image_write_to_file(&image, pictures.path("grey.png").c_str(), 0, grey.data(), 0, nullptr));

    PictureDecoder decoder;
    std::string problem;
    ASSERT_TRUE(decoder.decode(pictures.path("grey.png"), problem)) << problem;
    ASSERT_EQ(decoder.width(), w);
    const Bytes rgba = decoder.premultiplied({0, 0, w, h});
    // Of these only texel 0 is clear. The last index, 1399, shows that the picture was decoded
    // down to its end.
    for (int i : {0, 1, 2, 500, w * h - 1}) {
        SCOPED_TRACE(i);
        const std::uint8_t* texel = &rgba[std::size_t(i) * 4];
        EXPECT_EQ(texel[3], i % 3 == 0 ? 0 : 255);
        EXPECT_EQ(texel[0], texel[1]) << "grey";
        EXPECT_EQ(texel[1], texel[2]);
        if (i % 3 == 0) {
            EXPECT_EQ(texel[0], 0) << "clear texels are black, premultiplied";
        }
    }
    const std::vector<std::uint8_t> mask = decoder.alpha();
    EXPECT_EQ(mask[0], 0);
    EXPECT_EQ(mask[1], 255);
    EXPECT_FALSE(decoder.coverage().opaque);
    EXPECT_EQ(decoder.coverage().paintedCells, 4);
}

TEST_F(PictureDecoderTest, DamagedFilesAreRefusedWithTheirReason) {
    constexpr int w = 20, h = 6;
    const Bytes good = pngOf(w, h, 4, noise(w, h, 4), {1});
    auto flipped = [&](std::size_t at) {
        // Works on a copy, so the good bytes stay intact for the other cases; one flipped bit is
        // enough to break a chunk's checksum.
        Bytes bad = good;
        bad[at] ^= 0x40;
        return bad;
    };
    // Every second row claims filter 7. The checksums are computed over that data and match, so
    // the filter number is the only fault.
    const Bytes unknownFilter = pngOf(w, h, 4, noise(w, h, 4), {1, 7});
    struct Case {
        const char* what;
        Bytes content;
        const char* reason;  // a part of the problem's text
    };
    // Signature and header take 33 bytes, so 60 falls inside the first pixel data chunk. The last
    // 12 bytes are the empty end chunk, so removing them leaves the pixels complete. The byte 30
    // from the end lies in the second data chunk, before its checksum and the end chunk, 16 bytes
    // together.
    const std::vector<Case> cases{
        {"words", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a PNG"},
        {"cut in the pixel data", Bytes(good.begin(), good.begin() + 60), "cut short"},
        {"cut before its end", Bytes(good.begin(), good.end() - 12), "cut short"},
        {"a byte of pixel data changed", flipped(good.size() - 30), "checksum"},
        {"an unknown row filter", unknownFilter, "filter"},
    };
    PictureDecoder decoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_FALSE(decoder.decode(write("damaged.png", c.content), problem));
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        // After a refusal the decoder reports no size, so a failed file cannot pass for a picture.
        EXPECT_EQ(decoder.width(), 0);
    }
    std::string problem;
    EXPECT_FALSE(decoder.decode(pictures.path("no such file.png"), problem));
    EXPECT_EQ(problem, "file not found");
    // The decoder recovers for the next file.
    EXPECT_TRUE(decoder.decode(write("good.png", good), problem)) << problem;

    // The cache's own decoding gives the same refusal.
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_FALSE(
        decodePicture(write("damaged.png", flipped(good.size() - 30)), rgba, width, height, problem));
    EXPECT_NE(problem.find("checksum"), std::string::npos) << problem;
}

}  // namespace
}  // namespace engine
