/*
 * Keeps one texture per file name and feeds its pixels from worker threads. addImage reads only
 * the PNG header, stores the texture and queues a job; work() takes jobs from the front of the
 * queue, decodes them outside the lock and hands the painted box to the texture, where the
 * renderer picks it up. One mutex guards the maps, the queue and its counters. wake_ tells workers
 * that a job may now be allowed, idle_ tells waiting callers that a job has ended. The first
 * hurried_ jobs in the queue are the urgent ones, and while there are any the budget for pixels
 * decoded ahead does not hold workers back.
 */
#include "engine/texture_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/file_locator.h"
#include "engine/log.h"
#include "engine/picture_decoder.h"

namespace engine {

void reportBadPicture(const std::string& file, const std::string& problem) {
    logWarning("cannot use picture \"%s\": %s", file.c_str(), problem.c_str());
}

bool readPngSize(const std::string& path, int& width, int& height, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "file not found";
        return false;
    }
    std::uint8_t header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // The count of bytes really read goes along, so a file shorter than the buffer is judged by
    // what it holds and not by the zeros after it.
    return readPngHeaderSize(header, std::size_t(in.gcount()), width, height, problem);
}

bool decodePicture(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
                   std::string& problem) {
    PictureDecoder decoder;
    if (!decoder.decode(path, problem)) return false;
    width = decoder.width();
    height = decoder.height();
    rgba = decoder.premultiplied({0, 0, width, height});
    return true;
}

TextureCache::TextureCache() {
    // A quarter of the hardware threads, held to one or two: 4 threads give 1, 8 give 2, 16 still
    // give 2. hardware_concurrency may return 0 when it does not know, and the clamp turns that
    // into 1.
    const unsigned n = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 2u);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
}

// Jobs not yet begun are dropped, but a decode under way runs to its end before join returns.
// stopping_ is set under the mutex so that a worker between testing its condition and going to
// sleep cannot miss it.
TextureCache::~TextureCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        hurried_ = 0;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setSearchPath(std::vector<std::string> folders) {
    std::lock_guard lock(mutex_);
    searchPath_ = std::move(folders);
}

std::string TextureCache::fullPath(const std::string& file) const {
    std::vector<std::string> folders;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the disk lookups below run without the mutex, which the workers and the
        // frame loop also need.
        folders = searchPath_;
    }
    if (!folders.empty() && isSafeAssetName(file)) {
        for (const std::string& folder : folders) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / file;
            std::error_code ec;
            // With an error code instead of an exception, a folder that cannot be read counts as
            // not having the file, and the next one is tried.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return fullPathOf(file);
}

TexturePtr TextureCache::addImage(const std::string& file) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    }
    const std::string path = fullPath(file);  // a refused name is logged there
    int width = 0, height = 0;
    std::string problem;
    if (path.empty() || !readPngSize(path, width, height, problem)) {
        std::lock_guard lock(mutex_);
        // insert reports true just the first time a name goes in, which keeps the log to one line
        // a file. The failure itself is not remembered as an answer: a later call reads the file
        // again.
        if (unusable_.insert(file).second && !path.empty()) reportBadPicture(file, problem);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(file, width, height);
    std::lock_guard lock(mutex_);
    textures_[file] = texture;
    paths_[file] = path;
    // A texture added while decoding is off gets no job, and switching decoding on later does not
    // queue one for it.
    if (decoding_) {
        queue_.push_back({texture, path});
        wake_.notify_one();
    }
    return texture;
}

