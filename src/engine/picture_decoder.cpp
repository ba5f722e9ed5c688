/*
 * Turns a PNG, from a path or from bytes in memory, into rows of 8-bit texels, and hands those out
 * as premultiplied RGBA or as an alpha mask. Both entry points fill file_ and go through
 * decodeFile(), which walks the chunks and then picks a path: plain 8-bit RGB and RGBA are
 * inflated and unfiltered here, and the rest goes to libpng. Either path leaves the same layout in
 * rows_, one spare byte and then the texels of each row, so later readers need only stride_ and
 * channels_. The colours there are not yet multiplied by alpha. A failed decode leaves a width and
 * height of zero.
 */
#include "engine/picture_decoder.h"

#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Deflate turns one byte into at most 1032 (a match of 258 in two bits), so
// compressed data can never fill more than this many times its size.
constexpr std::uint64_t kMostInflation = 1032;

// Each byte is widened before its shift: left as a promoted int, a first byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

// A chunk type is four bytes with no terminator, so exactly four are compared.
bool isChunk(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Picks whichever neighbour is nearest to left + up - upLeft. With 10, 20 and 15 the estimate is
// 15, so upLeft wins at distance 0. Ties must go to left, then up, as the PNG standard orders
// them, or the row would not match what was encoded.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return std::uint8_t(left);
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Eight bytes added to eight others, each on its own (modulo 256).
std::uint64_t addBytes(std::uint64_t a, std::uint64_t b) {
    // The low seven bits of each byte are added with the top bits masked off, so no carry reaches
    // the next byte; the top bits are then put in by exclusive or. For 0xff + 0x01, 0x7f + 0x01
    // gives 0x80, and 0x80 from the exclusive or turns that into 0x00.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    return ((a & ~kHigh) + (b & ~kHigh)) ^ ((a ^ b) & kHigh);
}

// Undoes a row's filter in place, given the row above it, already undone.
template <int kBytesPerTexel>
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t bytes) {
    constexpr std::size_t n = kBytesPerTexel;
    switch (filter) {
        case 0:  // none
            return true;
        case 1:  // sub
            // The first texel has nothing to its left and stays as it is. Each later one needs its
            // left neighbour already undone, so the loop can't take two texels at once.
            if constexpr (n == 4) {
                // A texel's four bytes at once.
                for (std::size_t i = n; i + 4 <= bytes; i += 4) {
                    std::uint64_t left = 0, texel = 0;
                    std::memcpy(&left, row + i - 4, 4);
                    std::memcpy(&texel, row + i, 4);
                    texel = addBytes(texel, left);
                    std::memcpy(row + i, &texel, 4);
                }
            } else {
                for (std::size_t i = n; i < bytes; ++i) row[i] = std::uint8_t(row[i] + row[i - n]);
            }
            return true;
        // This filter depends only on the row above, so eight bytes can be done together whatever
        // the texel size; the second loop takes the up to seven left over.
        case 2: {  // up
            std::size_t i = 0;
            for (; i + 8 <= bytes; i += 8) {
                std::uint64_t texels, up;
                std::memcpy(&texels, row + i, 8);
                std::memcpy(&up, above + i, 8);
                texels = addBytes(texels, up);
                std::memcpy(row + i, &texels, 8);
            }
            for (; i < bytes; ++i) row[i] = std::uint8_t(row[i] + above[i]);
            return true;
        }
        // The sum is formed as an int, so 255 + 255 is halved to 255 rather than wrapping first.
        // In the first texel the left neighbour counts as zero, which leaves half of the byte
        // above.
        case 3:  // average
            for (std::size_t i = 0; i < n && i < bytes; ++i) row[i] = std::uint8_t(row[i] + (above[i] >> 1));
            for (std::size_t i = n; i < bytes; ++i)
                row[i] = std::uint8_t(row[i] + ((row[i - n] + above[i]) >> 1));
            return true;
        // With left and upLeft both zero the prediction comes down to the byte above, so the first
        // texel needs no call to paeth().
        case 4:  // Paeth
            for (std::size_t i = 0; i < n && i < bytes; ++i) row[i] = std::uint8_t(row[i] + above[i]);
            for (std::size_t i = n; i < bytes; ++i)
                row[i] = std::uint8_t(row[i] + paeth(row[i - n], above[i], above[i - n]));
            return true;
        default:
            return false;
    }
}

