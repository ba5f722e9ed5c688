// Any bytes as the settings file. What is read is written back as the game
// writes it and reads again to the same values; the flag the game keeps is a
// bool or is taken as absent.

#include <cstdint>
#include <string>

#include "engine/user_settings.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const std::optional<nlohmann::json> values =
        engine::UserSettings::parse({reinterpret_cast<const char*>(data), size}, problem);
    if (!values) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    FUZZ_CHECK(values->is_object());
    nlohmann::json written = *values;
    written["FirstTimeRateUs"] = true;
    const std::string text = written.dump(2) + "\n";
    const std::optional<nlohmann::json> again = engine::UserSettings::parse(text, problem);
    // A file within the limits stays within them once the flag is added, but
    // for one that was already at the size limit.
    if (text.size() <= engine::UserSettings::kMaxFileBytes) {
        FUZZ_CHECK(again && *again == written);
        FUZZ_CHECK(again->at("FirstTimeRateUs").is_boolean());
    }
    return 0;
}
