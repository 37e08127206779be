#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The order of the store file's writes and of the files that describe it. What the sync
// engine keeps about the records (its state, the ids sent last) must never be on disk before
// the store file that holds those records: such a write waits here until every store write
// asked for before it has been saved. And what sync keeps about a change the user made (its
// pending save) must be on disk no later than the change: that is written just before each
// store write.
//
// The store's main thread numbers its writes; its writer thread runs them in order and reports
// their ends here. Any thread.
class ZerezozuStoreWriteOrder {
public:
    using Write = std::function<void()>;

    // Main thread: the number of a new store write.
    std::uint64_t storeWriteAsked();
    std::uint64_t lastStoreWriteAsked() const;

    // Runs on the writer before each store write, there; none to stop.
    void setBeforeStoreWrite(Write write);
    void runBeforeStoreWrite() const;

    // Writer: store write `number` has ended (a later one may have taken the place of
    // earlier ones, which counts for them).
    void storeWriteEnded(std::uint64_t number, bool saved);

    // `write` is to run once every store write asked for so far is saved; it replaces the
    // waiting one of `key`, and runs after those added before it.
    void addAfterStoreWrites(std::string key, Write write);
    // Writer: runs the writes waiting for store writes that are saved, in the order added.
    void runSatisfied();

    // Blocks until store write `number`, or a later one, has ended; true when what it held is
    // saved. Any thread but the writer's.
    bool waitUntilEnded(std::uint64_t number);

private:
    struct Waiting {
        std::string key;
        std::uint64_t after = 0;
        Write write;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_endedSignal;
    std::uint64_t m_asked = 0;
    std::uint64_t m_ended = 0;
    std::uint64_t m_saved = 0;
    Write m_beforeStoreWrite;
    std::vector<Waiting> m_waiting;
};
