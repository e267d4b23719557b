#include "engine/base/Heap.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tolvane::engine {

void Heap::GiveBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Heap::ShareAmongThreads() {
#ifdef __GLIBC__
    constexpr int kPools = 2;
    mallopt(M_ARENA_MAX, kPools);
#endif
}

void Heap::GiveLargeBlocksBack() {
#ifdef __GLIBC__
    constexpr int kLargeBlock = 1 << 20;
    constexpr int kFreeEndKept = 4 << 20;  ///< A heap whose free end grows past this gives it back at once.
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kFreeEndKept);
#endif
}

}  // namespace tolvane::engine
