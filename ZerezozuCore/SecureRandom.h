#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ZerezozuCore {

// A source of random bytes. Everything random in the program (draws, shuffles, UUIDs) reads
// through `currentRandomSource()`, so a test can put a scripted source in its place.
class RandomSource {
public:
    virtual ~RandomSource();
    virtual void fill(std::span<std::uint8_t> bytes) = 0;

    // Eight bytes from `fill` as one unsigned 64-bit value, the first byte the least significant
    // (so a scripted source yields the value it was given on every host).
    std::uint64_t nextUInt64();
};

// The kernel's cryptographically secure generator (getrandom(2)). It never falls back to a
// weaker source: when the kernel cannot deliver, the process aborts with a message.
// Safe to use from any thread.
RandomSource &systemRandomSource();

// The source in use: the system one unless a `ScopedRandomSource` is alive.
RandomSource &currentRandomSource();

// Puts `source` in place of the current source for its lifetime (for tests); restores the
// previous one when it ends, so scopes nest. The source must outlive the scope.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource &source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource &) = delete;
    ScopedRandomSource &operator=(const ScopedRandomSource &) = delete;

private:
    RandomSource *previous_;
};

// A uniformly distributed value in [0, upperBound), without modulo bias: values from the
// short first stretch of the 64-bit range that would favour small results are drawn again.
// `upperBound` must be greater than 0 (std::invalid_argument otherwise).
std::uint64_t randomBelow(std::uint64_t upperBound, RandomSource &source = currentRandomSource());

// Fisher–Yates: every order of `items` is equally likely.
template<class T>
void shuffle(std::vector<T> &items, RandomSource &source = currentRandomSource()) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(randomBelow(i, source));
        using std::swap;
        swap(items[i - 1], items[j]);
    }
}

} // namespace ZerezozuCore
