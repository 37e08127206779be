#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// One thread that writes a whole value again and again (the store file, the sync engine's
// state), so that writes never overlap and what is stored ends with the newest value. Each lane
// holds at most one waiting write: a newer one replaces it before it starts, since a full write
// of an older value would only be overwritten, and takes its place in the order. Waiting writes
// of different lanes run in the order their lanes began to wait. Destroying the writer
// finishes what is queued first, so quitting never drops the last change.
//
// A write of the main lane that follows another closely starts `mainLaneSpacing` times as long
// as that one took after it ended: during a long sync that changes the store again and again,
// the writer then spends at most a third of its time rewriting a large store, and writes the
// disk a third as often, and a change meanwhile waits at most that long. A small store's writes
// take milliseconds, so its spacing is too short to notice. waitForPendingWrites() and the
// writer's end write at once.
class ZerezozuStoreWriter {
public:
    using Job = std::function<void()>;
    using Lane = int;
    static constexpr Lane mainLane = 0;
    static constexpr int mainLaneSpacing = 2;

    ZerezozuStoreWriter();
    ~ZerezozuStoreWriter();
    ZerezozuStoreWriter(const ZerezozuStoreWriter &) = delete;
    ZerezozuStoreWriter &operator=(const ZerezozuStoreWriter &) = delete;

    // Runs `job` on the writer thread after the one running now and those waiting in other
    // lanes before it; drops the job still waiting in `lane`, if there is one. Any thread.
    void submit(Job job, Lane lane = mainLane);

    // Blocks until nothing is waiting or running, the spacing of the main lane left out. Any
    // thread but the writer's own.
    void waitForPendingWrites();

    // How many waiting jobs a newer one replaced.
    std::size_t supersededCount() const;

    // How long the last job of the main lane that finished took; zero before the first. Any
    // thread.
    std::chrono::steady_clock::duration lastJobTime() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::map<Lane, Job> m_waiting;
    // The lanes with a waiting job, in the order they began to wait.
    std::deque<Lane> m_order;
    // Jobs a newer one replaced, let go of on the writer thread: what they hold (a whole copy
    // of the user data) is not freed on the thread that submits.
    std::vector<Job> m_superseded;
    bool m_running = false;
    bool m_stopping = false;
    // Someone waits for the writes: no spacing until nothing is left.
    bool m_hurrying = false;
    std::chrono::steady_clock::time_point m_lastMainLaneEnd{};
    std::size_t m_supersededCount = 0;
    std::chrono::steady_clock::duration m_lastJobTime{};
    std::thread m_thread; // last: starts once everything above exists
};
