#include "platform/Memory.h"

#include <malloc.h>

namespace Platform {

void releaseFreedMemory()
{
    malloc_trim(0);
}

void useOneHeap()
{
    mallopt(M_ARENA_MAX, 1);
}

} // namespace Platform
