#pragma once

#include <cstddef>

namespace tolvane::engine {

/// Memory for the small objects a battle makes and drops by the hundred each second: tasks, tweens and
/// their tracks. A block given back is kept for the next object of about its size, so that a running game
/// stops calling the heap once it has seen its busiest moment. Each thread keeps its own blocks.
namespace Recycler {

/// Under the address sanitizer every block goes back to the heap, so that it still sees a use after free.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kKeepsBlocks = false;
#else
inline constexpr bool kKeepsBlocks = true;
#endif

void* Take(std::size_t size);
/// `size` is the one the block was taken with.
void Give(void* block, std::size_t size) noexcept;

}  // namespace Recycler

/// Makes a class, and every class derived from it, live in recycled blocks. The class needs a virtual
/// destructor if objects are deleted through it.
struct Recycled {
    static void* operator new(std::size_t size) { return Recycler::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Recycler::Give(block, size); }
};

}  // namespace tolvane::engine
