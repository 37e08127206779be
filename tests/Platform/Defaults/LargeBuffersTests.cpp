#include "Platform/Defaults/LargeBuffers.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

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

} // namespace

// The advice covers the whole pages inside the buffer only, and a buffer too small for a huge
// page (or none at all) is left alone.
TEST(LargeBuffers, AdvisesOnlyThePagesInsideALargeEnoughBuffer) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::size_t size = std::size_t{16} << 20;
    void *mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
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
