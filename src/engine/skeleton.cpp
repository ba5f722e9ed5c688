// The skeleton animation node: tracks, time, and drawing the posed figure.

#include "skeleton.h"

#include <cmath>

#include "draw_context.h"
#include "file_locator.h"
#include "log.h"
#include "texture_cache.h"

namespace engine {

namespace {

// The whole of an asset file of at most maxBytes, or why not, logged with
// the file's name. A refused name is logged by the locator.
bool readAsset(const char* kind, const std::string& name, std::size_t maxBytes, std::string& out) {
    const std::string path = fullPathOf(name);
    if (path.empty()) return false;
    const FileRead read = readWholeFile(path, maxBytes, out);
    if (read == FileRead::Done) return true;
    logWarning("%s \"%s\" cannot be used (%s); the figure stays empty", kind, name.c_str(),
               describeFileRead(read, maxBytes).c_str());
    return false;
}

}  // namespace

std::unique_ptr<SkeletonAnimation> SkeletonAnimation::create(const std::string& skeletonFile,
                                                             const std::string& atlasFile, float scale) {
    // Every failure below hands back a fresh empty node, so create() never returns null.
    auto empty = [] { return std::make_unique<SkeletonAnimation>(); };
    std::string text, problem;

    if (!readAsset("skeleton", skeletonFile, SkeletonData::kMaxFileBytes, text)) return empty();
    std::shared_ptr<SkeletonData> data = SkeletonData::parse(text, scale, problem);
    if (!data) {
        logWarning("skeleton \"%s\" is damaged (%s); the figure stays empty", skeletonFile.c_str(),
                   problem.c_str());
        return empty();
    }

    // The parsed skeleton keeps its own copies of its strings, so the same buffer can be used
    // again for the atlas.
    if (!readAsset("atlas", atlasFile, Atlas::kMaxFileBytes, text)) return empty();
    std::shared_ptr<Atlas> atlas = Atlas::parse(text, problem);
    if (!atlas) {
        logWarning("atlas \"%s\" is damaged (%s); the figure stays empty", atlasFile.c_str(),
                   problem.c_str());
        return empty();
    }
    // The table holds names from the slots' set-up and from the attachment keys, so a region
    // needed only in the middle of an animation is missed here, at load, and not when that moment
    // is drawn.
    for (const std::string& name : data->attachmentNames) {
        if (!atlas->find(name)) {
            logWarning("atlas \"%s\" has no region \"%s\" that skeleton \"%s\" shows; the figure stays empty",
                       atlasFile.c_str(), name.c_str(), skeletonFile.c_str());
            return empty();
        }
    }

    // The page is an asset of its own, beside the atlas in the assets folder.
    // A page that cannot be used is logged, with its name, by the cache.
    TexturePtr page = TextureCache::shared().addImage(atlas->page);
    if (!page) return empty();
    return std::make_unique<SkeletonAnimation>(std::move(data), std::move(atlas), std::move(page));
}

SkeletonAnimation::SkeletonAnimation() = default;

// Resolves each attachment name to its region once, so that draw() goes from index to region
// without comparing names. The pointers reach into atlas_, which the node keeps alive. A name
// without a region leaves a null entry, which keeps the indices in step with attachmentNames.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data,
                                     std::shared_ptr<const Atlas> atlas, TexturePtr page)
    : data_(std::move(data)), atlas_(std::move(atlas)), page_(std::move(page)) {
    if (!data_) return;
    regions_.reserve(data_->attachmentNames.size());
    for (const std::string& name : data_->attachmentNames)
        regions_.push_back(atlas_ ? atlas_->find(name) : nullptr);
    setNeedsUpdate(true);
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
    if (!data_ || track < 0) return false;
    // Looked up before the track table is touched, so an unknown name leaves the track playing
    // what it had.
    const AnimationData* animation = data_->findAnimation(name);
    if (!animation) {
        logWarning("skeleton has no animation \"%.*s\"", int(name.size()), name.data());
        return false;
    }
    // Tracks skipped over become entries with no animation: starting on track 2 of an empty table
    // also makes 0 and 1, which update() and refreshPose() pass by.
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    tracks_[size_t(track)] = {animation, 0, loop};
    poseDirty_ = true;
    return true;
}

// The entry is emptied, not erased, because erasing it would renumber the tracks above and change
// which one overrides which.
void SkeletonAnimation::clearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    tracks_[size_t(track)] = {};
    poseDirty_ = true;
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
    poseDirty_ = true;
}

// A finished animation that does not loop is still named here, since it stays on its track until
// replaced or cleared.
std::string SkeletonAnimation::currentAnimation(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)].animation) return {};
    return tracks_[size_t(track)].animation->name;
}

float SkeletonAnimation::trackTime(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return 0;
    return tracks_[size_t(track)].time;
}

std::vector<std::string> SkeletonAnimation::animationNames() const {
    std::vector<std::string> names;
    if (data_)
        for (const AnimationData& animation : data_->animations) names.push_back(animation.name);
    return names;
}

std::vector<std::string> SkeletonAnimation::slotNames() const {
    std::vector<std::string> names;
    if (data_)
        for (const SlotData& slot : data_->slots) names.push_back(slot.name);
    return names;
}

