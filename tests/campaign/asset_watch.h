#pragma once

// Which files of the assets folder the game opens. The built folder is linked
// file by file into a private folder of the same disk, and the kernel reports
// every open in it, so nothing else that reads the real folder at the same
// time (other tests, say) counts, and the game needs no hook of its own.

#include <set>
#include <string>

namespace campaign {

class AssetWatch {
public:
    // Links every file of `builtFolder` into a new folder next to it.
    explicit AssetWatch(const std::string& builtFolder);
    ~AssetWatch();
    AssetWatch(const AssetWatch&) = delete;
    AssetWatch& operator=(const AssetWatch&) = delete;

    // The private folder, for the game to read its assets from.
    const std::string& folder() const { return folder_; }
    bool ok() const { return fd_ >= 0; }

    // Reads the opens reported so far; call it often enough that the
    // kernel's queue cannot fill.
    void drain();
    // The names of the files opened so far.
    const std::set<std::string>& opened() const { return opened_; }
    // Every file in the folder.
    const std::set<std::string>& files() const { return files_; }
    // The kernel dropped reports: the opened set may miss files.
    bool overflowed() const { return overflowed_; }

private:
    std::string folder_;
    int fd_ = -1;
    std::set<std::string> files_;
    std::set<std::string> opened_;
    bool overflowed_ = false;
};

}  // namespace campaign
