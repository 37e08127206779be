#pragma once

#include "Platform/Cloud/CloudAccounts.h"
#include "Platform/Cloud/CloudDatabase.h"
#include "Platform/Cloud/CloudError.h"
#include "Platform/Cloud/RecordZoneChangeBatch.h"
#include "Platform/Cloud/SyncEngineEvent.h"
#include "Platform/Cloud/SyncEngineState.h"
#include "ZerezozuCore/Delay.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/RepeatingTimer.h"
#include "ZerezozuCore/Scheduler.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <coroutine>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Cloud {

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
};

// Keeps one device's copy of the account's records in step with the account's record database
// (CloudDatabase), the way the platform's sync engine does: its owner adds pending changes to
// the engine's state; the engine sends them in batches and fetches what other devices changed,
// and reports every step to its delegate as an event.
//
// Events are delivered in order on the scheduler's (main) thread, one at a time: the engine
// waits for the delegate's handler before it goes on, and fetches, sends and account checks run
// one after another, never inside each other, whoever asks for them.
//
// With automatic sync, the engine sends shortly after changes are added, notices another
// device's change or a sign-in, sign-out or account switch (the account file) within about two
// seconds by polling, and tries failed sends again later, backing off.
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
    };

    static constexpr std::size_t fetchBatchSize = 100;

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
    // The account's database; none while signed out or when it cannot be opened.
    CloudDatabase *database();

    // Test hook: every request fails with `code` (a network-like one) until cleared.
    void setNetworkFailure(std::optional<CloudError::Code> code) { m_networkFailure = code; }

private:
    class Turnstile;
    class Turn;

    QCoro::Task<> deliver(SyncEngineEvent event);
    QCoro::Task<> flushStateUpdate();
    QCoro::Task<> noticeAccountChange();
    QCoro::Task<> checkAccount();
    QCoro::Task<> sendDatabaseChanges();
    // The database to talk to; throws what a request would fail with.
    CloudDatabase &reachableDatabase();
    void stateChanged();
    void scheduleSend(std::chrono::milliseconds delay);
    void scheduleFetch(std::chrono::milliseconds delay);
    void poll();

    Configuration m_configuration;
    ZerezozuCore::Scheduler &m_scheduler;
    CloudAccounts m_accounts;
    SyncEngineState m_state;
    std::unique_ptr<CloudDatabase> m_database;
    std::optional<std::string> m_databaseAccountID;
    bool m_stateDirty = false;
    bool m_sending = false;
    // A change of the current send failed for a reason that passes; it is tried again later.
    bool m_sendFailedForNow = false;
    std::optional<CloudError::Code> m_networkFailure;
    std::chrono::milliseconds m_retryDelay{0};
    std::int64_t m_lastSeenSequence = 0;
    // Alive as long as the engine: work resumed later finds it gone. Before the turnstile.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<Turnstile> m_turnstile;
    ZerezozuCore::Delay m_sendDelay;
    ZerezozuCore::Delay m_fetchDelay;
    ZerezozuCore::Delay m_stateUpdateDelay;
    ZerezozuCore::RepeatingTimer m_pollTimer;
};

} // namespace Platform::Cloud
