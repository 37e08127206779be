#pragma once

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Cloud/CloudDatabase.h"
#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/RecordZoneChangeBatch.h"
#include "Platform/Cloud/SharedPoll.h"
#include "Platform/Cloud/SyncEngineEvent.h"
#include "Platform/Cloud/SyncEngineState.h"
#include "ZerezozuCore/Delay.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Scheduler.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <coroutine>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Platform::Cloud {

class CloudWorker;
class SyncEngine;

// The engine's owner: it hears every event and builds the records the engine sends.
class SyncEngineDelegate {
public:
    virtual ~SyncEngineDelegate() = default;
    virtual QCoro::Task<> handleEvent(SyncEngineEvent event, SyncEngine &engine) = 0;
    // The next batch of the pending record changes the context's scope contains; none when
    // nothing is left to send.
    virtual QCoro::Task<std::optional<RecordZoneChangeBatch>>
    nextRecordZoneChangeBatch(SendChangesContext context, SyncEngine &engine) = 0;
    // The names of the zones whose changes are fetched and reported; none for every zone of the
    // account. The records of the others are never read.
    virtual std::optional<std::set<std::string>> fetchedZoneNames() const { return std::nullopt; }
};

// Keeps one device's copy of the account's records in step with the account's record database
// (CloudDatabase), the way the platform's sync engine does: its owner adds pending changes to
// the engine's state; the engine sends them in batches and fetches what other devices changed,
// and reports every step to its delegate as an event.
//
// Events are delivered in order on the scheduler's (main) thread, one at a time: the engine
// waits for the delegate's handler before it goes on, and fetches, sends and account checks run
// one after another, never inside each other, whoever asks for them. The record database work
// (saves, deletions, fetches, the state's serialization) runs on a thread of the engine's own
// (CloudWorker), where the database connection lives; the main thread only hands it requests
// and takes the results, so it never waits for the disk.
//
// With automatic sync, the engine sends shortly after changes are added, notices another
// device's change or a sign-in, sign-out or account switch (the account file) within about two
// seconds by polling, and tries failed sends again later, backing off.
//
// A change stays pending until the database confirms it or refuses it by one of its rules
// (unknownItem, serverRecordChanged, zoneNotFound: the delegate decides what to queue again).
// Whatever else fails (no network, a full disk or quota, a database that cannot be opened, a
// code nobody knows) keeps it pending, and the send is tried again after the back-off. During a
// long send the state is reported every `stateUpdateInterval` (less often where the reports
// take long), so a process ended in the middle of it resends only what was not confirmed (a record
// the database took but the process did not hear of comes back as serverRecordChanged, never as a
// second record).
class SyncEngine {
public:
    struct Configuration {
        // The simulated cloud's root (WHEELWISE_CLOUD).
        std::filesystem::path cloudRoot;
        // The engine's state as its last state update gave it; none to start afresh.
        std::optional<ZerezozuCore::Json> stateSerialization;
        SyncEngineDelegate *delegate = nullptr;
        bool automaticallySync = true;
        ZerezozuCore::Scheduler *scheduler = nullptr; // the main scheduler when none
        std::chrono::milliseconds pollInterval{1000};
        std::chrono::milliseconds sendDelay{500};
        // During a send, the state is reported at most this often (and at its end), and no
        // sooner than `stateUpdateSpacing` times as long as the last report took: a report
        // copies and serializes every pending change, so a long send of many spends the same
        // share of its time on them as a short one.
        std::chrono::milliseconds stateUpdateInterval{1000};
        int stateUpdateSpacing = 10;
    };

    static constexpr std::size_t fetchBatchSize = 100;
    // How many of a send's batches are given to the worker at most before the first of them is
    // taken: while the main thread takes one (applying its confirmations to a large store can
    // take several batches' time) the worker writes the next ones.
    static constexpr std::size_t sendBatchesAhead = 4;

    explicit SyncEngine(Configuration configuration);
    SyncEngine(const SyncEngine &) = delete;
    SyncEngine &operator=(const SyncEngine &) = delete;
    ~SyncEngine();

    SyncEngineState &state() { return m_state; }
    const SyncEngineState &state() const { return m_state; }

    // Fetches every change since the last fetch. Throws CloudError when the account cannot be
    // reached (no network, signed out, the database unreadable).
    QCoro::Task<> fetchChanges(FetchChangesOptions options = {});
    // Sends the pending changes in the scope. Failed records are reported in the events, not
    // thrown; those that failed for a passing reason stay pending.
    QCoro::Task<> sendChanges(SendChangesOptions options = {});

    // Looks at the account file and the account's change count now instead of at the next poll.
    void checkForChanges();

