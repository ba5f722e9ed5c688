// Any bytes as a picture file. A decoded picture has the size its header
// gives, and its painted box and texels lie inside it.

#include <cstdint>
#include <string>

#include "engine/picture_decoder.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One decoder for every input, as a decoding worker keeps its own.
    static engine::PictureDecoder decoder;
    std::string problem;
    int width = 0, height = 0;
    const bool sized = engine::readPngHeaderSize(data, size, width, height, problem);
    problem.clear();
    if (!decoder.decodeBytes(data, size, problem)) {
        FUZZ_CHECK(!problem.empty());
        FUZZ_CHECK(decoder.width() == 0 && decoder.height() == 0);
        return 0;
    }
    FUZZ_CHECK(sized && decoder.width() == width && decoder.height() == height);
    FUZZ_CHECK(std::int64_t(width) * height <= engine::kMaxPictureTexels);
    const engine::TexelBox box = decoder.coverage().paintedBox(width, height);
    if (!box.empty()) {
        FUZZ_CHECK(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height);
        FUZZ_CHECK(decoder.premultiplied(box).size() == std::size_t(box.texels()) * 4);
    }
    FUZZ_CHECK(decoder.alpha().size() == std::size_t(width) * height);
    return 0;
}
