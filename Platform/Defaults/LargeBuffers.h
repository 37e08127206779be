#pragma once

#include <cstddef>

namespace Platform::LargeBuffers {

// Asks the kernel to back the pages of [start, start + length) with huge pages where it can: a
// large buffer filled from its start (a file's bytes, a parsed document's tape) then takes one
// page fault per 2 MiB instead of one per 4 KiB, and on a virtual machine those faults cost
// more than the work that fills the buffer. Only for memory the caller owns and has not yet
// touched much. A hint only: on a system without the feature, or for a buffer too small to hold
// a huge page, nothing changes.
void preferHugePages(const void *start, std::size_t length) noexcept;

// Has every block of 1 MiB or more mapped on its own, for the whole process, so that freeing it
// hands its memory back at once. The allocator otherwise raises that limit as large blocks
// come and go, and then serves them from a thread's heap, which keeps their memory resident
// after they are freed: a large store's save on the writer thread would leave its buffers'
// tens of MiB there for as long as the app runs. Call it first thing in main(), before any
// thread starts.
void mapLargeBlocksApart() noexcept;

} // namespace Platform::LargeBuffers
