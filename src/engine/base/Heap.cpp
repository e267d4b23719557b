/*
 * Tunes glibc's malloc; with any other C library both functions compile to nothing.
 */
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

}  // namespace tolvane::engine
