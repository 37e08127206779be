#include "Zerezozu/Domain/Managers/History/HistoryCloudMirror.h"

#include "Zerezozu/Domain/Managers/History/HistoryCloudRecords.h"
#include "Zerezozu/Domain/Managers/History/HistoryContainer.h"
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"
#include "Zerezozu/Domain/Managers/History/HistoryStoreError.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <string>
#include <utility>

using Platform::Cloud::CloudError;
using Platform::Cloud::PendingDatabaseChange;
using Platform::Cloud::PendingRecordZoneChange;
using Platform::Cloud::Record;
using Platform::Cloud::RecordID;
using Platform::Cloud::RecordZoneChangeBatch;
using Platform::Cloud::SendChangesContext;
using Platform::Cloud::SyncEngine;
using Platform::Cloud::SyncEngineEvent;
using ZerezozuCore::Json;
namespace Events = Platform::Cloud::SyncEngineEvents;

namespace {

bool isHistoryZone(const Platform::Cloud::RecordZoneID &zoneID) {
    return zoneID == HistoryCloudRecords::zoneID();
}

// The sending of a change failed for a reason the engine waits out by itself: the change stays
// pending there (and in the outbox).
bool staysPending(CloudError::Code code) {
    return CloudError::isRetryable(code) || code == CloudError::Code::quotaExceeded;
}

std::string count(std::size_t number) {
    return std::to_string(number);
}

} // namespace

HistoryCloudMirror::HistoryCloudMirror(Platform::UserDefaults userDefaults,
                                       EngineFactory engineFactory, QObject *parent)
    : QObject(parent)
    , m_stateSerialization(std::string(stateSerializationKey), std::nullopt, userDefaults)
    , m_needsFullUpload(std::string(needsFullUploadKey), true, userDefaults)
    , m_engineFactory(std::move(engineFactory)) {}

HistoryCloudMirror::~HistoryCloudMirror() = default;

void HistoryCloudMirror::setup(HistoryContainer *container) {
    const bool mirrors = container != nullptr && container->configuration().cloudDatabase ==
                                                     HistoryConfiguration::CloudDatabase::automatic;
    Log::info(std::string("Setting up history mirroring, isSyncEnabled: ") +
              (mirrors ? "true" : "false"));
    if (!mirrors || m_syncEngine) {
        return;
    }
    m_context = &container->mainContext();
    connect(m_context.data(), &HistoryContext::cloudChangesSaved, this, &HistoryCloudMirror::queue);
    m_syncEngine = m_engineFactory(m_stateSerialization.get(), *this);
    uploadAllIfNeeded();
    queueUnsent();
}

void HistoryCloudMirror::queue(const std::vector<HistoryCloudChange> &changes) {
    if (!m_syncEngine || changes.empty()) {
        return;
    }
    std::vector<PendingRecordZoneChange> pending;
    pending.reserve(changes.size());
    for (const HistoryCloudChange &change : changes) {
        const RecordID recordID = HistoryCloudRecords::recordID(change.id);
        pending.push_back(change.kind == HistoryCloudChange::Kind::save
                              ? PendingRecordZoneChange::saveRecord(recordID)
                              : PendingRecordZoneChange::deleteRecord(recordID));
    }
    m_syncEngine->state().add(pending);
}

void HistoryCloudMirror::uploadAllIfNeeded() {
    if (!m_needsFullUpload.get() || !m_context || !m_syncEngine) {
        return;
    }
    try {
        m_context->markAllUnsent();
    } catch (const HistoryStoreError &error) {
        // The flag stays: the next launch tries again.
        Log::error("Failed to mark the history for upload", &error);
        return;
    }
    Log::info("Uploading all history");
    m_syncEngine->state().add({PendingDatabaseChange::saveZone(HistoryCloudRecords::zoneID())});
    m_needsFullUpload.set(false);
}

