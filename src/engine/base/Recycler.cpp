#include "engine/base/Recycler.h"

#include <array>
#include <new>
#include <utility>

namespace tolvane::engine {
namespace {

constexpr std::size_t kGrain = 16;
/// Larger blocks are rare enough to come from the heap each time.
constexpr std::size_t kLargest = 4096;

/// A kept block holds the link to the next one of its size.
struct Kept {
    Kept* next;
};

/// One list of kept blocks for each multiple of the grain. Plain data, so that objects destroyed after the
/// thread's own end (statics of the main thread) can still give their blocks back: those go to the heap.
struct Shelves {
    std::array<Kept*, kLargest / kGrain + 1> tops;
    bool closed;
};

thread_local constinit Shelves shelves{};

/// Hands the kept blocks back to the heap when the thread ends.
struct Closing {
    Closing() = default;
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    ~Closing() {
        shelves.closed = true;
        for (Kept*& top : shelves.tops) {
            while (top) {
                ::operator delete(std::exchange(top, top->next));
            }
        }
    }
};

std::size_t Shelf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

bool IsKept(std::size_t size) {
    return Recycler::kKeepsBlocks && size <= kLargest && !shelves.closed;
}

}  // namespace

void* Recycler::Take(std::size_t size) {
    thread_local const Closing closing;
    if (!IsKept(size)) {
        return ::operator new(size);
    }
    Kept*& top = shelves.tops[Shelf(size)];
    return top ? std::exchange(top, top->next) : ::operator new(Shelf(size) * kGrain);
}

void Recycler::Give(void* block, std::size_t size) noexcept {
    if (!IsKept(size)) {
        ::operator delete(block);
        return;
    }
    Kept*& top = shelves.tops[Shelf(size)];
    top = new (block) Kept{top};
}

}  // namespace tolvane::engine