    // The signed-in account the engine works with; none while signed out.
    const std::optional<std::string> &accountID() const { return m_state.accountID(); }

    // Test hook: every request fails with `code` (a network-like one, or any other) until
    // cleared.
    void setNetworkFailure(std::optional<CloudError::Code> code) { m_networkFailure = code; }
    // Test hook: the engine's own database connection cannot make the file grow, as on a full
    // disk, until cleared. Takes effect from the next request on.
    void setDiskFull(bool full);

private:
    class Turnstile;
    class Turn;
    class Connection;

    QCoro::Task<> deliver(SyncEngineEvent event);
    QCoro::Task<> flushStateUpdate();
    QCoro::Task<> noticeAccountChange();
    QCoro::Task<> checkAccount();
    // The steps of a fetch: which zones changed, then each zone's pages.
    QCoro::Task<> fetchDatabaseChanges();
    QCoro::Task<> fetchZoneChanges(RecordZoneID zone);
    QCoro::Task<> deliverPage(CloudDatabase::ZoneChanges page);
    QCoro::Task<> sendDatabaseChanges();
    struct InFlight;
    struct SendPipeline;
    // A send of the pending record changes: a few batches on their way at a time.
    QCoro::Task<> sendRecordZoneChanges(SendChangesContext &context);
    // Asks the delegate for the next batch, kept in `pipeline` until it is dispatched.
    QCoro::Task<> buildBatch(SendChangesContext &context, SendPipeline &pipeline);
    // Gives the batch built to the worker, and leaves it out of the rest of the send.
    void dispatchBuilt(SendChangesContext &context, SendPipeline &pipeline);
    // Builds batches while there is room for them on their way.
    QCoro::Task<> fillPipeline(SendChangesContext &context, SendPipeline &pipeline);
    // Takes the oldest batch's outcome and reports it; true when its request was made.
    QCoro::Task<bool> takeOldest(SendPipeline &pipeline);
    // Takes the outcome of a batch's request (or the request's own failure) into the state and
    // `sent`; true when nothing of it got through and something stays pending.
    bool judge(RecordZoneChangeBatch &batch, std::optional<CloudDatabase::Modifications> &outcome,
               const std::optional<CloudError> &requestFailure,
               SyncEngineEvents::SentRecordZoneChanges &sent);
    QCoro::Task<> pollDatabase();
    // Runs `work` with the account's database on the worker; fails at once, as a request
    // would, without network or account.
    template<class Work>
    auto request(Work work);
    void stateChanged();
    void scheduleSend(std::chrono::milliseconds delay);
    void scheduleFetch(std::chrono::milliseconds delay);
    // The first failure of the current send that keeps a change pending.
    void noteSendFailure(const CloudError &error);
    void poll();

    Configuration m_configuration;
    ZerezozuCore::Scheduler &m_scheduler;
    CloudAccounts m_accounts;
    SyncEngineState m_state;
    // Used on the worker only; it goes after the worker has stopped.
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<CloudWorker> m_worker;
    bool m_stateDirty = false;
    bool m_sending = false;
    bool m_polling = false;
    // The first failure of the current send that kept a change pending; it is tried again
    // after the back-off.
    std::optional<CloudError> m_sendFailure;
    std::optional<CloudError::Code> m_networkFailure;
    std::chrono::milliseconds m_retryDelay{0};
    std::int64_t m_lastSeenSequence = 0;
    // The size and the time of the last change, to the nanosecond, of the account's database
    // file and of its write-ahead log: every commit, of any process, appends to the log or
    // writes the file. Not readable when neither can be looked at.
    struct FilesLook {
        std::uintmax_t sizes[2] = {};
        std::filesystem::file_time_type times[2] = {};
        bool readable = false;

        static FilesLook of(const std::filesystem::path &database);
        friend bool operator==(const FilesLook &, const FilesLook &) = default;
    };
    // How the files looked at the last poll that read the database: while they look the same,
    // nothing was committed since, and a poll reads nothing.
    std::optional<FilesLook> m_polledFiles;
    ZerezozuCore::Scheduler::TimePoint m_lastStateUpdate{};
    // How long the last state update took, from taking the state to the delegate's handling.
    ZerezozuCore::Scheduler::Duration m_lastStateUpdateCost{};
    // Alive as long as the engine: work resumed later finds it gone. Before the turnstile.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<Turnstile> m_turnstile;
    ZerezozuCore::Delay m_sendDelay;
    ZerezozuCore::Delay m_fetchDelay;
    ZerezozuCore::Delay m_stateUpdateDelay;
    // Last, so that no poll comes once the rest has begun to go.
    std::unique_ptr<SharedPoll::Subscription> m_poll;
};

} // namespace Platform::Cloud
