/*
 * Turns asset names into paths under one process-wide folder and reads files up to a size limit.
 * The folder is shared state behind a mutex, filled in by the first lookup unless a caller has set
 * it before. A name is checked before it is joined to the folder, and a refused one becomes an
 * empty path. Reading takes a finished path and touches none of that state.
 */
#include "engine/file_locator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folder {
    std::mutex mutex;
    // Separate from path, because an empty path is also a settled answer: a search that found
    // nothing is not repeated.
    bool chosen = false;
    std::string path;
};

Folder& folder() {
    static Folder instance;
    return instance;
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

std::optional<std::string> findAssetFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = program.parent_path() / "assets";
        if (isDirectory(beside)) return beside.string();
    }
    // On success this call clears the error left by a failed symlink read, so the test below
    // concerns the working directory alone.
    const fs::path here = fs::current_path(error);
    if (!error && isDirectory(here / "assets")) return (here / "assets").string();
    return std::nullopt;
}

void setAssetFolder(std::string path) {
    std::lock_guard lock(folder().mutex);
    folder().path = std::move(path);
    folder().chosen = true;
}

std::string assetFolder() {
    Folder& state = folder();
    // Held through the search, so a folder set from another thread meanwhile cannot be overwritten
    // by the search result.
    std::lock_guard lock(state.mutex);
    if (!state.chosen) {
        state.path = findAssetFolder().value_or("");
        state.chosen = true;
    }
    return state.path;
}

bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Whole parts are compared, so "a..b" passes while "a/.." is refused at its second part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string fullPathOf(std::string_view name) {
    if (!isSafeAssetName(name)) {
        logWarning("refused asset name \"%.*s\": it must stay inside the assets folder",
                   static_cast<int>(name.size()), name.data());
        return {};
    }
    const std::string base = assetFolder();
    // With no folder the bare name is returned, which the system resolves against the working
    // directory.
    if (base.empty()) return std::string(name);
    return (fs::path(base) / fs::path(name)).string();
}

bool assetExists(std::string_view name) {
    const std::string path = fullPathOf(name);
    if (path.empty()) return false;
    std::error_code error;
    return fs::is_regular_file(path, error);
}

FileRead readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileRead::Missing;
    // In pieces, so that a file that grows or lies about its size is still
    // read no further than one byte past the limit.
    char piece[16 * 1024];
    while (in) {
        // Here out holds at most maxBytes, so at least one byte is requested. With a limit of
        // 20000 the reads ask for 16384 and then 3617 bytes, and a 20001st byte proves the file
        // too large.
        in.read(piece, std::streamsize(std::min(sizeof piece, maxBytes + 1 - out.size())));
        out.append(piece, std::size_t(in.gcount()));
        if (out.size() > maxBytes) {
            out.clear();
            return FileRead::TooLarge;
        }
    }
    // Reaching the end sets the eof and fail bits but not bad, so an empty file still counts as
    // Done.
    if (in.bad()) {
        out.clear();
        return FileRead::Unreadable;
    }
    return FileRead::Done;
}

std::string describeFileRead(FileRead result, std::size_t maxBytes) {
    switch (result) {
        case FileRead::Done:
            return "read";
        case FileRead::Missing:
            return "file not found";
        case FileRead::TooLarge:
            return maxBytes >= 1024 * 1024 ? "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB"
                                           : "larger than " + std::to_string(maxBytes / 1024) + " KB";
        case FileRead::Unreadable:
            return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace engine
