#include "ZerezozuCore/Weightable.h"

#include <cmath>
#include <cstdint>

namespace ZerezozuCore {
namespace {

bool takesPart(const WeightEntry &entry) {
    return entry.enabled && entry.weight > 0.0f;
}

// One of 2^24 evenly spaced values in [0, 1): exactly representable in single precision.
float unitValue(RandomSource &source) {
    const std::uint64_t bits = source.nextUInt64() & 0xFFFFFFu;
    return static_cast<float>(bits) * 0x1p-24f;
}

} // namespace

std::optional<std::size_t> weightedRandomIndex(std::span<const WeightEntry> entries,
                                               RandomSource &source) {
    float total = 0.0f;
    std::optional<std::size_t> lastKept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (takesPart(entries[i])) {
            total += entries[i].weight;
            lastKept = i;
        }
    }
    // An infinite total would make every r infinite too, and r == total would redraw forever.
    if (!lastKept || !(total > 0.0f) || !std::isfinite(total))
        return std::nullopt;

    float r = 0.0f;
    do {
        r = 0.0f + total * unitValue(source);
    } while (r == total);

    float runningSum = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!takesPart(entries[i]))
            continue;
        runningSum += entries[i].weight;
        if (r < runningSum)
            return i;
    }
    return lastKept;
}

} // namespace ZerezozuCore
