// Any bytes as an atlas. Every region of an atlas that is read lies on its
// page, and is found by its name.

#include <cstdint>
#include <string>

#include "engine/skeleton.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    const std::shared_ptr<engine::Atlas> atlas =
        engine::Atlas::parse({reinterpret_cast<const char*>(data), size}, problem);
    if (!atlas) {
        FUZZ_CHECK(!problem.empty());
        return 0;
    }
    FUZZ_CHECK(!atlas->page.empty());
    FUZZ_CHECK(atlas->pageWidth >= 1 && atlas->pageWidth <= engine::Atlas::kMaxPageSide);
    FUZZ_CHECK(atlas->pageHeight >= 1 && atlas->pageHeight <= engine::Atlas::kMaxPageSide);
    FUZZ_CHECK(atlas->regions.size() <= engine::Atlas::kMaxRegions);
    for (const engine::AtlasRegion& region : atlas->regions) {
        FUZZ_CHECK(region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0);
        FUZZ_CHECK(std::int64_t(region.x) + region.width <= atlas->pageWidth);
        FUZZ_CHECK(std::int64_t(region.y) + region.height <= atlas->pageHeight);
        FUZZ_CHECK(atlas->find(region.name) == &region);
    }
    return 0;
}
