#include "engine/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

constexpr long kMiB = 1024 * 1024;

// Fills a block, in a way the compiler cannot leave out along with the
// block itself.
void fill(void* block, std::size_t size) {
    std::memset(block, 1, size);
    asm volatile("" : : "r"(block) : "memory");
}

// Blocks of `size` bytes, each followed by a small block that stays, as a
// scene's pictures and sounds are followed by the nodes and strings made
// after them; the large ones are freed, the small ones kept.
std::vector<void*> freeLargeKeepSmall(int count, std::size_t size) {
    std::vector<void*> large, small;
    for (int i = 0; i < count; ++i) {
        large.push_back(std::malloc(size));
        fill(large.back(), size);
        small.push_back(std::malloc(64));
    }
    for (void* block : large) std::free(block);
    return small;
}

void freeAll(const std::vector<void*>& blocks) {
    for (void* block : blocks) std::free(block);
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_THE_ADDRESS_SANITIZER() \
    GTEST_SKIP() << "the address sanitizer keeps freed memory on purpose"
#else
#define SKIP_UNDER_THE_ADDRESS_SANITIZER() (void)0
#endif

// Once a picture's worth has been freed, glibc by itself would carve the
// following pictures out of the heap and keep them resident when freed.
TEST(Heap, FreedLargeBlocksGoBackToTheSystem) {
    SKIP_UNDER_THE_ADDRESS_SANITIZER();
    keepLargeBlocksInTheirOwnMappings();
    void* first = std::malloc(4 * kMiB);
    fill(first, 4 * kMiB);
    std::free(first);

    const long before = residentBytes();
    const std::vector<void*> kept = freeLargeKeepSmall(32, 2 * kMiB);
    EXPECT_LT(residentBytes() - before, 8 * kMiB) << "of the 64 MiB freed";
    freeAll(kept);
}

TEST(Heap, FreedPagesInsideTheHeapGoBackWhenAsked) {
    SKIP_UNDER_THE_ADDRESS_SANITIZER();
    const long before = residentBytes();
    const std::vector<void*> kept = freeLargeKeepSmall(512, 64 * 1024);
    returnFreedHeapPages();
    EXPECT_LT(residentBytes() - before, 8 * kMiB) << "of the 32 MiB freed";
    freeAll(kept);
}

}  // namespace
}  // namespace engine
