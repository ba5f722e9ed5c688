#pragma once

// How the engine asks the C library's allocator to treat its memory.
//
// A scene brings large buffers and takes them away again when it goes:
// decoded pictures on their way to the GPU, the driver's own copies of them
// (a software driver keeps those in ordinary memory), decoded sounds. glibc's
// malloc serves a block past its mapping threshold from a mapping of its own,
// which goes back to the system when the block is freed; but every such free
// raises the threshold to the block's size (up to 32 MiB), so that after the
// first picture or sound is freed the rest come from the heap, where freed
// memory stays resident wherever a smaller block still sits above it. A
// level played after others then pays for what they left behind.
//
// Both calls are for glibc only; another C library keeps its own rules and
// they do nothing there.

namespace engine {

// Fixes the mapping threshold at glibc's own starting value (128 KiB), so that
// every large block keeps a mapping of its own and freeing it hands its pages
// back at once. The scene manager calls it when the engine starts; calling it
// again does no harm.
void keepLargeBlocksInTheirOwnMappings();

// Hands the free pages inside the heaps back to the system. The scene manager
// calls it once a replaced scene is gone.
void returnFreedHeapPages();

}  // namespace engine
