#include "Platform/Cloud/SyncEngine.h"

#include "ZerezozuCore/Logger.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Platform::Cloud {

using namespace SyncEngineEvents;
using namespace std::chrono_literals;
using ZerezozuCore::Logger::info;

// Arguments of a coroutine that is awaited are always named objects here, never temporaries:
// the compiler this is built with (g++ 12) destroys such a temporary too early.

namespace {

constexpr std::chrono::milliseconds firstRetryDelay = 2s;
constexpr std::chrono::milliseconds longestRetryDelay = 60s;

// Changes that failed for a reason that passes by itself stay pending and are sent again later;
// the others are taken out, and the delegate decides what to queue again.
bool staysPending(CloudError::Code code) {
    return CloudError::isRetryable(code) || code == CloudError::Code::quotaExceeded;
}

} // namespace

// Lets one operation run at a time; the others wait in order. A waiting operation is resumed
// from the scheduler, never from inside the one that just ended.
class SyncEngine::Turnstile {
public:
    Turnstile(ZerezozuCore::Scheduler &scheduler, std::weak_ptr<bool> alive)
        : m_scheduler(scheduler)
        , m_alive(std::move(alive)) {}

    struct Awaiter {
        Turnstile &turnstile;
        bool await_ready() noexcept {
            if (turnstile.m_busy) {
                return false;
            }
            turnstile.m_busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiting) {
            turnstile.m_waiting.push_back(waiting);
        }
        void await_resume() noexcept {}
    };

    Awaiter enter() { return Awaiter{*this}; }

