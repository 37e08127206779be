#include "Platform/Defaults/LargeBuffers.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Whether the mapping that holds `address` is advised for huge pages ("hg" among its VmFlags);
// none when the kernel does not say.
std::optional<bool> advisedHuge(const void *address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return std::nullopt;
}

// Whether the kernel backs advised memory with huge pages.
bool transparentHugePagesOnAdvice() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[madvise]") != std::string::npos ||
           modes.find("[always]") != std::string::npos;
}

} // namespace

// The advice covers the whole pages inside the buffer only, and a buffer too small for a huge
// page (or none at all) is left alone.
TEST(LargeBuffers, AdvisesOnlyThePagesInsideALargeEnoughBuffer) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::size_t size = std::size_t{16} << 20;
    void *mapped =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto *bytes = static_cast<unsigned char *>(mapped);
    if (!advisedHuge(bytes).has_value()) {
        ::munmap(mapped, size);
        GTEST_SKIP() << "the kernel shows no mapping flags";
    }

    Platform::LargeBuffers::preferHugePages(nullptr, size);
    Platform::LargeBuffers::preferHugePages(bytes, std::size_t{1} << 20);
    EXPECT_EQ(advisedHuge(bytes), false);

    // From inside the first page to inside the last: the two partial pages are not the buffer's
    // alone.
    Platform::LargeBuffers::preferHugePages(bytes + 100, size - 200);
    if (advisedHuge(bytes + page) == false) {
        ::munmap(mapped, size);
        GTEST_SKIP() << "this kernel takes no huge-page advice";
    }
    EXPECT_EQ(advisedHuge(bytes), false);
    EXPECT_EQ(advisedHuge(bytes + page), true);
    EXPECT_EQ(advisedHuge(bytes + size - page - 1), true);
    EXPECT_EQ(advisedHuge(bytes + size - 1), false);
    ::munmap(mapped, size);
}

// While the room lives, the small blocks of a burst come from heap memory advised for huge
// pages, on the main thread's heap as on another thread's.
TEST(LargeBuffers, AHeapRoomServesABurstOfSmallBlocksFromAdvisedMemory) {
    bool made = true;
    const auto burst = [&made](std::size_t room) {
        std::vector<std::unique_ptr<std::string>> blocks;
        const Platform::LargeBuffers::HeapRoom heapRoom(room);
        made = made && heapRoom.made();
        for (int index = 0; index < 20000; ++index) {
            blocks.push_back(std::make_unique<std::string>(200, 'x'));
        }
        // One from the middle of the burst.
        return advisedHuge(blocks[blocks.size() / 2]->data());
    };
    const std::optional<bool> onMainThread = burst(std::size_t{64} << 20);
    if (!made) {
        GTEST_SKIP() << "this allocator makes no such room (a sanitizer's, say)";
    }
    if (!onMainThread.has_value()) {
        GTEST_SKIP() << "the kernel shows no mapping flags";
    }
    if (onMainThread == false && !transparentHugePagesOnAdvice()) {
        GTEST_SKIP() << "this kernel takes no huge-page advice";
    }
    EXPECT_EQ(onMainThread, true);
    std::optional<bool> onAnotherThread;
    std::thread([&] { onAnotherThread = burst(std::size_t{48} << 20); }).join();
    EXPECT_EQ(onAnotherThread, true);
}
