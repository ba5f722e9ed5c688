// Any UTF-16 text as the answer of a Java query. It becomes valid UTF-8; a
// yes is exactly "YES"; and the banner height is read as a standard stream
// reads an int (the nearest limit beyond the range, 0 when no number leads).

#include <jni.h>

#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/java_caller.h"
#include "fuzz_check.h"
#include "shell/bridges/quorvane.h"

namespace {

bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if (static_cast<unsigned char>(text[i + k]) >> 6 != 2) return false;
        i += length;
    }
    return true;
}

int streamInt(const std::string& text) {
    std::istringstream in(text);
    int value = 0;
    in >> value;  // on overflow the nearest limit, on no number 0
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<jchar> units(size / 2);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = jchar(data[2 * i] | data[2 * i + 1] << 8);
    const std::string text = engine::utf8FromUtf16(units.data(), jsize(units.size()));
    FUZZ_CHECK(isUtf8(text));
    FUZZ_CHECK(Quorvane::answersYes(text) == (text == "YES"));
    FUZZ_CHECK(Quorvane::leadingInt(text) == streamInt(text));
    // The same bytes as a text in UTF-8 already.
    const std::string raw(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(Quorvane::leadingInt(raw) == streamInt(raw));
    return 0;
}
