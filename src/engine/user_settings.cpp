/*
 * Holds settings as one JSON object in memory, backed by a file in the user's data folder. The
 * first read or write of a setting loads the file, and each setBool writes the whole object back
 * through a temporary file and a rename. When the file is missing or damaged the object starts
 * empty, so getBool answers with its caller's fallback. loadIfNeeded and save run with the mutex
 * already held, and save needs loadIfNeeded to have run first, since that is what fills in the
 * folder.
 */
#include "engine/user_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/file_locator.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.json";

// An empty HOME counts as unset, and the password database is asked next. An empty result means
// there is no home folder.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// write may take only part of the text: if 60 of 100 bytes go in, the next call starts at byte 60
// with 40 left. A call interrupted by a signal before writing anything is repeated.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Writes the text to a temporary file beside the target, flushes it to the
// disk and renames it over the target, then flushes the folder's entry.
bool replaceFileAtomically(const fs::path& target, const std::string& text, std::string& error) {
    // The temporary file sits in the target's own folder because rename cannot move a file between
    // file systems. mkstemp overwrites the six X's in this string with the name it chose.
    std::string temporary = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // settings' name on an incomplete file.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, as close may change errno.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        error = std::strerror(writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename swaps the files in one step: a reader finds the old text or the new one, never a
    // mixture.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself last through a power cut. The new file is already in place, so a
    // failure here is not reported as one.
    if (const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> UserSettings::parse(std::string_view text, std::string& problem) {
    if (text.size() > kMaxFileBytes) {
        problem = "too large";
        return std::nullopt;
    }
    // The parser itself keeps no stack of calls; what is nested deeper than
    // the limit is dropped as it is met, and the file is taken as damaged.
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            using Event = nlohmann::json::parse_event_t;
            // The outermost value has depth 0, so with a limit of 3 the depths 0, 1 and 2 pass and
            // a fourth level is refused.
            if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth) {
                tooDeep = true;
                // This drops just the value being opened, and parsing goes on. The flag is what
                // tells the caller, since the result could look whole with a piece gone.
                return false;
            }
            return true;
        };
    nlohmann::json parsed = nlohmann::json::parse(text, depthCheck, /*allow_exceptions=*/false);
    if (tooDeep) {
        problem = "nested more than " + std::to_string(kMaxDepth) + " deep";
        return std::nullopt;
    }
    if (parsed.is_discarded()) {
        problem = "not valid JSON";
        return std::nullopt;
    }
    // A bare number or array is valid JSON too, but the settings are looked up and stored by key,
    // which needs an object.
    if (!parsed.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

std::string UserSettings::defaultFolder() {
    // XDG: a relative XDG_DATA_HOME is to be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        return (fs::path(data) / "tavrelo").string();
    }
    const std::string home = homeFolder();
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "tavrelo").string();
}

// Forgets the values in memory without saving them; the next access loads from the new folder. An
// empty name is kept as given and means that nothing is read or written.
void UserSettings::setFolder(std::string folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    loaded_ = false;
    values_ = nlohmann::json::object();
}

std::string UserSettings::folder() {
    std::lock_guard lock(mutex_);
    if (!folder_) folder_ = defaultFolder();
    return *folder_;
}

void UserSettings::loadIfNeeded() {
    if (loaded_) return;
    // Set before anything can fail, so a bad file is read and warned about once and not at every
    // access.
    loaded_ = true;
    values_ = nlohmann::json::object();
    if (!folder_) folder_ = defaultFolder();
    if (folder_->empty()) {
        logWarning("settings: no home folder; settings last for this run only");
        return;
    }
    const fs::path path = fs::path(*folder_) / kFileName;
    std::error_code error;
    // An error while looking also gives false here, and is treated like a missing file, without a
    // warning.
    if (!fs::exists(path, error)) return;  // the first run: every setting at its default

    std::string text;
    if (const FileRead read = readWholeFile(path.string(), kMaxFileBytes, text); read != FileRead::Done) {
        logWarning("settings: \"%s\" %s; using defaults", path.c_str(),
                   read == FileRead::TooLarge ? "is damaged (too large)" : "cannot be read");
        return;
    }
    std::string problem;
    std::optional<nlohmann::json> parsed = parse(text, problem);
    if (!parsed) {
        logWarning("settings: \"%s\" is damaged (%s); using defaults", path.c_str(), problem.c_str());
        // The damaged file is left alone until the next setBool writes over it.
        return;
    }
    values_ = std::move(*parsed);
}

bool UserSettings::getBool(std::string_view key, bool fallback) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // No conversion is made: a 1 or a "true" in quotes also gives the fallback, and stays in the
    // object as it was.
    if (!found->is_boolean()) {
        logWarning("settings: \"%.*s\" in \"%s\" is not a bool; using its default",
                   static_cast<int>(key.size()), key.data(), (fs::path(*folder_) / kFileName).c_str());
        return fallback;
    }
    return found->get<bool>();
}

// The value holds in memory even when saving fails; the result tells whether it reached the file.
// The rest of the object is written with it, so keys this run never asked for are kept.
bool UserSettings::setBool(std::string_view key, bool value) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    values_[std::string(key)] = value;
    return save();
}

bool UserSettings::save() {
    if (folder_->empty()) return false;
    const fs::path folder(*folder_);
    std::error_code made;
    // A folder that already exists is no error, so made is set only when the folder could not be
    // created.
    fs::create_directories(folder, made);
    std::string error;
    if (made) {
        error = made.message();
    } else if (replaceFileAtomically(folder / kFileName, values_.dump(2) + "\n", error)) {
        return true;
    }
    logWarning("settings: cannot write \"%s\" (%s); the change lasts for this run only",
               (folder / kFileName).c_str(), error.c_str());
    return false;
}

UserSettings& userSettings() {
    static UserSettings instance;
    return instance;
}

}  // namespace engine
