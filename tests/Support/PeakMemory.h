#pragma once

#include <cstdint>
#include <functional>

// How far the process's peak of resident memory rose above its resident memory at the start of
// `work`, in bytes: the peak is set back to the present first (Linux's /proc/self/clear_refs),
// so what the process held at its height before does not count. For a bound far from the
// figure (what is read against what a fault would read), never for a measurement.
std::uint64_t peakResidentGrowth(const std::function<void()> &work);
