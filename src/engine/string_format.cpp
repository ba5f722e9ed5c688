/*
 * Formats in two passes, first measuring the text and then writing it into a string of that size.
 */
#include "engine/string_format.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

std::string formatString(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list measure;
    // Measuring uses up its argument list, so it works on a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, measure);
    va_end(measure);
    std::string text;
    // An empty result or a formatting error gives an empty string.
    if (length > 0) {
        // One byte more for the terminator, cut off again below.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), pattern, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

}  // namespace engine