void HistoryCloudMirror::queueUnsent() {
    if (!m_context) {
        return;
    }
    try {
        const std::vector<HistoryCloudChange> unsent = m_context->unsentCloudChanges();
        if (!unsent.empty()) {
            Log::info("Queuing " + count(unsent.size()) + " unsent history changes");
        }
        queue(unsent);
    } catch (const HistoryStoreError &error) {
        Log::error("Failed to read the unsent history changes", &error);
    }
}

QCoro::Task<> HistoryCloudMirror::performSync() {
    if (!m_syncEngine) {
        co_return;
    }
    SyncEngine *const engine = m_syncEngine.get();
    // Named objects: g++ 12 destroys a temporary argument of an awaited coroutine too early.
    Platform::Cloud::FetchChangesOptions fetchOptions;
    Platform::Cloud::SendChangesOptions sendOptions;
    try {
        co_await engine->fetchChanges(fetchOptions);
    } catch (const CloudError &error) {
        Log::info(std::string("History fetch failed: ") + error.what());
    }
    try {
        co_await engine->sendChanges(std::move(sendOptions));
    } catch (const CloudError &error) {
        Log::info(std::string("History send failed: ") + error.what());
    }
}

// ---- The engine's events ------------------------------------------------------------------------

QCoro::Task<> HistoryCloudMirror::handleEvent(SyncEngineEvent event, SyncEngine &) {
    // Delivered on the main thread, one at a time. The engine fetches the history's zone only
    // (fetchedZoneNames); the decisions' zone is the decision sync's business.
    try {
        if (auto *update = std::get_if<Events::StateUpdate>(&event)) {
            m_stateSerialization.set(update->stateSerialization);
        } else if (auto *change = std::get_if<Events::AccountChange>(&event)) {
            Log::info("History mirroring: account change: " + Platform::Cloud::describe(*change));
            if (change->type != Events::AccountChange::Type::signOut) {
                // A new account has none of this device's history; what was pending went with
                // the engine's state for the old one.
                m_needsFullUpload.set(true);
                uploadAllIfNeeded();
                queueUnsent();
            }
        } else if (auto *database = std::get_if<Events::FetchedDatabaseChanges>(&event)) {
            applyFetchedDatabaseChanges(*database);
        } else if (auto *zone = std::get_if<Events::FetchedRecordZoneChanges>(&event)) {
            applyFetchedRecordZoneChanges(*zone);
        } else if (auto *sent = std::get_if<Events::SentRecordZoneChanges>(&event)) {
            applySentRecordZoneChanges(*sent);
        }
    } catch (const HistoryStoreError &error) {
        // What was not applied comes again: a fetch from the same token, a send of the same
        // unsent change.
        Log::error("Failed to apply history sync changes", &error);
    }
    co_return;
}

void HistoryCloudMirror::applyFetchedDatabaseChanges(
    const Events::FetchedDatabaseChanges &changes) {
    for (const auto &deletion : changes.deletions) {
        if (!isHistoryZone(deletion.zoneID) || !m_context) {
            continue;
        }
        Log::info("History zone deleted, reason: " + Platform::Cloud::describe(deletion.reason) +
                  "; removing the local history");
        m_context->removeAllFromCloud();
    }
}

void HistoryCloudMirror::applyFetchedRecordZoneChanges(
    const Events::FetchedRecordZoneChanges &changes) {
    if (!m_context) {
        return;
    }
    HistoryContext::CloudChanges incoming;
    std::size_t saves = 0;
    for (const Record &record : changes.modifications) {
        if (isHistoryZone(record.recordID().zoneID) && HistoryCloudRecords::add(record, incoming)) {
            ++saves;
        }
    }
    for (const auto &deletion : changes.deletions) {
        if (isHistoryZone(deletion.recordID.zoneID)) {
            incoming.deletedIDs.push_back(deletion.recordID.recordName);
        }
    }
    if (saves == 0 && incoming.deletedIDs.empty()) {
        return;
    }
    Log::info("history_from_cloud: " + count(saves) + " saves, " +
              count(incoming.deletedIDs.size()) + " deletions");
    m_context->applyCloudChanges(incoming);
}

