#pragma once

namespace tolvane::engine::Heap {

/// Hands back to the system the pages that freed memory leaves inside the heap, which the allocator keeps
/// otherwise: a process that was once large stays large. Worth its few milliseconds after much has been
/// freed at once, such as a closed view or a level of quality given up.
void GiveBack();

/// Has threads that start from now on share a few pools of memory. By default each keeps one of its own,
/// and memory freed in one is of no use to the others: the short bursts of work that a picture or a loading
/// scene spreads over every processor leave each of those pools holding its peak.
void ShareAmongThreads();

}  // namespace tolvane::engine::Heap
