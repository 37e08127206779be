#include "Platform/Defaults/LargeBuffers.h"

#include <array>
#include <cstdint>
#include <cstdlib>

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

namespace {

// Blocks of this size or more are mapped on their own (mapLargeBlocksApart).
constexpr int mappedApartFrom = 1 << 20;
#if defined(__GLIBC__)
// The allocator's own default for the free room it keeps at the heap's top.
constexpr int defaultTopPad = 128 << 10;
// The largest block the allocator can be asked to take from the heap rather than map: its
// limit for the mapping threshold on a 64-bit system.
constexpr std::size_t largestHeapBlock = std::size_t{32} << 20;
// Room smaller than this is not worth the advice.
constexpr std::size_t smallestRoom = std::size_t{8} << 20;
#endif

} // namespace

void mapLargeBlocksApart() noexcept {
#if defined(__GLIBC__)
    (void)::mallopt(M_MMAP_THRESHOLD, mappedApartFrom);
#endif
}

HeapRoom::HeapRoom([[maybe_unused]] std::size_t bytes) noexcept {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < smallestRoom || bytes > std::size_t{1} << 30) {
        return;
    }
    // The room is taken as a few heap blocks (for the moment they are not mapped apart), advised,
    // and freed back into the heap's top, where the burst's small blocks are then carved from.
    // Only each block's header is written, so nearly every 2 MiB of the room is still untouched
    // when the advice is given.
    std::array<void *, 32> blocks{};
    std::size_t taken = 0;
    if (::mallopt(M_MMAP_THRESHOLD, static_cast<int>(largestHeapBlock)) == 0) {
        return;
    }
    for (std::size_t left = bytes; left > 0 && taken < blocks.size();) {
        const std::size_t size = std::min(left, largestHeapBlock - (std::size_t{64} << 10));
        void *block = std::malloc(size);
        if (block == nullptr) {
            break;
        }
        preferHugePages(block, size);
        blocks[taken++] = block;
        left -= size;
    }
    (void)::mallopt(M_MMAP_THRESHOLD, mappedApartFrom);
    // Kept at the top when freed, instead of handed back at once.
    m_made = ::mallopt(M_TOP_PAD, static_cast<int>(bytes)) != 0;
    for (std::size_t index = taken; index-- > 0;) {
        std::free(blocks[index]);
    }
#endif
}

HeapRoom::~HeapRoom() {
#if defined(__GLIBC__)
    if (m_made) {
        (void)::mallopt(M_TOP_PAD, defaultTopPad);
    }
#endif
}

} // namespace Platform::LargeBuffers
