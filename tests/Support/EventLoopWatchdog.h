#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// Ends the test program when the main thread's event loop stops answering while it is watched.
// A main thread that spins for good cannot fail its own test, and ctest would only give up after
// the test's whole timeout: so a thread of its own posts a ping to the main thread every few
// milliseconds and, when one stays unanswered for `limit`, prints which step hung and ends the
// process with a failure.
//
// Make it on the main thread (the one that runs the QCoreApplication).
class EventLoopWatchdog {
public:
    explicit EventLoopWatchdog(std::chrono::milliseconds limit = std::chrono::seconds(2));
    ~EventLoopWatchdog();
    EventLoopWatchdog(const EventLoopWatchdog &) = delete;
    EventLoopWatchdog &operator=(const EventLoopWatchdog &) = delete;

    // Watches from now on; `step` names what the test is doing in the failure message.
    void watch(std::string step);
    // Stops watching (a ping on its way no longer counts).
    void stop();

    // Serves events until the main loop has answered a ping posted now: whether it did within
    // the limit. (A loop that does not answer ends the program first while watched.)
    bool answersNow() const;

private:
    // Shared with the pings still queued on the main thread, which may outlive the watchdog.
    struct State;

    void run();

    const std::chrono::milliseconds m_limit;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