// Adding 127 rounds to the nearest value instead of down: 100 at alpha 129 is 12900 / 255 = 50.6,
// and 13027 / 255 gives 51.
void premultiplyTexel(const std::uint8_t* from, std::uint8_t* to) {
    const unsigned a = from[3];
    to[0] = std::uint8_t((from[0] * a + 127) / 255);
    to[1] = std::uint8_t((from[1] * a + 127) / 255);
    to[2] = std::uint8_t((from[2] * a + 127) / 255);
    to[3] = std::uint8_t(a);
}

}  // namespace

// Ties the libdeflate decompressor to the life of its owner, so one is allocated per
// PictureDecoder and reused for every picture.
struct PictureDecoder::Inflater {
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    ~Inflater() { libdeflate_free_decompressor(decompressor); }
};

PictureDecoder::PictureDecoder() : inflater_(std::make_unique<Inflater>()) {}
// Defined here because destroying inflater_ needs the complete Inflater type.
PictureDecoder::~PictureDecoder() = default;

// Empties the buffers but leaves width_, height_ and coverage_ alone, so texels must not be asked
// for again until another decode has succeeded.
void PictureDecoder::release() {
    file_ = {};
    compressed_ = {};
    rows_ = {};
    zeroRow_ = {};
}

bool readPngHeaderSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                       std::string& problem) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the chunk's length and type (4 each) and the two sides
    // (4 each). The header's checksum is not looked at here; decodeFile() does that.
    if (size < 24 || !std::equal(kSignature, kSignature + 8, bytes) || bigEndian32(bytes + 8) != 13 ||
        !isChunk(bytes + 12, "IHDR")) {
        problem = "not a PNG file";
        return false;
    }
    const std::uint32_t w = bigEndian32(bytes + 16), h = bigEndian32(bytes + 20);
    if (w == 0 || h == 0) {
        problem = "damaged PNG header";
        return false;
    }
    // The sides are tested first, so the product is only formed from bounded numbers and fits 64
    // bits.
    if (w > std::uint32_t(kMaxPictureSide) || h > std::uint32_t(kMaxPictureSide) ||
        std::int64_t(w) * h > kMaxPictureTexels) {
        problem = std::to_string(w) + " x " + std::to_string(h) + " is larger than a picture may be";
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

bool PictureDecoder::decode(const std::string& path, std::string& problem) {
    width_ = height_ = 0;
    coverage_ = {};
    {
        // Opened at its end, so that tellg() gives the size before anything is read.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) {
            problem = "file not found";
            return false;
        }
        const std::streamoff size = in.tellg();
        if (size > std::streamoff(kMaxPictureFileBytes)) {
            problem = "larger than " + std::to_string(kMaxPictureFileBytes / (1024 * 1024)) + " MB";
            return false;
        }
        file_.resize(std::size_t(std::max<std::streamoff>(size, 0)));
        in.seekg(0);
        if (size < 0 || !in.read(reinterpret_cast<char*>(file_.data()), size)) {
            problem = "cannot read the file";
            release();
            return false;
        }
    }
    const bool decoded = decodeFile(problem);
    if (!decoded) release();
    return decoded;
}

// The bytes are copied into file_, so the caller's buffer need not outlive the call. The size is
// tested before the copy.
bool PictureDecoder::decodeBytes(const std::uint8_t* bytes, std::size_t size, std::string& problem) {
    width_ = height_ = 0;
    coverage_ = {};
    if (size > kMaxPictureFileBytes) {
        problem = "larger than " + std::to_string(kMaxPictureFileBytes / (1024 * 1024)) + " MB";
        return false;
    }
    file_.assign(bytes, bytes + size);
    const bool decoded = decodeFile(problem);
    if (!decoded) release();
    return decoded;
}

