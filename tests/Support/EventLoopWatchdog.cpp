#include "tests/Support/EventLoopWatchdog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <utility>

struct EventLoopWatchdog::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool ending = false;
    bool watching = false;
    std::string step;
    // The pings posted and the latest one answered (the main thread answers them in order).
    std::uint64_t posted = 0;
    std::uint64_t answered = 0;
};

namespace {

// Posts a ping to the main thread; its answer raises `answered` to `sequence`.
template<class State>
void post(const std::shared_ptr<State> &state, std::uint64_t sequence) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state, sequence] {
            const std::lock_guard lock(state->mutex);
            state->answered = std::max(state->answered, sequence);
            state->changed.notify_all();
        },
        Qt::QueuedConnection);
}

} // namespace

EventLoopWatchdog::EventLoopWatchdog(std::chrono::milliseconds limit)
    : m_limit(limit)
    , m_state(std::make_shared<State>())
    , m_thread([this] { run(); }) {}

EventLoopWatchdog::~EventLoopWatchdog() {
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->ending = true;
        m_state->changed.notify_all();
    }
    m_thread.join();
}

void EventLoopWatchdog::watch(std::string step) {
    // Named here, on the main thread, which is the one that may hang later.
    if (const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        step = std::string(test->test_suite_name()) + "." + test->name() + ": " + step;
    }
    const std::lock_guard lock(m_state->mutex);
    m_state->step = std::move(step);
    m_state->watching = true;
    m_state->changed.notify_all();
}

void EventLoopWatchdog::stop() {
    const std::lock_guard lock(m_state->mutex);
    m_state->watching = false;
    m_state->changed.notify_all();
}

bool EventLoopWatchdog::answersNow() const {
    std::uint64_t sequence = 0;
    {
        const std::lock_guard lock(m_state->mutex);
        sequence = ++m_state->posted;
    }
    post(m_state, sequence);
    const QDeadlineTimer deadline(m_limit);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::lock_guard lock(m_state->mutex);
        if (m_state->answered >= sequence) {
            return true;
        }
    }
    return false;
}

void EventLoopWatchdog::run() {
    State &state = *m_state;
    std::unique_lock lock(state.mutex);
    while (!state.ending) {
        if (!state.watching) {
            state.changed.wait(lock, [&state] { return state.ending || state.watching; });
            continue;
        }
        const std::uint64_t sequence = ++state.posted;
        lock.unlock();
        post(m_state, sequence);
        lock.lock();
        const bool answered = state.changed.wait_for(lock, m_limit, [&state, sequence] {
            return state.ending || !state.watching || state.answered >= sequence;
        });
        if (!answered) {
            // The main thread cannot report this itself, and nothing it holds may be touched.
            std::fprintf(stderr,
                         "[  FAILED  ] %s: the event loop did not answer within %lld ms; "
                         "ending the program\n",
                         state.step.c_str(), static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        // Some room between pings, so that watching costs the main thread next to nothing.
        state.changed.wait_for(lock, std::chrono::milliseconds(20),
                               [&state] { return state.ending; });
    }
}
