#include "Platform/Cloud/SyncEngine.h"

#include "Platform/Cloud/CloudWorker.h"
#include "ZerezozuCore/Logger.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <variant>

namespace Platform::Cloud {

using namespace SyncEngineEvents;
using namespace std::chrono_literals;
using ZerezozuCore::Logger::info;

// Arguments of a coroutine that is awaited are always named objects here, never temporaries:
// the compiler this is built with (g++ 12) destroys such a temporary too early. For the same
// reason every worker request is a named awaiter before it is awaited: a lambda temporary in
// the awaited expression is destroyed twice.

namespace {

constexpr std::chrono::milliseconds firstRetryDelay = 2s;
constexpr std::chrono::milliseconds longestRetryDelay = 60s;

// A change the database refused by one of the rules its delegate answers (queue it again with
// other system fields, merge the server's copy, save the zone first) is taken out; whatever else
// failed stays pending and is sent again later: the change is dropped only when someone decides
// so, never because of an error nobody expected.
bool staysPending(CloudError::Code code) {
    // The database's refusals but a full quota, which passes when room is made.
    return code == CloudError::Code::quotaExceeded || !CloudDatabase::isRefusal(code);
}

std::string seconds(std::chrono::milliseconds delay) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(delay).count()) + " s";
}

// Resumes the operation from the scheduler, so that whatever else waits on its thread (a frame,
// input, a timer) runs first: a worker that keeps up would otherwise let a long send or fetch
// go from batch to batch without ever returning to the event loop.
struct SchedulerYield {
    ZerezozuCore::Scheduler &scheduler;
    std::weak_ptr<bool> alive;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const {
        scheduler.schedule(ZerezozuCore::Scheduler::Duration::zero(), [waiting, alive = alive] {
            if (alive.lock()) {
                waiting.resume();
            }
        });
    }
    void await_resume() const noexcept {}
};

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

// The database connection of the engine, on its worker: opened for the account a request
// names, again when the account changes.
class SyncEngine::Connection {
public:
    explicit Connection(const std::filesystem::path &cloudRoot)
        : m_accounts(cloudRoot) {}

    CloudDatabase &open(const std::string &account) {
        if (m_database && m_accountID == account) {
            return *m_database;
        }
        m_database.reset();
        m_accountID.reset();
        if (const std::error_code error = m_accounts.prepareAccount(account)) {
            throw CloudError(CloudError::Code::internalError,
                             "cannot prepare the cloud account folder: " + error.message());
        }
        m_database = std::make_unique<CloudDatabase>(m_accounts.databaseFile(account));
        m_accountID = account;
        m_database->setDiskFull(m_diskFull);
        return *m_database;
    }

    void setDiskFull(bool full) {
        m_diskFull = full;
        if (m_database) {
            m_database->setDiskFull(full);
        }
    }

private:
    CloudAccounts m_accounts;
    std::unique_ptr<CloudDatabase> m_database;
    std::optional<std::string> m_accountID;
    bool m_diskFull = false;
};

SyncEngine::SyncEngine(Configuration configuration)
    : m_configuration(std::move(configuration))
    , m_scheduler(m_configuration.scheduler ? *m_configuration.scheduler
                                            : ZerezozuCore::mainScheduler())
    , m_accounts(m_configuration.cloudRoot)
    , m_state(m_configuration.stateSerialization
                  ? SyncEngineState::fromSerialization(*m_configuration.stateSerialization)
                  : SyncEngineState())
    , m_connection(std::make_unique<Connection>(m_configuration.cloudRoot))
    , m_worker(std::make_unique<CloudWorker>(m_scheduler))
    , m_turnstile(std::make_unique<Turnstile>(m_scheduler, m_alive))
    , m_sendDelay(m_scheduler)
    , m_fetchDelay(m_scheduler)
    , m_stateUpdateDelay(m_scheduler) {
    if (!m_configuration.delegate) {
        throw std::invalid_argument("a sync engine needs a delegate");
    }
    m_state.setChangeHandler([this] { stateChanged(); });
    if (m_configuration.automaticallySync) {
        m_poll = SharedPoll::join(m_scheduler, m_configuration.pollInterval, [this] { poll(); });
        scheduleFetch(0ms);
        if (m_state.pendingRecordZoneChangeCount() > 0 ||
            !m_state.pendingDatabaseChanges().empty()) {
            scheduleSend(m_configuration.sendDelay);
        }
    }
}