// The saves and deletions the account took.
static std::vector<HistoryCloudChange>
confirmedChanges(const Events::SentRecordZoneChanges &changes) {
    std::vector<HistoryCloudChange> confirmed;
    for (const Record &record : changes.savedRecords) {
        confirmed.push_back(
            {HistoryCloudChange::Kind::save, record.recordType(), record.recordID().recordName});
    }
    for (const RecordID &recordID : changes.deletedRecordIDs) {
        confirmed.push_back({HistoryCloudChange::Kind::remove, {}, recordID.recordName});
    }
    return confirmed;
}

void HistoryCloudMirror::applySentRecordZoneChanges(const Events::SentRecordZoneChanges &changes) {
    std::vector<HistoryCloudChange> confirmed = confirmedChanges(changes);

    std::vector<PendingDatabaseChange> zoneSaves;
    std::vector<PendingRecordZoneChange> recordSaves;
    std::size_t unsentForNow = 0;
    const CloudError *firstUnhandled = nullptr;
    const auto stillStored = [this](const RecordID &recordID) {
        // A save queued for a record deleted since would take the place of its deletion.
        return m_context && HistoryCloudRecords::record(*m_context, recordID.recordName);
    };
    for (const auto &failure : changes.failedRecordSaves) {
        const RecordID &recordID = failure.record.recordID();
        switch (failure.error.code()) {
        case CloudError::Code::serverRecordChanged:
            // Records never change: the cloud holds this one already (a save whose confirmation
            // a quit cut off, or an upload to an account that had it).
            confirmed.push_back(
                {HistoryCloudChange::Kind::save, failure.record.recordType(), recordID.recordName});
            break;
        case CloudError::Code::zoneNotFound:
            zoneSaves.push_back(PendingDatabaseChange::saveZone(recordID.zoneID));
            [[fallthrough]];
        case CloudError::Code::unknownItem:
            if (stillStored(recordID)) {
                recordSaves.push_back(PendingRecordZoneChange::saveRecord(recordID));
            }
            break;
        default:
            if (!staysPending(failure.error.code())) {
                ++unsentForNow;
                firstUnhandled = firstUnhandled ? firstUnhandled : &failure.error;
            }
            break;
        }
    }
    for (const auto &failure : changes.failedRecordDeletes) {
        if (!staysPending(failure.error.code())) {
            ++unsentForNow;
            firstUnhandled = firstUnhandled ? firstUnhandled : &failure.error;
        }
    }
    if (firstUnhandled) {
        // One line for the batch, not one per record. The outbox keeps them for the next launch.
        Log::warn(count(unsentForNow) +
                  " history changes were not sent and stay unsent: " + firstUnhandled->what());
    }
    if (m_context) {
        m_context->markSent(confirmed);
    }
    if (m_syncEngine) {
        m_syncEngine->state().add(zoneSaves);
        m_syncEngine->state().add(recordSaves);
    }
}

std::optional<std::set<std::string>> HistoryCloudMirror::fetchedZoneNames() const {
    return std::set<std::string>{HistoryCloudRecords::zoneID().zoneName};
}

// ---- Record batches ----------------------------------------------------------------------------

QCoro::Task<std::optional<RecordZoneChangeBatch>>
HistoryCloudMirror::nextRecordZoneChangeBatch(SendChangesContext context, SyncEngine &engine) {
    using Lookup = RecordZoneChangeBatch::Lookup;
    // Named, not a temporary: see performSync().
    std::function<Lookup(const RecordID &)> lookUp = [this](const RecordID &recordID) {
        try {
            std::optional<Record> record =
                m_context ? HistoryCloudRecords::record(*m_context, recordID.recordName)
                          : std::nullopt;
            return record ? Lookup::found(std::move(*record)) : Lookup::goneForGood();
        } catch (const HistoryStoreError &error) {
            // Left pending: asked for again at the next send.
            Log::error("Failed to read a history record to send", &error);
            return Lookup::notNow();
        }
    };
    co_return co_await RecordZoneChangeBatch::next(engine.state(), context.options.scope,
                                                   std::move(lookUp));
}
