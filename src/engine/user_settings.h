#pragma once

// Stored settings: bools by key, kept across runs in a small JSON file,
// "settings.json" in the user's data folder ($XDG_DATA_HOME/tavrelo, else
// ~/.local/share/tavrelo). A missing, damaged or unwritable file never stops
// the game: reads fall back to their defaults (with one log line), and a value
// that cannot be written still holds for the rest of the run. Every write
// replaces the file atomically, so a crash mid-write leaves the old file whole.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class UserSettings {
public:
    // The game stores one flag, in a file of some 30 bytes nested one deep; a
    // larger or deeper file is taken as damaged before it can cost much to
    // read or to write back.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr int kMaxDepth = 16;

    // The data folder by the XDG rules; empty when no home can be found.
    static std::string defaultFolder();

    // The values of a settings file's text: a JSON object within the limits
    // above. Nothing, with the reason, for a damaged one.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& problem);

    // Uses another folder from now on (tests use a temporary one); the file is
    // read again from there on the next access.
    void setFolder(std::string folder);
    std::string folder();

    bool getBool(std::string_view key, bool fallback = false);
    // Stores the value and writes the file; false when the file could not be
    // written (the value still holds in memory).
    bool setBool(std::string_view key, bool value);

private:
    void loadIfNeeded();
    bool save();

    std::mutex mutex_;
    std::optional<std::string> folder_;
    bool loaded_ = false;
    nlohmann::json values_ = nlohmann::json::object();
};

// The process-wide settings.
UserSettings& userSettings();

}  // namespace engine
