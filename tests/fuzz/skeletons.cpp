// Any bytes as skeleton data. Data that is read is posed in every one of its
// animations at a few moments, as the figure would be drawn.

#include <cstdint>
#include <string>

#include "engine/skeleton.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const std::shared_ptr<engine::SkeletonData> skeleton =
        engine::SkeletonData::parse({reinterpret_cast<const char*>(data), size}, 0.5f, problem);
    if (!skeleton) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    FUZZ_CHECK(!skeleton->bones.empty() && skeleton->bones.size() <= engine::SkeletonData::kMaxBones);
    FUZZ_CHECK(skeleton->slots.size() <= engine::SkeletonData::kMaxSlots);
    FUZZ_CHECK(skeleton->attachmentNames.size() <= engine::SkeletonData::kMaxAttachments);
    engine::SkeletonPose pose(*skeleton);
    for (const engine::AnimationData& animation : skeleton->animations) {
        FUZZ_CHECK(animation.duration >= 0);
        for (const float at : {0.0f, animation.duration / 3, animation.duration, animation.duration + 1}) {
            pose.setToSetupPose();
            pose.apply(animation, at);
            pose.updateWorldTransforms();
        }
    }
    for (const engine::SlotPose& slot : pose.slots())
        FUZZ_CHECK(slot.attachment < int(skeleton->attachmentNames.size()));
    return 0;
}
