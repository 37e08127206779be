#include "Platform/Defaults/LargeBuffers.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform::LargeBuffers {

void preferHugePages([[maybe_unused]] const void *start,
                     [[maybe_unused]] std::size_t length) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A range that cannot hold one 2 MiB page is left as it is.
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    if (start == nullptr || length < 2 * hugePage) {
        return;
    }
    // The advice applies to whole pages inside the buffer, never to a neighbour's.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + length) & ~(page - 1);
    if (to > from) {
        // Refused advice (a kernel without transparent huge pages) changes nothing.
        (void)::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    }
#endif
}

void mapLargeBlocksApart() noexcept {
#if defined(__GLIBC__)
    (void)::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace Platform::LargeBuffers