TexturePtr TextureCache::texture(const std::string& file) const {
    std::lock_guard lock(mutex_);
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

std::optional<TextureCache::Job> TextureCache::decodeAgainLocked(const Texture& texture) const {
    auto it = textures_.find(texture.name());
    auto path = paths_.find(texture.name());
    // The pointer is compared as well as the name: after clear() a caller may still hold an old
    // texture whose name now belongs to a new one, and the old one must not get a job.
    if (it == textures_.end() || it->second.get() != &texture || path == paths_.end()) return std::nullopt;
    return Job{it->second, path->second};
}

void TextureCache::reload(const Texture& texture) {
    std::lock_guard lock(mutex_);
    if (!decoding_) return;
    std::optional<Job> job = decodeAgainLocked(texture);
    if (!job) return;
    // Goes to the back and is not counted as hurried, so it waits its turn and is subject to the
    // budget.
    queue_.push_back(std::move(*job));
    wake_.notify_one();
}

void TextureCache::setDecodedAheadBudget(long long bytes) {
    {
        std::lock_guard lock(mutex_);
        aheadBudget_ = bytes;
    }
    wake_.notify_all();
}

void TextureCache::pixelsTaken() { wake_.notify_all(); }

// The budget decides whether another decode may start; it is not a cap on memory. With 8388608
// bytes allowed, one 1920 x 1080 picture in flight counts 8294400, so a second may still start;
// with both counted, 16588800, the next waits. An empty queue is ruled out first, because the
// caller takes the front job on a true answer.
bool TextureCache::mayDecodeLocked() const {
    if (queue_.empty()) return false;
    if (hurried_ > 0 || draining_ > 0 || aheadBudget_ <= 0) return true;
    long long held = inFlightBytes_;
    for (const auto& [name, texture] : textures_) held += texture->pendingBytes();
    return held < aheadBudget_;
}

// Moves the texture's job to the end of the hurried group. With A B C D queued and only A hurried,
// hurrying C gives A C B D and hurried_ becomes 2. The search starts after the group, so asking
// again every frame changes nothing and hurried jobs keep the order they were asked for in. A
// texture with no job in the queue is left alone.
void TextureCache::hurry(const Texture& texture) {
    std::lock_guard lock(mutex_);
    hurried_ = std::min(hurried_, queue_.size());
    for (std::size_t i = hurried_; i < queue_.size(); ++i) {
        if (queue_[i].texture.get() != &texture) continue;
        Job job = std::move(queue_[i]);
        queue_.erase(queue_.begin() + std::ptrdiff_t(i));
        queue_.insert(queue_.begin() + std::ptrdiff_t(hurried_), std::move(job));
        ++hurried_;
        wake_.notify_one();
        return;
    }
}

void TextureCache::rendererLost() {
    std::lock_guard lock(mutex_);
    for (auto& [name, texture] : textures_) {
        // Without a handle there is no GPU copy to replace. That includes copies let go while
        // idle, which bringBack queues when they are wanted.
        if (!texture->backendHandle) continue;
        texture->backendHandle.reset();
        auto path = paths_.find(name);
        if (decoding_ && path != paths_.end()) queue_.push_back({texture, path->second});
    }
    wake_.notify_all();
}

long long TextureCache::releaseIdleGpuCopies(std::uint64_t wantedBefore) {
    std::lock_guard lock(mutex_);
    // Without a decoder nothing let go could come back.
    if (!decoding_) return 0;
    long long bytes = 0;
    for (auto& [name, texture] : textures_) {
        // Pixels still pending mean that an upload is due, so such a texture is passed over; one
        // without a path could not be decoded again.
        if (!texture->backendHandle || texture->lastWantedFrame >= wantedBefore || texture->pixelsPending() ||
            !paths_.count(name))
            continue;
        // Counted by what the GPU copy holds: a fully painted 1920 x 1080 picture adds 8294400
        // bytes, one delivered as a single colour adds 4.
        bytes += 4 * texture->gpuTexels();
        texture->backendHandle.reset();
        released_.insert(texture.get());
    }
    return bytes;
}

bool TextureCache::bringBack(const Texture& texture) {
    std::lock_guard lock(mutex_);
    // Erasing the mark doubles as the test, so one release leads to at most one job however many
    // frames ask for the texture.
    if (released_.erase(&texture) == 0) return false;
    std::optional<Job> job = decodeAgainLocked(texture);
    if (!job) return false;
    // Wanted now: ahead of the pictures decoded ahead of need.
    hurried_ = std::min(hurried_, queue_.size());
    queue_.insert(queue_.begin() + std::ptrdiff_t(hurried_), std::move(*job));
    ++hurried_;
    wake_.notify_one();
    return true;
}

void TextureCache::setDecodeListener(std::function<void(const Texture&)> listener) {
    std::lock_guard lock(mutex_);
    decodeListener_ = std::move(listener);
}

void TextureCache::setDecoding(bool on) {
    std::lock_guard lock(mutex_);
    // Stops new jobs only; those already queued are still decoded.
    decoding_ = on;
}

void TextureCache::work() {
    PictureDecoder decoder;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!stopping_ && !mayDecodeLocked()) {
                // Nothing left to decode now, or only what waits for the
                // budget: the decoder's memory (a whole picture's rows) goes
                // back until there is.
                lock.unlock();
                decoder.release();
                lock.lock();
            }
            wake_.wait(lock, [this] { return stopping_ || mayDecodeLocked(); });
            if (stopping_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
            if (hurried_ > 0) --hurried_;
            // Raised under the same lock that takes the job; otherwise waitForDecoding could see
            // an empty queue and no busy worker while this job is still in hand.
            ++busy_;
            // Counted at full size, since the painted box is unknown until the decode is done. The
            // same amount is subtracted at the end, whether or not the decode succeeded.
            inFlightBytes_ += 4LL * job.texture->width() * job.texture->height();
        }
        std::string problem;
        bool delivered = false;
        if (!decoder.decode(job.path, problem)) {
            reportBadPicture(job.texture->name(), problem);
            job.texture->markUnusable();
        } else if (decoder.width() != job.texture->width() || decoder.height() != job.texture->height()) {
            // The texture's size was fixed from the header when it was added, and everything
            // placed by it relies on that, so pixels of another size are refused.
            reportBadPicture(job.texture->name(), "size differs from its header");
            job.texture->markUnusable();
        } else {
            // Only the painted box goes on, to the GPU.
            auto coverage = std::make_shared<const Coverage>(decoder.takeCoverage());
            const TexelBox box = coverage->paintedBox(decoder.width(), decoder.height());
            // A picture that paints nothing is still delivered, with no pixels, so that its
            // coverage becomes known.
            job.texture->deliverPixels(box.empty() ? std::vector<std::uint8_t>{} : decoder.premultiplied(box),
                                       box, std::move(coverage));
            delivered = true;
        }
        {
            std::function<void(const Texture&)> listener;
            {
                std::lock_guard lock(mutex_);
                // Copied so that the listener runs without the mutex and may call the cache. It
                // runs before busy_ falls, so waitForDecoding returns only after it has finished;
                // for the same reason the listener must not call waitForDecoding itself.
                listener = decodeListener_;
            }
            if (delivered && listener) listener(*job.texture);
        }
        {
            std::lock_guard lock(mutex_);
            --busy_;
            inFlightBytes_ -= 4LL * job.texture->width() * job.texture->height();
        }
        idle_.notify_all();
    }
}

