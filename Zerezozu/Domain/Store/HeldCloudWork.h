#pragma once

#include "Platform/Cloud/SyncEngineState.h"
#include "Zerezozu/Domain/Store/LocalStore.h"
#include "ZerezozuCore/JsonCoding.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// What one report of the sync engine asks of the store and then of the engine's state.
struct CloudStoreWork {
    LocalStore::CloudChanges changes;
    std::vector<Platform::Cloud::PendingDatabaseChange> zoneSaves;
    // Saves to queue again once the store has done its part, for the models still there.
    std::vector<Platform::Cloud::RecordID> queued;

    // Failures that want an answer now: they are never held.
    bool answersFailures() const {
        return !queued.empty() || !zoneSaves.empty() || !changes.clearedRecords.empty();
    }
};

// The fetched pages and the sends' plain confirmations that a large store holds back to apply
// together, as one change.
//
// Each change costs, beside the main thread, a write of the whole store file, so how long work
// is held grows with that: it is due `holdBackTime` after the first of it, or
// `holdBackTimePerApplyTime` times as long as the last such change took, or
// `holdBackTimePerWriteTime` times as long as the store's last write took, when either is longer
// (up to `longestHoldBackTime`). How much is held does not grow with the store: once it touches
// `holdBackLimit` records it is due, so that no one change keeps the main thread longer at
// 100 000 decisions than at 10 000.
//
// A state the engine reports while work is held no longer names the changes held, so it is
// kept with them and stored only once the store has them too.
class HeldCloudWork {
public:
    // From this many decisions and tags on, reports are held.
    static constexpr std::size_t holdBackRecordCount = 2'000;
    static constexpr std::chrono::milliseconds holdBackTime{250};
    static constexpr int holdBackTimePerApplyTime = 8;
    static constexpr int holdBackTimePerWriteTime = 2;
    static constexpr std::chrono::milliseconds longestHoldBackTime{2'000};
    static constexpr std::size_t holdBackLimit = 1'000;

    using Clock = std::chrono::steady_clock;

    // What was held, taken out to be applied.
    struct Taken {
        CloudStoreWork work;
        struct State {
            ZerezozuCore::Json serialization;
            std::uint64_t generation = 0;
        };
        std::optional<State> state;
    };

    bool empty() const { return !m_held; }
    // Whether a report about the record with this name is held.
    bool touches(const std::string &recordName) const;
    // Whether `work` may join what is held: reports of the same kind about other records,
    // applied together, do what they would one after another.
    bool canJoin(const CloudStoreWork &work) const;
    void add(CloudStoreWork work, Clock::time_point now);
    // Whether what is held is to be applied now, for a store whose last write took
    // `lastWriteTime`.
    bool isDue(Clock::duration lastWriteTime, Clock::time_point now) const;
    void holdState(ZerezozuCore::Json serialization, std::uint64_t generation);
    Taken take();
    // How long applying what was taken last took.
    void appliedIn(Clock::duration took) { m_lastApply = took; }

private:
    struct Held {
        CloudStoreWork work;
        std::unordered_set<std::string> names;
        Clock::time_point since;
        std::optional<Taken::State> state;
    };
    static std::vector<std::string> namesOf(const CloudStoreWork &work);

    std::optional<Held> m_held;
    Clock::duration m_lastApply{};
};
