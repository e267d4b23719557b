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

}  // namespace tolvane::engine