bool PictureDecoder::decodeFile(std::string& problem) {
    int w = 0, h = 0;
    // 33 bytes hold the signature and a whole header chunk: 4 of length, 4 of type, 13 of data and
    // 4 of checksum.
    if (file_.size() < 8 + 25 || !readPngHeaderSize(file_.data(), file_.size(), w, h, problem)) {
        if (file_.size() < 8 + 25) problem = "not a PNG file";
        return false;
    }
    const std::uint8_t* header = file_.data() + 16;
    const int depth = header[8], colourType = header[9], interlaced = header[12];

    // The chunks, each checked against its checksum; the pixel data is
    // gathered in one piece to be inflated at once.
    std::size_t at = 8;
    // A single data chunk is inflated straight from file_, without a copy. Only when a second
    // turns up is the first copied to compressed_, followed by the second and any later ones.
    const std::uint8_t* onlyData = nullptr;
    std::size_t onlyDataSize = 0, dataChunks = 0;
    bool transparentColour = false, ended = false;
    compressed_.clear();
    while (!ended) {
        if (file_.size() - at < 12) {
            problem = "file cut short";
            return false;
        }
        const std::uint32_t length = bigEndian32(file_.data() + at);
        const std::uint8_t* type = file_.data() + at + 4;
        // Compared with what remains, not added to the position, so a huge length can't wrap. It
        // also keeps `at` within the file, which the unsigned subtraction at the top of the loop
        // relies on.
        if (length > file_.size() - at - 12) {
            problem = "file cut short";
            return false;
        }
        const std::uint8_t* data = type + 4;
        // A capital first letter (bit 0x20 clear) marks a chunk as critical. Only those have their
        // checksum tested, which covers the type as well as the data, hence length + 4.
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && libdeflate_crc32(0, type, length + 4) != bigEndian32(data + length)) {
            problem = "damaged data (a checksum differs)";
            return false;
        }
        if (isChunk(type, "IDAT")) {
            if (dataChunks == 1) compressed_.assign(onlyData, onlyData + onlyDataSize);
            if (dataChunks >= 1) compressed_.insert(compressed_.end(), data, data + length);
            onlyData = data;
            onlyDataSize = length;
            ++dataChunks;
        } else if (isChunk(type, "tRNS")) {
            transparentColour = true;
        } else if (isChunk(type, "IEND")) {
            ended = true;
        }
        at += std::size_t(length) + 12;
    }
    if (dataChunks == 0) {
        problem = "no pixel data";
        return false;
    }
    // Data too short to fill the picture, however well it packs, is refused
    // before the rows are allocated.
    static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    // Undefined colour types count as one channel, which keeps the estimate low and leaves it to
    // libpng to judge them.
    const int channels = colourType >= 0 && colourType <= 6 ? std::max(kChannels[colourType], 1) : 1;
    // Filter bytes are left out, so this is a lower bound. A 100 x 100 RGBA picture needs 40000
    // bytes: 37 compressed bytes allow 39208 and are refused, 38 allow 40240 and pass.
    const std::uint64_t leastRawBytes = (std::uint64_t(w) * h * channels * std::max(depth, 1) + 7) / 8;
    const std::uint64_t compressedBytes = dataChunks == 1 ? onlyDataSize : compressed_.size();
    if (leastRawBytes > compressedBytes * kMostInflation + 1024) {
        problem = "too little pixel data for " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    width_ = int(w);
    height_ = int(h);
    const bool direct =
        depth == 8 && interlaced == 0 && !transparentColour && (colourType == 2 || colourType == 6);
    bool decoded = false;
    if (direct) {
        channels_ = colourType == 6 ? 4 : 3;
        const std::uint8_t* in = dataChunks == 1 ? onlyData : compressed_.data();
        const std::size_t inSize = dataChunks == 1 ? onlyDataSize : compressed_.size();
        decoded = decodeDirectly(in, inSize, problem);
    } else {
        decoded = decodeThroughLibpng(problem);
    }
    if (!decoded) width_ = height_ = 0;
    return decoded;
}

