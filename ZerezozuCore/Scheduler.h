#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace ZerezozuCore {

// Names one scheduled piece of work. Ids are never reused, so cancelling an id whose work has
// already run (or was cancelled) is always harmless.
enum class TaskId : std::uint64_t { none = 0 };

// The clock and run loop that every delay, debounce, throttle and timer runs on. The app
// installs one over the Qt main loop; tests install a VirtualScheduler and move time by hand.
class Scheduler {
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

    Scheduler() = default;
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;
    virtual ~Scheduler();

    // The scheduler's monotonic time.
    virtual TimePoint now() const = 0;

    // Runs `work` once, on the scheduler's thread, no earlier than `delay` from now (a negative
    // delay counts as zero). Never runs `work` before returning. Callable from any thread.
    virtual TaskId schedule(Duration delay, std::function<void()> work) = 0;

    // Drops the work of `id` if it has not started yet. Callable from any thread.
    virtual void cancel(TaskId id) = 0;
};

// The process-wide scheduler of the main thread. Aborts with a message when none is installed:
// running delayed work on a scheduler nobody drives would lose it silently.
Scheduler &mainScheduler();

// Installs (or, with nullptr, removes) the main scheduler. The caller keeps ownership and must
// keep it alive while it is installed.
void setMainScheduler(Scheduler *scheduler);

} // namespace ZerezozuCore
