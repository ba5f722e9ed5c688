#pragma once

// Stored settings: bools by key, kept across runs in a small JSON file,
// "settings.json" in the user's data folder ($XDG_DATA_HOME/tavrelo, else
// ~/.local/share/tavrelo). A missing, damaged or unwritable file never stops
// the game: reads fall back to their defaults (with one log line), and a value
// that cannot be written still holds for the rest of the run. Every write
// replaces the file atomically, so a crash mid-write leaves the old file whole.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class UserSettings {
public:
    // The data folder by the XDG rules; empty when no home can be found.
    static std::string defaultFolder();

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