SyncEngine::~SyncEngine() {
    m_state.setChangeHandler({});
    m_alive.reset();
    // The job under way ends (a transaction commits or rolls back whole); the others are
    // dropped, and what they would have sent is still pending in the last state reported.
    m_worker.reset();
}

void SyncEngine::setDiskFull(bool full) {
    [[maybe_unused]] QCoro::Task<> task = [](SyncEngine *engine, bool on) -> QCoro::Task<> {
        Connection *connection = engine->m_connection.get();
        auto setting = engine->m_worker->start([connection, on] { connection->setDiskFull(on); });
        co_await setting;
    }(this, full);
}

template<class Work>
auto SyncEngine::request(Work work) {
    if (m_networkFailure) {
        throw CloudError(*m_networkFailure, "the network is down");
    }
    if (!m_state.accountID()) {
        throw CloudError(CloudError::Code::notAuthenticated, "no account is signed in");
    }
    return m_worker->start([connection = m_connection.get(), account = *m_state.accountID(),
                            work = std::move(work)]() mutable {
        CloudDatabase *opened = nullptr;
        try {
            opened = &connection->open(account);
        } catch (const CloudError &error) {
            throw CloudError(CloudError::Code::internalError,
                             std::string("the account's database cannot be opened: ") +
                                 error.what());
        }
        return work(*opened);
    });
}

QCoro::Task<> SyncEngine::deliver(SyncEngineEvent event) {
    co_await m_configuration.delegate->handleEvent(std::move(event), *this);
}

QCoro::Task<> SyncEngine::flushStateUpdate() {
    const ZerezozuCore::Scheduler::TimePoint start = m_scheduler.now();
    if (!m_stateDirty) {
        co_return;
    }
    m_stateDirty = false;
    m_stateUpdateDelay.cancel();
    m_lastStateUpdate = start;
    // Serialized on the worker from a copy: the main thread goes on meanwhile, and a change
    // made meanwhile is reported by the next update.
    SyncEngineState::Snapshot snapshot = m_state.snapshot();
    const std::uint64_t generation = snapshot.generation;
    auto serializing =
        m_worker->start([snapshot = std::move(snapshot)] { return snapshot.serialization(); });
    ZerezozuCore::Json serialization = co_await serializing;
    {
        SyncEngineEvent event = StateUpdate{std::move(serialization), generation};
        co_await deliver(std::move(event));
    }
    m_lastStateUpdateCost = m_scheduler.now() - start;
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
        (m_state.pendingRecordZoneChangeCount() > 0 || !m_state.pendingDatabaseChanges().empty())) {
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
    if (m_networkFailure || m_fetchDelay.isPending() || m_polling || !m_state.accountID()) {
        return;
    }
    [[maybe_unused]] QCoro::Task<> task = pollDatabase();
}

SyncEngine::FilesLook SyncEngine::FilesLook::of(const std::filesystem::path &database) {
    FilesLook look;
    const std::filesystem::path files[] = {database, std::filesystem::path(database) += "-wal"};
    for (std::size_t index = 0; index < 2; ++index) {
        std::error_code sizeError;
        std::error_code timeError;
        look.sizes[index] = std::filesystem::file_size(files[index], sizeError);
        look.times[index] = std::filesystem::last_write_time(files[index], timeError);
        if (sizeError || timeError) {
            look.sizes[index] = 0;
            look.times[index] = {};
        } else {
            look.readable = true;
        }
    }
    return look;
}