void SkeletonAnimation::update(float dt) {
    if (!data_ || dt <= 0) return;
    const float step = dt * timeScale_;
    for (Track& track : tracks_) {
        if (!track.animation) continue;
        const float duration = track.animation->duration;
        track.time += step;
        // Kept within one pass of the animation, so that a figure that idles
        // for an hour keeps the precision of its first minute.
        if (track.loop && duration > 0) {
            // The remainder copes with a step longer than a whole pass: with a duration of 1.5, a
            // time of 1.4 and a step of 3.3 give 4.7, which wraps to 0.2.
            track.time = std::fmod(track.time, duration);
        } else {
            // A looping animation of zero length comes here too and stays at 0; a remainder by
            // zero would turn its time into NaN.
            track.time = std::min(track.time, duration);
        }
    }
    poseDirty_ = true;
}

// Rebuilds the pose only when something has changed since the last call, so several queries and a
// draw after one update share the work. It is const because the queries are, hence the mutable
// pose and flag.
void SkeletonAnimation::refreshPose() const {
    if (!data_) return;
    if (!pose_) pose_ = std::make_unique<SkeletonPose>(*data_);
    if (!poseDirty_) return;
    // Without this reset, values keyed by a replaced or cleared track would linger in the pose.
    pose_->setToSetupPose();
    for (const Track& track : tracks_) {
        if (!track.animation) continue;
        pose_->apply(*track.animation, track.time);
    }
    // Comes after the last track, because world transforms are built from the final bone
    // placements.
    pose_->updateWorldTransforms();
    poseDirty_ = false;
}

// The object stays the same from call to call, but its contents change with the next refresh.
const SkeletonPose* SkeletonAnimation::pose() const {
    refreshPose();
    return pose_.get();
}

std::string SkeletonAnimation::slotAttachment(std::string_view slot) const {
    if (!data_) return {};
    const int index = data_->findSlot(slot);
    if (index < 0) return {};
    const int attachment = pose()->slots()[size_t(index)].attachment;
    return attachment >= 0 ? data_->attachmentNames[size_t(attachment)] : std::string();
}

// The node's own opacity is not included; draw() multiplies it in.
float SkeletonAnimation::slotAlpha(std::string_view slot) const {
    if (!data_) return 0;
    const int index = data_->findSlot(slot);
    if (index < 0) return 0;
    return pose()->slots()[size_t(index)].alpha;
}

void SkeletonAnimation::draw(DrawContext& context, const Affine& /*world*/) {
    if (!data_ || !page_) return;
    refreshPose();

    const float pageWidth = float(atlas_->pageWidth), pageHeight = float(atlas_->pageHeight);
    const float unit = data_->scale;  // design units per region pixel
    const Color3B tint = color();
    std::vector<Vertex>& vertices = vertices_;
    std::vector<std::uint16_t>& indices = indices_;
    vertices.clear();
    indices.clear();

    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const SlotPose& slot = pose_->slots()[i];
        if (slot.attachment < 0) continue;
        const AtlasRegion* region = regions_[size_t(slot.attachment)];
        if (!region) continue;
        const SlotData& setup = data_->slots[i];
        // The slot colour's own alpha is not used here, because the set-up pose has already turned
        // it into slot.alpha. An alpha of 0.5 under an opacity of 255 rounds to 128.
        const int alpha = int(std::lround(slot.alpha * float(opacity())));
        if (alpha <= 0) continue;

        // The region around its pivot, in the bone's space (y up).
        const float left = -region->pivotX * unit, right = (float(region->width) - region->pivotX) * unit;
        // For a region 100 by 50 with its pivot at (50, 50) and a scale of 0.5, the corners run
        // from -25 to 25 across and from 0 up to 25.
        const float top = region->pivotY * unit, bottom = (region->pivotY - float(region->height)) * unit;
        const float u0 = float(region->x) / pageWidth, u1 = float(region->x + region->width) / pageWidth;
        const float v0 = float(region->y) / pageHeight, v1 = float(region->y + region->height) / pageHeight;

        const Color3B rgb{std::uint8_t(setup.color.r * tint.r / 255),
                          std::uint8_t(setup.color.g * tint.g / 255),
                          std::uint8_t(setup.color.b * tint.b / 255)};
        const Color4B color = premultiplied(rgb, std::uint8_t(std::min(alpha, 255)));
        const Affine& bone = pose_->world()[size_t(setup.bone)];
        // Four vertices per slot keep this within 16 bits: the 256 slots a file may have need
        // 1024.
        const auto first = std::uint16_t(vertices.size());
        vertices.push_back({bone.apply({left, top}), {u0, v0}, color});
        vertices.push_back({bone.apply({right, top}), {u1, v0}, color});
        vertices.push_back({bone.apply({right, bottom}), {u1, v1}, color});
        vertices.push_back({bone.apply({left, bottom}), {u0, v1}, color});
        // Two triangles share the diagonal from top left to bottom right; the second slot drawn
        // uses 4, 5, 6 and 4, 6, 7.
        for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(std::uint16_t(first + corner));
    }
    // All regions lie on one page, so the whole figure goes out in one call, with the slot order
    // kept in the index order.
    if (!indices.empty()) context.emit(page_.get(), vertices, indices);
}

}  // namespace engine