void TextureCache::waitForDecoding() {
    std::unique_lock lock(mutex_);
    // A count and not a flag, so that with several callers waiting the budget stays lifted until
    // the last one is done.
    ++draining_;
    wake_.notify_all();
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    --draining_;
}

void TextureCache::waitUntilHeldBack() {
    std::unique_lock lock(mutex_);
    // An empty queue also ends the wait, because mayDecodeLocked is then false.
    idle_.wait(lock, [this] { return busy_ == 0 && !mayDecodeLocked(); });
}

// The first question about a picture decodes it on the calling thread, without the mutex, and
// keeps one alpha byte per texel by name; later ones are a lookup. Texel (3, 2) of a picture 100
// wide is byte 2 * 100 + 3 = 203.
bool TextureCache::paintsPixel(const Texture& texture, int x, int y) {
    if (x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return false;
    std::string path;
    {
        std::lock_guard lock(mutex_);
        if (auto it = alphaMasks_.find(texture.name()); it != alphaMasks_.end())
            return it->second[std::size_t(y) * texture.width() + x] > 0;
        if (auto p = paths_.find(texture.name()); p != paths_.end()) path = p->second;
    }
    if (path.empty()) path = fullPath(texture.name());
    PictureDecoder decoder;
    std::string problem;
    std::vector<std::uint8_t> mask;
    if (decoder.decode(path, problem) && decoder.width() == texture.width() &&
        decoder.height() == texture.height()) {
        mask = decoder.alpha();
    } else {
        // A file that cannot be used gets a mask of zeros, which is kept too: every texel then
        // answers false and the file is not decoded again for each question.
        mask.assign(std::size_t(texture.width()) * texture.height(), 0);
    }
    std::lock_guard lock(mutex_);
    auto& kept = alphaMasks_[texture.name()] = std::move(mask);
    return kept[std::size_t(y) * texture.width() + x] > 0;
}

TextureCache::Usage TextureCache::usage() const {
    std::lock_guard lock(mutex_);
    Usage usage;
    for (const auto& [name, texture] : textures_) {
        ++usage.textures;
        usage.pendingBytes += texture->pendingBytes();
        if (texture->backendHandle) usage.gpuBytes += 4 * texture->gpuTexels();
    }
    // These are bare pointers, followed here, so a texture must leave released_ before the cache
    // lets go of it.
    for (const Texture* texture : released_) {
        ++usage.released;
        usage.releasedBytes += 4 * texture->gpuTexels();
    }
    for (const auto& [name, mask] : alphaMasks_) usage.maskBytes += (long long)mask.size();
    return usage;
}

std::vector<TextureCache::PictureUse> TextureCache::pictureUses() const {
    std::lock_guard lock(mutex_);
    std::vector<PictureUse> uses;
    for (const auto& [name, texture] : textures_) {
        PictureUse use;
        use.name = name;
        use.gpuBytes = texture->backendHandle ? 4 * texture->gpuTexels() : 0;
        use.pendingBytes = texture->pendingBytes();
        if (auto mask = alphaMasks_.find(name); mask != alphaMasks_.end())
            use.maskBytes = (long long)mask->second.size();
        use.lastWantedFrame = texture->lastWantedFrame;
        use.released = released_.count(texture.get()) > 0;
        uses.push_back(std::move(use));
    }
    return uses;
}

int TextureCache::removeUnusedTextures() {
    std::lock_guard lock(mutex_);
    int removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference. A queued or running job holds another, so a
        // texture still to be decoded stays until a later call.
        if (it->second.use_count() == 1) {
            released_.erase(it->second.get());
            paths_.erase(it->first);
            alphaMasks_.erase(it->first);
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    wake_.notify_all();  // what they held ahead is free for others
    return removed;
}

// The queue is left as it is: its jobs own their textures and still deliver to them. Forgetting
// unusable_ means a bad file is reported anew.
void TextureCache::clear() {
    std::lock_guard lock(mutex_);
    textures_.clear();
    paths_.clear();
    alphaMasks_.clear();
    unusable_.clear();
    released_.clear();
    wake_.notify_all();
}

}  // namespace engine
