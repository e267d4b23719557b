#pragma once

namespace tolvane::engine::Heap {

/// Hands back to the system the pages that freed memory leaves inside the heap, which the allocator keeps
/// otherwise: a process that was once large stays large. Worth its few milliseconds after much has been
/// freed at once, such as a closed view or a level of quality given up.
void GiveBack();

}  // namespace tolvane::engine::Heap
