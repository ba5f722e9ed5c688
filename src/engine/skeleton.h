#pragma once

// Skeleton animation: a figure of bones, with pictures hung on them, moved by
// keyed animations.
//
// - Bones form a tree. Each has a set-up placement relative to its parent:
//   position, rotation (degrees, positive turns clockwise, as for nodes),
//   scale and a length (for tools; nothing is drawn for it).
// - Slots are the figure's pictures in drawing order. Each hangs on a bone and
//   shows an attachment, which names a region of the atlas page, with a colour
//   and alpha. The region's pivot sits on the bone's origin.
// - An animation has timelines of keys: bone rotation, translation and scale
//   (relative to the set-up placement: angles and offsets add, scales
//   multiply), slot alpha and slot attachment. Between two keys the value
//   moves along the first key's curve: linear, smooth (eased in and out) or
//   stepped. Attachment switches are always stepped.
// - Tracks are numbered. Each frame the figure starts from its set-up pose and
//   the tracks apply in ascending order, so a later track overrides what an
//   earlier one keys. A looping animation wraps; one that does not loop holds
//   its last pose.
//
// The data file is JSON and the atlas is a small text format; both are
// described in assets/README.md ("Skeletons"). A missing or damaged file is
// logged in one line with its name and gives an empty node, which draws
// nothing and ignores every request.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"
#include "node.h"
#include "renderer.h"
#include "texture.h"

namespace engine {

// --- data --------------------------------------------------------------------

enum class Curve { Linear, Smooth, Stepped };

struct BoneData {
    std::string name;
    int parent = -1;  // index of a bone earlier in the list; -1 for a root
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // index into SkeletonData::attachmentNames; -1 shows nothing
    Color4B color;
};

struct Key {
    float time = 0;
    float a = 0, b = 0;   // angle; x and y; or alpha (in a)
    int attachment = -1;  // for attachment keys
    Curve curve = Curve::Linear;
};

struct Timeline {
    enum class Property { Rotate, Translate, Scale, Alpha, Attachment };
    Property property = Property::Rotate;
    int target = 0;         // a bone, or a slot for Alpha and Attachment
    std::vector<Key> keys;  // in time order
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds; the last key's time unless given
    std::vector<Timeline> timelines;
};

struct SkeletonData {
    // What a file may ask for. The game's own skeletons are at most 14 KB,
    // nested 7 deep, with 18 bones, 28 slots, 2 animations, 11 keys in a
    // timeline and 30 region names.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxBones = 256, kMaxSlots = 256, kMaxAnimations = 64;
    static constexpr std::size_t kMaxKeys = 1024, kMaxAttachments = 1024;

    std::vector<BoneData> bones;               // parents first
    std::vector<SlotData> slots;               // drawing order
    std::vector<AnimationData> animations;     // in file order
    std::vector<std::string> attachmentNames;  // every region name the data uses
    float scale = 1;                           // applied to positions; also the size of a region pixel

    // Reads the JSON text, applying the scale to every length. Null, with the
    // reason in problem, when the text is not a valid skeleton.
    static std::shared_ptr<SkeletonData> parse(std::string_view json, float scale, std::string& problem);

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const AnimationData* findAnimation(std::string_view name) const;
};

struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // on the page, pixels from its top-left corner
    float pivotX = 0, pivotY = 0;             // the bone's origin, pixels from the region's top-left corner
};

struct Atlas {
    // What a file may ask for. The game's own atlases are at most 2.1 KB, with
    // 30 regions on a page of 1024 x 408.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr std::size_t kMaxRegions = 1024;
    static constexpr int kMaxPageSide = 4096;

    std::string page;  // the page picture's file name
    int pageWidth = 0, pageHeight = 0;
    std::vector<AtlasRegion> regions;

    // Null, with the reason in problem, when the text is not a valid atlas.
    static std::shared_ptr<Atlas> parse(std::string_view text, std::string& problem);

    const AtlasRegion* find(std::string_view name) const;
};

// --- pose --------------------------------------------------------------------

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotPose {
    int attachment = -1;
    float alpha = 1;
};

// The figure at one moment: each bone's placement and world transform (in the
// skeleton's own space) and what each slot shows.
class SkeletonPose {
public:
    explicit SkeletonPose(const SkeletonData& data);

    void setToSetupPose();
    // Applies the animation as it stands at the given time (already wrapped or
    // clamped by the caller) over the current pose.
    void apply(const AnimationData& animation, float time);
    void updateWorldTransforms();

    const std::vector<BonePose>& bones() const { return bones_; }
    const std::vector<SlotPose>& slots() const { return slots_; }
    const std::vector<Affine>& world() const { return world_; }

private:
    const SkeletonData& data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    std::vector<Affine> world_;
};

// The value of a curve's progress t (0..1) between two keys.
float curveProgress(Curve curve, float t);

// --- node --------------------------------------------------------------------

class SkeletonAnimation : public Node {
public:
    // From a skeleton data file and an atlas file, found like pictures, with
    // the scale applied to the data. Always gives a node; an empty one when a
    // file is missing or damaged (logged with the file's name).
    static std::unique_ptr<SkeletonAnimation> create(const std::string& skeletonFile,
                                                     const std::string& atlasFile, float scale = 1);

    // From data already read; page may be null (nothing is drawn then).
    SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas,
                      TexturePtr page);
    // An empty node.
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    bool isEmpty() const { return data_ == nullptr; }

    // Multiplies the time every track advances by; 1 by default.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    // Starts the named animation from its beginning on the track, replacing
    // what the track played. False (and logged) when there is no such
    // animation; the track is left as it was.
    bool setAnimation(int track, std::string_view name, bool loop);
    void clearTrack(int track);
    void clearTracks();
    // The name of the animation on the track, or empty.
    std::string currentAnimation(int track) const;
    // Seconds into the track's animation: within its length for a looping
    // one, and at its end once one that does not loop has finished.
    float trackTime(int track) const;

    // In data order; empty for an empty node.
    std::vector<std::string> animationNames() const;
    std::vector<std::string> slotNames() const;

    // The current pose (computed when asked for); null for an empty node.
    const SkeletonPose* pose() const;
    // What a slot shows now: its attachment's name (empty for nothing) and alpha.
    std::string slotAttachment(std::string_view slot) const;
    float slotAlpha(std::string_view slot) const;

    void update(float dt) override;
    void draw(DrawContext& context, const Affine& world) override;

private:
    struct Track {
        const AnimationData* animation = nullptr;
        float time = 0;
        bool loop = false;
    };
    void refreshPose() const;

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Atlas> atlas_;
    TexturePtr page_;
    std::vector<const AtlasRegion*> regions_;  // by attachment index
    std::vector<Track> tracks_;                // by track number
    float timeScale_ = 1;
    mutable std::unique_ptr<SkeletonPose> pose_;
    std::vector<Vertex> vertices_;  // kept from frame to frame
    std::vector<std::uint16_t> indices_;
    mutable bool poseDirty_ = true;
};

}  // namespace engine
