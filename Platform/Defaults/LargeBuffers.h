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

} // namespace Platform::LargeBuffers
