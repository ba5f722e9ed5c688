#include "engine/heap.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void keepLargeBlocksInTheirOwnMappings() {
#if defined(__GLIBC__)
    // Setting the threshold at all stops glibc from moving it (and the trim
    // threshold with it) as blocks are freed.
    constexpr int kMappingThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMappingThreshold);
#endif
}

void returnFreedHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
