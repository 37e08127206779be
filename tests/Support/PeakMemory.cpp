#include "tests/Support/PeakMemory.h"

#include <fstream>
#include <string>
#include <string_view>

namespace {

// A field of /proc/self/status ("VmRSS:", "VmHWM:"), in bytes.
std::uint64_t statusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            std::uint64_t kibibytes = 0;
            status >> kibibytes;
            return kibibytes * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace

std::uint64_t peakResidentGrowth(const std::function<void()> &work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::uint64_t before = statusBytes("VmRSS:");
    work();
    const std::uint64_t peak = statusBytes("VmHWM:");
    return peak > before ? peak - before : 0;
}
