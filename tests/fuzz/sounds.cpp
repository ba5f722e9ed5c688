// Any bytes as a sound file whose length is read from its headers: the
// length, when there is one, is a number of seconds that can be waited for.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio_device.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<double> seconds = engine::soundSeconds(std::vector<std::uint8_t>(data, data + size));
    if (seconds) FUZZ_CHECK(std::isfinite(*seconds) && *seconds >= 0);
    return 0;
}
