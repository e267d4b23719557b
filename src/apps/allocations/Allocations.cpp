#include "apps/allocations/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocationCount = 0;

}  // namespace

std::size_t tolvane::engine::AllocationCount() {
    return allocationCount;
}

#ifdef __SANITIZE_ADDRESS__

// The sanitizer brings its own operator new, and calls this for every allocation.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocationCount;
}

#else

void* operator new(std::size_t size) {
    ++allocationCount;
    void* memory = std::malloc(size == 0 ? 1 : size);
    return memory ? memory : throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