bool PictureDecoder::decodeDirectly(const std::uint8_t* in, std::size_t inSize, std::string& problem) {
    const std::size_t rowBytes = std::size_t(width_) * channels_;
    stride_ = rowBytes + 1;
    const std::size_t expected = stride_ * height_;
    rows_.resize(expected);
    std::size_t inflated = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress(inflater_->decompressor, in, inSize, rows_.data(), expected, &inflated);
    // Given somewhere to store the count, libdeflate also reports success when the output falls
    // short, so the count has to be compared too.
    if (result != LIBDEFLATE_SUCCESS || inflated != expected) {
        problem = result == LIBDEFLATE_SUCCESS ? "pixel data cut short" : "damaged pixel data";
        return false;
    }
    // The row above the first counts as all zeros. This buffer is only read from, so it can be
    // kept between pictures and grown when a wider one comes.
    if (zeroRow_.size() < rowBytes) zeroRow_.assign(rowBytes, 0);
    CoverageScan scan(width_, height_);
    // Rows must go from top to bottom, since each is undone using the finished row above it. The
    // byte just before a row's texels names its filter.
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* texels = rows_.data() + std::size_t(y) * stride_ + 1;
        const std::uint8_t* above = y > 0 ? texels - stride_ : zeroRow_.data();
        const std::uint8_t filter = texels[-1];
        const bool known = channels_ == 4 ? unfilter<4>(filter, texels, above, rowBytes)
                                          : unfilter<3>(filter, texels, above, rowBytes);
        if (!known) {
            problem = "damaged pixel data (an unknown row filter)";
            return false;
        }
        // Measured while the row is still in the cache.
        if (channels_ == 4)
            scan.addRow(texels);
        else
            scan.addOpaqueRow();
    }
    coverage_ = scan.finish();
    return true;
}

bool PictureDecoder::decodeThroughLibpng(std::string& problem) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file_.data(), file_.size())) {
        problem = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    channels_ = 4;
    // The extra byte per row imitates the filter byte of the direct path, and is why libpng writes
    // from rows_.data() + 1.
    stride_ = std::size_t(width_) * 4 + 1;
    rows_.resize(stride_ * height_);
    // The sizes are compared before libpng writes anything, because rows_ was sized from width_
    // and height_.
    if (image.width != std::uint32_t(width_) || image.height != std::uint32_t(height_) ||
        !png_image_finish_read(&image, nullptr, rows_.data() + 1, png_int_32(stride_), nullptr)) {
        problem = image.warning_or_error ? image.message : "damaged PNG header";
        png_image_free(&image);
        return false;
    }
    CoverageScan scan(width_, height_);
    for (int y = 0; y < height_; ++y) scan.addRow(row(y));
    coverage_ = scan.finish();
    return true;
}

// The box must lie within the picture. The result is packed, four bytes a texel with no gap
// between rows, whichever channel count was decoded.
std::vector<std::uint8_t> PictureDecoder::premultiplied(TexelBox box) const {
    std::vector<std::uint8_t> out(std::size_t(box.texels()) * 4);
    std::uint8_t* to = out.data();
    for (int y = box.y; y < box.y + box.height; ++y) {
        const std::uint8_t* from = row(y) + std::size_t(box.x) * channels_;
        if (channels_ == 3) {
            for (int x = 0; x < box.width; ++x, from += 3, to += 4) {
                to[0] = from[0], to[1] = from[1], to[2] = from[2];
                to[3] = 255;
            }
            continue;
        }
        int x = 0;
        // Most texels come in runs that are all clear or all opaque: four at
        // a time, those are copied or cleared as they stand.
        for (; x + 4 <= box.width; x += 4, from += 16, to += 16) {
            const unsigned a0 = from[3], a1 = from[7], a2 = from[11], a3 = from[15];
            // The AND is 255 only if all four alphas are, and the OR is 0 only if all are. Both
            // shortcuts give what premultiplyTexel() would: clear texels lose any colour they
            // still carried.
            if ((a0 & a1 & a2 & a3) == 255) {
                std::memcpy(to, from, 16);
            } else if ((a0 | a1 | a2 | a3) == 0) {
                std::memset(to, 0, 16);
            } else {
                for (int k = 0; k < 16; k += 4) premultiplyTexel(from + k, to + k);
            }
        }
        for (; x < box.width; ++x, from += 4, to += 4) premultiplyTexel(from, to);
    }
    return out;
}

std::vector<std::uint8_t> PictureDecoder::alpha() const {
    // Starting from 255 means a picture without an alpha channel is already finished.
    std::vector<std::uint8_t> mask(std::size_t(width_) * height_, 255);
    if (channels_ == 4)
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* from = row(y);
            std::uint8_t* to = mask.data() + std::size_t(y) * width_;
            for (int x = 0; x < width_; ++x) to[x] = from[std::size_t(x) * 4 + 3];
        }
    return mask;
}

}  // namespace engine
