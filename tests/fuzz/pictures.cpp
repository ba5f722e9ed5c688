// Any bytes as a picture file. A decoded picture has the size its header
// gives, and its painted box and texels lie inside it. Each input is decoded
// as it is and again with its chunks' checksums made right, so that a
// mutation gets past the checksums to the header and the data behind them.

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/picture_decoder.h"
#include "fuzz_check.h"

namespace {

// The bytes with each whole chunk's checksum set to what its type and data give.
std::vector<std::uint8_t> withChecksumsMadeRight(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                     std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) break;
        const std::uint32_t crc = libdeflate_crc32(0, &bytes[at + 4], length + 4);
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = std::uint8_t(crc >> (24 - 8 * i));
        at += 12 + std::size_t(length);
    }
    return bytes;
}

void decode(const std::uint8_t* data, std::size_t size) {
    // One decoder for every input, as a decoding worker keeps its own.
    static engine::PictureDecoder decoder;
    std::string problem;
    int width = 0, height = 0;
    const bool sized = engine::readPngHeaderSize(data, size, width, height, problem);
    problem.clear();
    if (!decoder.decodeBytes(data, size, problem)) {
        FUZZ_CHECK(!problem.empty());
        FUZZ_CHECK(decoder.width() == 0 && decoder.height() == 0);
        return;
    }
    FUZZ_CHECK(sized && decoder.width() == width && decoder.height() == height);
    FUZZ_CHECK(std::int64_t(width) * height <= engine::kMaxPictureTexels);
    const engine::TexelBox box = decoder.coverage().paintedBox(width, height);
    if (!box.empty()) {
        FUZZ_CHECK(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height);
        FUZZ_CHECK(decoder.premultiplied(box).size() == std::size_t(box.texels()) * 4);
    }
    FUZZ_CHECK(decoder.alpha().size() == std::size_t(width) * height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decode(data, size);
    const std::vector<std::uint8_t> repaired = withChecksumsMadeRight(data, size);
    if (!std::equal(repaired.begin(), repaired.end(), data)) decode(repaired.data(), repaired.size());
    return 0;
}
