#pragma once

#include <cstddef>

namespace tolvane::engine {

/// How many times this thread has called operator new.
std::size_t AllocationCount();

}  // namespace tolvane::engine
