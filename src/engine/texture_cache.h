#pragma once

// Pictures by file name. Adding an image reads the PNG header at once, so the
// texture's size is known before its pixels are; the pixels are decoded on a
// worker thread and reach the GPU the first time the texture is drawn after
// they arrive. A frame never waits for a decoder.
//
// A missing or damaged picture is logged once, with the file's name, and
// gives no texture: the sprite made from it is empty and draws nothing.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cache the game's sprites use.
    static TextureCache& shared();

    // Files are found through the file locator, in the assets folder; this
    // is the full path of one (empty for a name the locator refuses).
    // Folders set here are looked in first, in order (tests).
    void setSearchPath(std::vector<std::string> folders);
    std::string fullPath(const std::string& file) const;

    // The texture of this file, added and queued for decoding the first time
    // it is asked for; null when the file is missing or not a PNG.
    TexturePtr addImage(const std::string& file);
    // The texture of a file already added, or null.
    TexturePtr texture(const std::string& file) const;

    // A texture that is to be drawn now and has no pixels yet goes ahead of
    // those that nothing draws yet (the renderer asks, every frame it meets
    // one). A scene adds the pictures of all its chores when it opens; the
    // ones it shows first are decoded first.
    void hurry(const Texture& texture);

    // Pixels decoded ahead wait in memory until they are drawn. Past this
    // many bytes of them, only hurried textures are decoded until the
    // renderer takes some (0: no limit). waitForDecoding lifts it while it
    // waits.
    void setDecodedAheadBudget(long long bytes);
    // Two or three full-frame pictures: enough for the next step's close-up.
    static constexpr long long kDecodedAheadBudget = 8LL * 1024 * 1024;
    // The renderer took a texture's pixels: more may be decoded ahead.
    void pixelsTaken();

    // Decodes a texture's pixels once more (a new renderer needs them).
    void reload(const Texture& texture);
    // The renderer that held the GPU copies is gone: every texture that had
    // one is decoded again for the next renderer.
    void rendererLost();

    // A scene keeps the pictures of its finished parts on hidden nodes. A
    // GPU copy that no frame has wanted for this many of the scene manager's
    // frames (30 s) is let go; the renderer calls releaseIdleGpuCopies.
    static constexpr std::uint64_t kIdleFramesBeforeRelease = 30 * 60;
    // Lets go of the GPU copies last wanted before this frame, of textures
    // that can be decoded again; returns their bytes. Frame-loop thread.
    long long releaseIdleGpuCopies(std::uint64_t wantedBefore);
    // A texture whose GPU copy was let go is wanted again: it is queued for
    // the decoder ahead of everything not hurried. False when it was not let
    // go (or was brought back already).
    bool bringBack(const Texture& texture);

    // Called on the decoding thread with each texture whose pixels it has
    // just delivered (tests).
    void setDecodeListener(std::function<void(const Texture&)> listener);

    // Off for runs that draw nothing: textures then keep their size and never
    // get pixels. On by default.
    void setDecoding(bool on);
    bool decoding() const { return decoding_; }

    // Blocks until every queued decode has finished (screenshots, tests).
    void waitForDecoding();
    // Blocks until the worker has decoded all that it may now: whatever is
    // still queued waits for the budget (tests). Unlike waitForDecoding it
    // lifts no budget.
    void waitUntilHeldBack();

    // Whether the picture paints the texel at (x, y), counted in pixels from
    // the top-left corner: alpha above 0. Decodes the file here and now when
    // needed; the answer is kept. False outside the picture.
    bool paintsPixel(const Texture& texture, int x, int y);

    // What the cache's textures hold, for measuring: pixels decoded and not
    // yet on the GPU, GPU copies (texels x 4), and kept alpha masks, in bytes;
    // and the GPU copies let go for being idle, by their bytes when sent up.
    struct Usage {
        int textures = 0, released = 0;
        long long pendingBytes = 0, gpuBytes = 0, maskBytes = 0, releasedBytes = 0;
    };
    Usage usage() const;
    // One line a texture, for measuring where the pictures' memory goes.
    struct PictureUse {
        std::string name;
        long long gpuBytes = 0, pendingBytes = 0, maskBytes = 0;
        std::uint64_t lastWantedFrame = 0;
        bool released = false;
    };
    std::vector<PictureUse> pictureUses() const;

    // Forgets every texture (those still held elsewhere stay valid).
    void clear();
    // Forgets the textures that nothing but the cache holds, with their GPU
    // copies: the scene manager calls it once a replaced scene is gone.
    // Returns how many went.
    int removeUnusedTextures();

private:
    struct Job {
        TexturePtr texture;
        std::string path;
    };
    void work();
    bool mayDecodeLocked() const;
    // The job that decodes this texture from its file again: none when the
    // cache holds another texture by its name, or none, or has no file for
    // it. The mutex is held.
    std::optional<Job> decodeAgainLocked(const Texture& texture) const;

    std::vector<std::string> searchPath_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, std::string> paths_;                     // texture name -> full path
    std::map<std::string, std::vector<std::uint8_t>> alphaMasks_;  // by texture name
    std::set<std::string> unusable_;                               // files already reported
    std::set<const Texture*> released_;                            // GPU copies let go while idle
    std::function<void(const Texture&)> decodeListener_;
    bool decoding_ = true;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::size_t hurried_ = 0;  // the jobs at the queue's front that were hurried
    long long aheadBudget_ = kDecodedAheadBudget;
    long long inFlightBytes_ = 0;  // pixels being decoded now
    int draining_ = 0;             // callers of waitForDecoding
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// The size of a PNG file from its header, without decoding it. False (with
// the reason) when the file is missing or is no PNG.
bool readPngSize(const std::string& path, int& width, int& height, std::string& problem);

// Decodes a picture file to premultiplied RGBA rows, top row first.
bool decodePicture(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
                   std::string& problem);

// One line about a picture that could not be used, naming the file.
void reportBadPicture(const std::string& file, const std::string& problem);

}  // namespace engine
