/*
 * Records file opens through inotify on a private folder of links. The constructor fills the
 * folder before it starts the watch, so its own copying is not reported. If a step fails, fd_
 * stays -1, ok() is false and drain() does nothing.
 */
#include "asset_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace campaign {

namespace fs = std::filesystem;

AssetWatch::AssetWatch(const std::string& builtFolder) {
    const fs::path built = fs::absolute(builtFolder).lexically_normal();
    // The path must not end in a slash: the parent of /b/assets is /b, but that of /b/assets/ is
    // /b/assets itself.
    folder_ = (built.parent_path() / ("campaign-assets-" + std::to_string(::getpid()))).string();
    std::error_code error;
    fs::remove_all(folder_, error);
    fs::create_directories(folder_, error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder_.c_str(), error.message().c_str());
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const fs::path link = fs::path(folder_) / name;
        fs::create_hard_link(entry.path(), link, error);
        // Another disk: a copy reports the same opens.
        if (error) fs::copy_file(entry.path(), link, error);
        if (error) {
            std::fprintf(stderr, "cannot link %s: %s\n", name.c_str(), error.message().c_str());
            return;
        }
        files_.insert(name);
    }
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    if (::inotify_add_watch(fd_, folder_.c_str(), IN_OPEN) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

AssetWatch::~AssetWatch() {
    if (fd_ >= 0) ::close(fd_);
    std::error_code error;
    fs::remove_all(folder_, error);
}

void AssetWatch::drain() {
    if (fd_ < 0) return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) return;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW) overflowed_ = true;
            // Events without a name, such as an overflow or an open of the folder itself, have len
            // 0.
            if (event->len > 0) opened_.insert(event->name);
            // Events vary in size: a 16-byte header with len 16 moves on by 32.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace campaign
