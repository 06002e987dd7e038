#include "platform/Memory.h"

#include <malloc.h>

namespace Platform {

namespace {
// Above the pictures made for every painted frame (a 220 px window is 190 KiB), so painting does
// not map and unmap on each frame; below a decoded sheet of a few frames.
constexpr int kLargeBlockBytes = 256 * 1024;
} // namespace

void releaseFreedMemory()
{
    malloc_trim(0);
}

void useOneHeap()
{
    mallopt(M_ARENA_MAX, 1);
}

void mapLargeBlocksApart()
{
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    // As the allocator's own rule would have it: the pictures of a paint, freed at the top of the
    // heap, would otherwise hand their pages back after every frame and fault them in on the next.
    mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlockBytes);
}

} // namespace Platform
