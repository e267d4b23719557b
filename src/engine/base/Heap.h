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

/// Has blocks of a megabyte and more, such as pictures and buffers of vertices, come from the system and go
/// back to it as soon as they are freed. By default the allocator raises that bound to the largest block
/// freed so far, up to 32 MiB: once a large picture has been freed, smaller ones are carved from the heap,
/// where what they leave when freed stays resident until the heap is trimmed.
void GiveLargeBlocksBack();

}  // namespace tolvane::engine::Heap
