#include "ZerezozuCore/SecureRandom.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/random.h>

namespace ZerezozuCore {
namespace {

class SystemRandomSource final : public RandomSource {
public:
    void fill(std::span<std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = getrandom(bytes.data() + done, bytes.size() - done, 0);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                // Randomness decides what users rely on being fair and what must not be
                // guessed (ids); carrying on with predictable bytes would be worse than stopping.
                std::fprintf(stderr, "fatal: getrandom failed: %s\n", std::strerror(errno));
                std::abort();
            }
            done += static_cast<std::size_t>(got);
        }
    }
};

std::atomic<RandomSource *> installedSource{nullptr};

} // namespace

RandomSource::~RandomSource() = default;

std::uint64_t RandomSource::nextUInt64() {
    std::uint8_t bytes[8];
    fill(bytes);
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

RandomSource &systemRandomSource() {
    static SystemRandomSource source;
    return source;
}

RandomSource &currentRandomSource() {
    RandomSource *installed = installedSource.load();
    return installed ? *installed : systemRandomSource();
}

ScopedRandomSource::ScopedRandomSource(RandomSource &source)
    : previous_(installedSource.exchange(&source)) {}

ScopedRandomSource::~ScopedRandomSource() {
    installedSource.store(previous_);
}

std::uint64_t randomBelow(std::uint64_t upperBound, RandomSource &source) {
    if (upperBound == 0)
        throw std::invalid_argument("randomBelow needs an upper bound greater than 0");
    // 2^64 mod upperBound: the values below it are the surplus that plain modulo would fold
    // onto the smallest results.
    const std::uint64_t threshold = (0 - upperBound) % upperBound;
    for (;;) {
        const std::uint64_t value = source.nextUInt64();
        if (value >= threshold)
            return value % upperBound;
    }
}

} // namespace ZerezozuCore