    void leave() {
        if (m_waiting.empty()) {
            m_busy = false;
            return;
        }
        // The turn passes straight to the next one, which runs from the scheduler.
        const std::coroutine_handle<> next = m_waiting.front();
        m_waiting.pop_front();
        m_scheduler.schedule(ZerezozuCore::Scheduler::Duration::zero(), [next, alive = m_alive] {
            if (alive.lock()) {
                next.resume();
            }
        });
    }

private:
    ZerezozuCore::Scheduler &m_scheduler;
    std::weak_ptr<bool> m_alive;
    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

// Holds the turn for the scope of an operation.
class SyncEngine::Turn {
public:
    explicit Turn(Turnstile &turnstile)
        : m_turnstile(turnstile) {}
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;
    ~Turn() { m_turnstile.leave(); }

private:
    Turnstile &m_turnstile;
};

SyncEngine::SyncEngine(Configuration configuration)
    : m_configuration(std::move(configuration))
    , m_scheduler(m_configuration.scheduler ? *m_configuration.scheduler
                                            : ZerezozuCore::mainScheduler())
    , m_accounts(m_configuration.cloudRoot)
    , m_state(m_configuration.stateSerialization
                  ? SyncEngineState::fromSerialization(*m_configuration.stateSerialization)
                  : SyncEngineState())
    , m_turnstile(std::make_unique<Turnstile>(m_scheduler, m_alive))
    , m_sendDelay(m_scheduler)
    , m_fetchDelay(m_scheduler)
    , m_stateUpdateDelay(m_scheduler)
    , m_pollTimer(m_scheduler) {
    if (!m_configuration.delegate) {
        throw std::invalid_argument("a sync engine needs a delegate");
    }
    m_state.setChangeHandler([this] { stateChanged(); });
    if (m_configuration.automaticallySync) {
        m_pollTimer.start(m_configuration.pollInterval, [this] { poll(); });
        scheduleFetch(0ms);
        if (!m_state.pendingRecordZoneChanges().empty() ||
            !m_state.pendingDatabaseChanges().empty()) {
            scheduleSend(m_configuration.sendDelay);
        }
    }
}

SyncEngine::~SyncEngine() {
    m_state.setChangeHandler({});
    m_alive.reset();
}

CloudDatabase *SyncEngine::database() {
    const std::optional<std::string> &account = m_state.accountID();
    if (!account) {
        return nullptr;
    }
    if (m_database && m_databaseAccountID == account) {
        return m_database.get();
    }
    m_database.reset();
    m_databaseAccountID.reset();
    try {
        if (const std::error_code error = m_accounts.prepareAccount(*account)) {
            info("Cannot prepare the cloud account folder: " + error.message());
            return nullptr;
        }
        m_database = std::make_unique<CloudDatabase>(m_accounts.databaseFile(*account));
        m_databaseAccountID = account;
    } catch (const CloudError &error) {
        info(std::string("Cannot open the cloud database: ") + error.what());
    }
    return m_database.get();
}

CloudDatabase &SyncEngine::reachableDatabase() {
    if (m_networkFailure) {
        throw CloudError(*m_networkFailure, "the network is down");
    }
    if (!m_state.accountID()) {
        throw CloudError(CloudError::Code::notAuthenticated, "no account is signed in");
    }
    CloudDatabase *opened = database();
    if (!opened) {
        throw CloudError(CloudError::Code::internalError,
                         "the account's database cannot be opened");
    }
    return *opened;
}

QCoro::Task<> SyncEngine::deliver(SyncEngineEvent event) {
    co_await m_configuration.delegate->handleEvent(std::move(event), *this);
}

QCoro::Task<> SyncEngine::flushStateUpdate() {
    if (!m_stateDirty) {
        co_return;
    }
    m_stateDirty = false;
    m_stateUpdateDelay.cancel();
    {
        SyncEngineEvent event = StateUpdate{m_state.serialization()};
        co_await deliver(std::move(event));
    }
}

void SyncEngine::stateChanged() {
    m_stateDirty = true;
    if (!m_stateUpdateDelay.isPending()) {
        m_stateUpdateDelay.start(0ms, [this] {
            [[maybe_unused]] QCoro::Task<> task = [](SyncEngine *engine) -> QCoro::Task<> {
                co_await engine->m_turnstile->enter();
                Turn turn(*engine->m_turnstile);
                co_await engine->flushStateUpdate();
            }(this);
        });
    }
    if (m_configuration.automaticallySync && !m_sending && !m_sendDelay.isPending() &&
        (!m_state.pendingRecordZoneChanges().empty() ||
         !m_state.pendingDatabaseChanges().empty())) {
        scheduleSend(m_configuration.sendDelay);
    }
}

void SyncEngine::scheduleSend(std::chrono::milliseconds delay) {
    m_sendDelay.start(delay, [this] {
        [[maybe_unused]] QCoro::Task<> task = [](SyncEngine *engine) -> QCoro::Task<> {
            SendChangesOptions options;
            co_await engine->sendChanges(std::move(options));
        }(this);
    });
}

void SyncEngine::scheduleFetch(std::chrono::milliseconds delay) {
    m_fetchDelay.start(delay, [this] {
        [[maybe_unused]] QCoro::Task<> task = [](SyncEngine *engine) -> QCoro::Task<> {
            try {
                FetchChangesOptions options;
                co_await engine->fetchChanges(options);
            } catch (const CloudError &error) {
                // Tried again later by fetchChanges' own scheduling.
                info(std::string("Scheduled fetch failed: ") + error.what());
            }
        }(this);
    });
}

void SyncEngine::checkForChanges() {
    poll();
}

void SyncEngine::poll() {
    if (m_accounts.signedInAccount() != m_state.accountID()) {
        [[maybe_unused]] QCoro::Task<> task = checkAccount();
        return;
    }
    if (m_networkFailure || m_fetchDelay.isPending()) {
        return;
    }
    if (CloudDatabase *opened = database()) {
        try {
            const std::int64_t sequence = opened->currentSequence();
            if (sequence > m_state.databaseToken() && sequence != m_lastSeenSequence) {
                m_lastSeenSequence = sequence;
                scheduleFetch(0ms);
            }
        } catch (const CloudError &error) {
            info(std::string("Cannot read the cloud database: ") + error.what());
        }
    }
}

QCoro::Task<> SyncEngine::checkAccount() {
    co_await m_turnstile->enter();
    Turn turn(*m_turnstile);
    co_await noticeAccountChange();
}

QCoro::Task<> SyncEngine::noticeAccountChange() {
    const std::optional<std::string> current = m_accounts.signedInAccount();
    const std::optional<std::string> previous = m_state.accountID();
    if (current == previous) {
        co_return;
    }
    const AccountChange::Type type = !previous  ? AccountChange::Type::signIn
                                     : !current ? AccountChange::Type::signOut
                                                : AccountChange::Type::switchAccounts;
    info("Cloud account changed from " + previous.value_or("none") + " to " +
         current.value_or("none"));
    // What was pending or fetched belongs to the other account.
    m_state.reset(current);
    m_database.reset();
    m_databaseAccountID.reset();
    m_lastSeenSequence = 0;
    {
        SyncEngineEvent event = AccountChange{type, previous, current};
        co_await deliver(std::move(event));
    }
    co_await flushStateUpdate();
    if (m_configuration.automaticallySync && current) {
        scheduleFetch(0ms);
    }
}

QCoro::Task<> SyncEngine::fetchChanges(FetchChangesOptions) {
    co_await m_turnstile->enter();
    Turn turn(*m_turnstile);
    co_await noticeAccountChange();
    {
        SyncEngineEvent event = WillFetchChanges{};
        co_await deliver(std::move(event));
    }

    std::exception_ptr failure;
    try {
        const CloudDatabase::DatabaseChanges changes =
            reachableDatabase().databaseChanges(m_state.databaseToken());
        if (!changes.modifiedZones.empty() || !changes.deletedZones.empty()) {
            FetchedDatabaseChanges event;
            event.modifications = changes.modifiedZones;
            for (const CloudDatabase::ZoneDeletion &deletion : changes.deletedZones) {
                using Reason = FetchedDatabaseChanges::Deletion::Reason;
                event.deletions.push_back(
                    {deletion.zoneID, deletion.purged ? Reason::purged : Reason::deleted});
                m_state.forgetZone(deletion.zoneID.zoneName);
            }
            SyncEngineEvent wrapped = std::move(event);
            co_await deliver(std::move(wrapped));
        }
        for (const RecordZoneID &zone : changes.modifiedZones) {
            {
                SyncEngineEvent event = WillFetchRecordZoneChanges{zone};
                co_await deliver(std::move(event));
            }
            bool moreComing = true;
            while (moreComing) {
                CloudDatabase::ZoneChanges zoneChanges;
                try {
                    zoneChanges = reachableDatabase().zoneChanges(
                        zone, m_state.zoneToken(zone.zoneName), fetchBatchSize);
                } catch (const CloudError &error) {
                    if (error.code() != CloudError::Code::zoneNotFound) {
                        throw;
                    }
                    break; // deleted meanwhile: the next fetch reports it
                }
                moreComing = zoneChanges.moreComing;
                const std::int64_t token = zoneChanges.token;
                if (!zoneChanges.modifications.empty() || !zoneChanges.deletions.empty()) {
                    SyncEngineEvent event = FetchedRecordZoneChanges{
                        std::move(zoneChanges.modifications), std::move(zoneChanges.deletions)};
                    co_await deliver(std::move(event));
                }
                m_state.setZoneToken(zone.zoneName, token);
            }
            {
                SyncEngineEvent event = DidFetchRecordZoneChanges{zone};
                co_await deliver(std::move(event));
            }
        }
        // Only now: a fetch cut short starts again from the zones it did not finish.
        m_state.setDatabaseToken(changes.token);
        m_lastSeenSequence = std::max(m_lastSeenSequence, changes.token);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await flushStateUpdate();
    if (failure) {
        m_retryDelay = std::clamp(m_retryDelay * 2, firstRetryDelay, longestRetryDelay);
        if (m_configuration.automaticallySync) {
            scheduleFetch(m_retryDelay);
        }
        std::rethrow_exception(failure);
    }
    {
        SyncEngineEvent event = DidFetchChanges{};
        co_await deliver(std::move(event));
    }
}

QCoro::Task<> SyncEngine::sendDatabaseChanges() {
    SentDatabaseChanges sent;
    const std::vector<PendingDatabaseChange> pending = m_state.pendingDatabaseChanges();
    for (const PendingDatabaseChange &change : pending) {
        try {
            CloudDatabase &opened = reachableDatabase();
            if (change.kind == PendingDatabaseChange::Kind::saveZone) {
                opened.saveZone(change.zoneID);
                sent.savedZones.push_back(change.zoneID);
            } else {
                if (opened.hasZone(change.zoneID)) {
                    opened.deleteZone(change.zoneID);
                }
                sent.deletedZoneIDs.push_back(change.zoneID);
            }
            m_state.remove({change});
        } catch (const CloudError &error) {
            // Zone changes stay pending whatever failed: the records in them depend on them.
            sent.failedZoneSaves.push_back({change.zoneID, error});
            m_sendFailedForNow = true;
        }
    }
    SyncEngineEvent event = std::move(sent);
    co_await deliver(std::move(event));
}

QCoro::Task<> SyncEngine::sendChanges(SendChangesOptions options) {
    co_await m_turnstile->enter();
    Turn turn(*m_turnstile);
    co_await noticeAccountChange();

    const auto &records = m_state.pendingRecordZoneChanges();
    const bool anyRecordChange =
        std::any_of(records.begin(), records.end(), [&options](const auto &change) {
            return options.scope.contains(change.recordID);
        });
    if (!anyRecordChange && m_state.pendingDatabaseChanges().empty()) {
        co_await flushStateUpdate();
        co_return;
    }

    m_sending = true;
    m_sendFailedForNow = false;
    {
        SyncEngineEvent event = WillSendChanges{};
        co_await deliver(std::move(event));
    }
    if (!m_state.pendingDatabaseChanges().empty()) {
        co_await sendDatabaseChanges();
    }

    SendChangesContext context{SendChangesContext::Reason::manual, std::move(options)};
    while (true) {
        std::optional<RecordZoneChangeBatch> batch =
            co_await m_configuration.delegate->nextRecordZoneChangeBatch(context, *this);
        if (!batch) {
            break;
        }
        SentRecordZoneChanges sent;
        for (const Record &record : batch->recordsToSave) {
            context.options.scope.exclude(record.recordID());
            const auto change = PendingRecordZoneChange::saveRecord(record.recordID());
            try {
                Record saved = reachableDatabase().saveRecord(record);
                m_state.remove({change});
                sent.savedRecords.push_back(std::move(saved));
            } catch (const CloudError &error) {
                if (staysPending(error.code())) {
                    m_sendFailedForNow = true;
                } else {
                    m_state.remove({change});
                }
                sent.failedRecordSaves.push_back({record, error});
            }
        }
        for (const RecordID &recordID : batch->recordIDsToDelete) {
            context.options.scope.exclude(recordID);
            const auto change = PendingRecordZoneChange::deleteRecord(recordID);
            try {
                reachableDatabase().deleteRecord(recordID);
                m_state.remove({change});
                sent.deletedRecordIDs.push_back(recordID);
            } catch (const CloudError &error) {
                if (error.code() == CloudError::Code::zoneNotFound) {
                    // No zone, no record: the deletion is done.
                    m_state.remove({change});
                    sent.deletedRecordIDs.push_back(recordID);
                    continue;
                }
                if (staysPending(error.code())) {
                    m_sendFailedForNow = true;
                } else {
                    m_state.remove({change});
                }
                sent.failedRecordDeletes.push_back({recordID, error});
            }
        }
        SyncEngineEvent event = std::move(sent);
        co_await deliver(std::move(event));
    }
    co_await flushStateUpdate();
    m_sending = false;
    {
        SyncEngineEvent event = DidSendChanges{};
        co_await deliver(std::move(event));
    }

    if (m_sendFailedForNow) {
        m_retryDelay = std::clamp(m_retryDelay * 2, firstRetryDelay, longestRetryDelay);
        if (m_configuration.automaticallySync) {
            scheduleSend(m_retryDelay);
        }
    } else {
        m_retryDelay = 0ms;
        if (m_configuration.automaticallySync && !m_state.pendingRecordZoneChanges().empty()) {
            scheduleSend(m_configuration.sendDelay);
        }
    }
}

} // namespace Platform::Cloud
