#pragma once

// printf-style formatting into a std::string, for file-name series and labels:
// formatString("tub_dirt_%d.png", 3) is "tub_dirt_3.png", formatString("%d %%", 37)
// is "37 %". The compiler checks the arguments against the pattern.

#include <string>

namespace engine {

std::string formatString(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
