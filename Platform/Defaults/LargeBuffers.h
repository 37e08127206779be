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

// Room in the heap for a burst of many small allocations of about `bytes` in all on this thread
// (a large store's decode makes every decision's strings and lists at once): while it lives,
// the heap that serves this thread holds that much free room, asked to be backed by huge pages,
// so the burst takes one page fault per 2 MiB instead of one per 4 KiB. What the burst does not
// use is never touched, so it costs address space, not memory; once the room ends the allocator
// may hand the free part of it back as it always does. A hint only: where the allocator or the
// kernel cannot do this, nothing changes. Never two at once; large blocks are left mapped apart
// as mapLargeBlocksApart() has them.
class HeapRoom {
public:
    explicit HeapRoom(std::size_t bytes) noexcept;
    ~HeapRoom();
    HeapRoom(const HeapRoom &) = delete;
    HeapRoom &operator=(const HeapRoom &) = delete;

    // Whether the allocator made the room (the kernel may still have refused the advice).
    bool made() const { return m_made; }

private:
    bool m_made = false;
};

} // namespace Platform::LargeBuffers
