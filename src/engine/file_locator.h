#pragma once

// Where the game's asset files live. Assets are addressed by plain file name
// ("tub dirt_1.png", "Kid's hand.png": spaces and apostrophes are fine) inside
// one flat assets folder. A name may not leave that folder: absolute names and
// names with a ".." part are refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The assets folder of a desktop build: "assets" next to the running program
// (found through /proc/self/exe), else "assets" in the working directory.
// Nothing when neither exists.
std::optional<std::string> findAssetFolder();

// Sets the folder that asset names are looked up in (a test points it at its
// own fixtures). Until it is set, the first lookup uses findAssetFolder().
void setAssetFolder(std::string folder);
// The folder in use; empty when none was set and none could be found.
std::string assetFolder();

// True for a plain name inside the folder: not empty, not absolute, no ".."
// part, no NUL byte.
bool isSafeAssetName(std::string_view name);

// The full path of an asset file name. Empty for a refused name (one log line
// names it). The file need not exist; openers report a missing file themselves.
std::string fullPathOf(std::string_view name);

// Whether the named asset exists as a regular file.
bool assetExists(std::string_view name);

enum class FileRead { Done, Missing, TooLarge, Unreadable };

// Reads a whole file into `out`, unless it holds more than maxBytes: each
// reader says how large a file it takes, and a larger one is not read at all.
FileRead readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out);

// "file not found", "larger than 64 KB", "cannot be read".
std::string describeFileRead(FileRead result, std::size_t maxBytes);

}  // namespace engine
