#pragma once

#include <cstddef>

namespace tolvane::engine {

/// How many times this thread has called operator new. For tests and benchmarks: linking it replaces that
/// operator.
std::size_t AllocationCount();

}  // namespace tolvane::engine