QCoro::Task<> SyncEngine::pollDatabase() {
    // A look at the files costs no thread: the worker reads only when they changed.
    const FilesLook files = FilesLook::of(m_accounts.databaseFile(*m_state.accountID()));
    if (files.readable && files == m_polledFiles) {
        co_return;
    }
    m_polling = true;
    std::optional<std::int64_t> sequence;
    try {
        auto reading = request([](CloudDatabase &opened) { return opened.currentSequence(); });
        sequence = co_await reading;
    } catch (const CloudError &error) {
        info(std::string("Cannot read the cloud database: ") + error.what());
    }
    m_polling = false;
    if (sequence) {
        m_polledFiles = files;
    }
    if (sequence && *sequence > m_state.databaseToken() && *sequence != m_lastSeenSequence) {
        m_lastSeenSequence = *sequence;
        scheduleFetch(0ms);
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
    // What was pending or fetched belongs to the other account. The worker opens the new
    // account's database at its first request.
    m_state.reset(current);
    m_lastSeenSequence = 0;
    m_polledFiles.reset();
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
        co_await fetchDatabaseChanges();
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

QCoro::Task<> SyncEngine::fetchDatabaseChanges() {
    const std::int64_t since = m_state.databaseToken();
    auto readingZones =
        request([since](CloudDatabase &opened) { return opened.databaseChanges(since); });
    CloudDatabase::DatabaseChanges changes = co_await readingZones;
    if (const auto wanted = m_configuration.delegate->fetchedZoneNames()) {
        std::erase_if(changes.modifiedZones, [&wanted](const RecordZoneID &zone) {
            return !wanted->contains(zone.zoneName);
        });
        std::erase_if(changes.deletedZones, [&wanted](const CloudDatabase::ZoneDeletion &deletion) {
            return !wanted->contains(deletion.zoneID.zoneName);
        });
    }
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
        co_await fetchZoneChanges(zone);
    }
    // Only now: a fetch cut short starts again from the zones it did not finish.
    m_state.setDatabaseToken(changes.token);
    m_lastSeenSequence = std::max(m_lastSeenSequence, changes.token);
}

QCoro::Task<> SyncEngine::fetchZoneChanges(RecordZoneID zone) {
    {
        SyncEngineEvent event = WillFetchRecordZoneChanges{zone};
        co_await deliver(std::move(event));
    }
    const auto readPage = [this, zone](std::int64_t token) {
        return request([zone, token](CloudDatabase &opened) {
            return opened.zoneChanges(zone, token, fetchBatchSize);
        });
    };
    std::optional<decltype(readPage(0))> reading;
    reading.emplace(readPage(m_state.zoneToken(zone.zoneName)));
    while (reading) {
        std::optional<CloudDatabase::ZoneChanges> zoneChanges;
        try {
            zoneChanges = co_await *reading;
        } catch (const CloudError &error) {
            if (error.code() != CloudError::Code::zoneNotFound) {
                throw;
            }
        }
        reading.reset();
        if (!zoneChanges) {
            break; // deleted meanwhile: the next fetch reports it
        }
        const std::int64_t token = zoneChanges->token;
        // The next page is read while the delegate takes this one.
        std::optional<CloudError> cannotReadOn;
        if (zoneChanges->moreComing) {
            try {
                reading.emplace(readPage(token));
            } catch (const CloudError &error) {
                cannotReadOn = error;
            }
        }
        co_await deliverPage(std::move(*zoneChanges));
        m_state.setZoneToken(zone.zoneName, token);
        if (cannotReadOn) {
            throw *cannotReadOn;
        }
    }
    {
        SyncEngineEvent event = DidFetchRecordZoneChanges{zone};
        co_await deliver(std::move(event));
    }
}

QCoro::Task<> SyncEngine::deliverPage(CloudDatabase::ZoneChanges page) {
    std::erase_if(page.deletions, [this](const CloudDatabase::Deletion &deletion) {
        return m_state.takeOwnDeletion(deletion.recordID, deletion.sequence);
    });
    if (page.modifications.empty() && page.deletions.empty()) {
        co_return;
    }
    SyncEngineEvent event =
        FetchedRecordZoneChanges{std::move(page.modifications), std::move(page.deletions)};
    co_await deliver(std::move(event));
    const SchedulerYield pause{m_scheduler, m_alive};
    co_await pause;
}

QCoro::Task<> SyncEngine::sendDatabaseChanges() {
    const std::vector<PendingDatabaseChange> pending = m_state.pendingDatabaseChanges();
    // One request for every zone change; each gets its own outcome.
    std::vector<std::optional<CloudError>> outcomes;
    try {
        auto writing = request([pending](CloudDatabase &opened) {
            std::vector<std::optional<CloudError>> done;
            for (const PendingDatabaseChange &change : pending) {
                try {
                    if (change.kind == PendingDatabaseChange::Kind::saveZone) {
                        opened.saveZone(change.zoneID);
                    } else if (opened.hasZone(change.zoneID)) {
                        opened.deleteZone(change.zoneID);
                    }
                    done.emplace_back(std::nullopt);
                } catch (const CloudError &error) {
                    done.emplace_back(error);
                }
            }
            return done;
        });
        outcomes = co_await writing;
    } catch (const CloudError &error) {
        outcomes.assign(pending.size(), error);
    }
    SentDatabaseChanges sent;
    std::vector<PendingDatabaseChange> done;
    for (std::size_t index = 0; index < pending.size(); ++index) {
        const PendingDatabaseChange &change = pending[index];
        if (outcomes[index]) {
            // Zone changes stay pending whatever failed: the records in them depend on them.
            sent.failedZoneSaves.push_back({change.zoneID, *outcomes[index]});
            noteSendFailure(*outcomes[index]);
            continue;
        }
        (change.kind == PendingDatabaseChange::Kind::saveZone ? sent.savedZones
                                                              : sent.deletedZoneIDs)
            .push_back(change.zoneID);
        done.push_back(change);
    }
    m_state.remove(done);
    SyncEngineEvent event = std::move(sent);
    co_await deliver(std::move(event));
}

QCoro::Task<> SyncEngine::sendChanges(SendChangesOptions options) {
    co_await m_turnstile->enter();
    Turn turn(*m_turnstile);
    co_await noticeAccountChange();

    const bool anyRecordChange =
        !m_state
             .firstPendingRecordZoneChanges(
                 1,
                 [&options](const RecordID &recordID) { return options.scope.contains(recordID); })
             .empty();
    if (!anyRecordChange && m_state.pendingDatabaseChanges().empty()) {
        co_await flushStateUpdate();
        co_return;
    }

    m_sending = true;
    m_sendFailure.reset();
    {
        SyncEngineEvent event = WillSendChanges{};
        co_await deliver(std::move(event));
    }
    if (!m_state.pendingDatabaseChanges().empty()) {
        co_await sendDatabaseChanges();
    }
    SendChangesContext context{SendChangesContext::Reason::manual, std::move(options)};
    co_await sendRecordZoneChanges(context);
    co_await flushStateUpdate();
    m_sending = false;
    {
        SyncEngineEvent event = DidSendChanges{};
        co_await deliver(std::move(event));
    }

    if (m_sendFailure) {
        m_retryDelay = std::clamp(m_retryDelay * 2, firstRetryDelay, longestRetryDelay);
        // Said once per round, not once per record.
        info("Sending changes failed, " + std::to_string(m_state.pendingRecordZoneChangeCount()) +
             " stay pending" +
             (m_configuration.automaticallySync ? ", trying again in " + seconds(m_retryDelay)
                                                : std::string()) +
             ": " + m_sendFailure->what());
        if (m_configuration.automaticallySync) {
            scheduleSend(m_retryDelay);
        }
    } else {
        m_retryDelay = 0ms;
        if (m_configuration.automaticallySync && m_state.pendingRecordZoneChangeCount() > 0) {
            scheduleSend(m_configuration.sendDelay);
        }
    }
}

// A batch given to the worker: its request, or the failure that kept it from being made.
struct SyncEngine::InFlight {
    RecordZoneChangeBatch batch;
    std::optional<CloudWorker::Request<CloudDatabase::Modifications>> writing;
    std::optional<CloudError> requestFailure;
};

// The batches of one send on their way, oldest first, and one built but not given yet.
struct SyncEngine::SendPipeline {
    std::deque<InFlight> sending;
    std::optional<RecordZoneChangeBatch> built;
    // Set once the delegate has nothing more to send.
    bool exhausted = false;
    // Set once a batch got nothing through: the next batches would fare no better before the
    // cause is gone, so none is built from then on and the rest waits for the back-off. The
    // batches given to the worker already are still taken.
    bool stopping = false;
    // Set once a batch got something through. From then on each batch built is given to the
    // worker at once, up to sendBatchesAhead of them, so the worker goes on writing while the
    // main thread takes the outcome of the oldest. Before, a batch is built while the first is
    // written but given only once the first got through: a send that cannot get through tries
    // one batch.
    bool flowing = false;

    std::size_t room() const { return flowing ? sendBatchesAhead : 2; }
};

QCoro::Task<> SyncEngine::sendRecordZoneChanges(SendChangesContext &context) {
    SendPipeline pipeline;
    co_await buildBatch(context, pipeline);
    dispatchBuilt(context, pipeline);
    while (!pipeline.sending.empty()) {
        co_await fillPipeline(context, pipeline);
        const bool requested = co_await takeOldest(pipeline);
        if (pipeline.stopping) {
            continue;
        }
        if (m_scheduler.now() - m_lastStateUpdate >=
            std::max<ZerezozuCore::Scheduler::Duration>(m_configuration.stateUpdateInterval,
                                                        m_configuration.stateUpdateSpacing *
                                                            m_lastStateUpdateCost)) {
            co_await flushStateUpdate();
        }
        if (!requested && !pipeline.exhausted && !pipeline.built && pipeline.sending.empty()) {
            // Its request could not be made, so nothing was built meanwhile.
            co_await buildBatch(context, pipeline);
        }
        dispatchBuilt(context, pipeline);
    }
}

QCoro::Task<> SyncEngine::buildBatch(SendChangesContext &context, SendPipeline &pipeline) {
    // Its task is let go of before the batch it built is dispatched: the task holds a copy of
    // the scope, whose copies share their excluded ids until one of them excludes more.
    {
        auto building = m_configuration.delegate->nextRecordZoneChangeBatch(context, *this);
        pipeline.built = co_await building;
    }
    pipeline.exhausted = pipeline.exhausted || !pipeline.built;
}

void SyncEngine::dispatchBuilt(SendChangesContext &context, SendPipeline &pipeline) {
    if (!pipeline.built) {
        return;
    }
    RecordZoneChangeBatch batch = std::move(*pipeline.built);
    pipeline.built.reset();
    for (const Record &record : batch.recordsToSave) {
        context.options.scope.exclude(record.recordID());
    }
    for (const RecordID &recordID : batch.recordIDsToDelete) {
        context.options.scope.exclude(recordID);
    }
    // Each batch is one request, made on the worker.
    InFlight sending{std::move(batch), std::nullopt, std::nullopt};
    try {
        sending.writing.emplace(request(
            [saves = sending.batch.recordsToSave, deletions = sending.batch.recordIDsToDelete](
                CloudDatabase &opened) { return opened.modifyRecords(saves, deletions); }));
    } catch (const CloudError &error) {
        sending.requestFailure = error;
    }
    pipeline.sending.push_back(std::move(sending));
}

QCoro::Task<> SyncEngine::fillPipeline(SendChangesContext &context, SendPipeline &pipeline) {
    while (!pipeline.stopping && !pipeline.exhausted && !pipeline.built &&
           pipeline.sending.back().writing && pipeline.sending.size() < pipeline.room()) {
        co_await buildBatch(context, pipeline);
        if (pipeline.flowing) {
            dispatchBuilt(context, pipeline);
        }
    }
}

QCoro::Task<bool> SyncEngine::takeOldest(SendPipeline &pipeline) {
    InFlight current = std::move(pipeline.sending.front());
    pipeline.sending.pop_front();
    std::optional<CloudDatabase::Modifications> outcome;
    if (current.writing) {
        try {
            outcome = co_await *current.writing;
        } catch (const CloudError &error) {
            current.requestFailure = error;
        }
    }
    SentRecordZoneChanges sent;
    pipeline.stopping =
        judge(current.batch, outcome, current.requestFailure, sent) || pipeline.stopping;
    pipeline.flowing =
        pipeline.flowing || !sent.savedRecords.empty() || !sent.deletedRecordIDs.empty();
    {
        SyncEngineEvent event = std::move(sent);
        co_await deliver(std::move(event));
    }
    {
        const SchedulerYield pause{m_scheduler, m_alive};
        co_await pause;
    }
    co_return current.writing.has_value();
}

bool SyncEngine::judge(RecordZoneChangeBatch &batch,
                       std::optional<CloudDatabase::Modifications> &outcome,
                       const std::optional<CloudError> &requestFailure,
                       SentRecordZoneChanges &sent) {
    std::vector<PendingRecordZoneChange> done;
    bool anyDone = false;
    bool anyStaysPending = false;
    const auto failed = [&](const PendingRecordZoneChange &change, const CloudError &error) {
        if (staysPending(error.code())) {
            anyStaysPending = true;
        } else {
            done.push_back(change);
        }
    };
    for (std::size_t index = 0; index < batch.recordsToSave.size(); ++index) {
        Record &record = batch.recordsToSave[index];
        const auto change = PendingRecordZoneChange::saveRecord(record.recordID());
        const CloudError *error = requestFailure ? &*requestFailure : nullptr;
        if (!error) {
            auto &result = outcome->saves[index];
            if (Record *saved = std::get_if<Record>(&result)) {
                done.push_back(change);
                anyDone = true;
                sent.savedRecords.push_back(std::move(*saved));
                continue;
            }
            error = &std::get<CloudError>(result);
        }
        failed(change, *error);
        sent.failedRecordSaves.push_back({std::move(record), *error});
    }
    for (std::size_t index = 0; index < batch.recordIDsToDelete.size(); ++index) {
        const RecordID &recordID = batch.recordIDsToDelete[index];
        const auto change = PendingRecordZoneChange::deleteRecord(recordID);
        const CloudError *error =
            requestFailure ? &*requestFailure
                           : (outcome->deletions[index] ? &*outcome->deletions[index] : nullptr);
        if (!error || error->code() == CloudError::Code::zoneNotFound) {
            // No zone, no record: the deletion is done.
            done.push_back(change);
            anyDone = true;
            sent.deletedRecordIDs.push_back(recordID);
            if (!error) {
                m_state.noteOwnDeletion(recordID, outcome->deletionSequences[index]);
            }
            continue;
        }
        failed(change, *error);
        sent.failedRecordDeletes.push_back({recordID, *error});
    }
    m_state.removeAsTaken(done, batch.takenGenerations);
    if (anyStaysPending) {
        noteSendFailure(requestFailure                    ? *requestFailure
                        : !sent.failedRecordSaves.empty() ? sent.failedRecordSaves.front().error
                                                          : sent.failedRecordDeletes.front().error);
    }
    return anyStaysPending && !anyDone;
}

void SyncEngine::noteSendFailure(const CloudError &error) {
    if (!m_sendFailure) {
        m_sendFailure = error;
    }
}

} // namespace Platform::Cloud
