#include "Zerezozu/Domain/Store/ZerezozuStore.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/Defaults/LargeBuffers.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UntrustedFile.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreError.h"
#include "Zerezozu/Domain/Utilities/AppVersion.h"
#include "Zerezozu/Domain/Utilities/Background.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/LexoRankError.h"
#include "ZerezozuCore/SharedAppGroup.h"

#include <QThreadPool>
#include <QUrl>
#include <chrono>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <variant>

using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

// The device idiom as the platform numbers it: phone 0, pad 1.
std::int64_t idiomRawValue(Platform::DeviceIdiom idiom) {
    switch (idiom) {
    case Platform::DeviceIdiom::phone:
        return 0;
    case Platform::DeviceIdiom::pad:
        return 1;
    }
    return 0;
}

// What a failed decode of the store file is reported with, read when the event is sent.
Platform::Analytics::Parameters userDataDecodeFailedParameters() {
    const AppUsageManager &usage = AppUsageManager::shared();
    return {
        {"last_build", usage.lastAppBuild.get()},
        {"current_build", usage.currentAppBuild.get()},
        {"os_version", Platform::PlatformInfo::systemVersionText()},
        {"app_version", AppVersion::text().toStdString()},
        {"device_type", idiomRawValue(Platform::PlatformInfo::deviceIdiom())},
    };
}

std::string fallbackKeys(const UserData::DecodingReport &report) {
    std::string keys;
    for (const UserData::FieldFallback &fallback : report.fallbacks) {
        keys += (keys.empty() ? "" : ", ") + fallback.key;
    }
    return keys;
}

} // namespace

ZerezozuStore::ZerezozuStore(std::string storeFileName, ZerezozuStoreReducer reducer,
                             std::unique_ptr<ZerezozuStoreEffectExecuting> effectExecutor,
                             Environment environment, QObject *parent)
    : QObject(parent)
    , m_storeFileName(std::move(storeFileName))
    , m_reducer(std::move(reducer))
    , m_effectExecutor(std::move(effectExecutor))
    , m_environment(std::move(environment))
    , m_userData(std::make_shared<const UserData>())
    , m_internalUserData(m_userData) {
    if (m_environment.documentsFolder.empty()) {
        m_environment.documentsFolder = Platform::StorageLocations::documentsFolder();
    }
    ZerezozuStorePersistence::AppGroupOpener appGroup =
        m_environment.appGroup ? m_environment.appGroup
                               : &ZerezozuCore::SharedAppGroup::userDefaults;
    m_persistence = std::make_shared<ZerezozuStorePersistence>(ZerezozuStoreFile(storeFilePath()),
                                                               std::move(appGroup));
    m_writer = std::make_unique<ZerezozuStoreWriter>();
}

ZerezozuStore::~ZerezozuStore() {
    // The writer finishes what it has before it goes (it is the last member).
}

std::filesystem::path ZerezozuStore::storeFilePath() const {
    return m_environment.documentsFolder / m_storeFileName;
}

QMetaObject::Connection
ZerezozuStore::observeUserData(QObject *context,
                               std::function<void(const ZerezozuCore::UserData &)> observer) {
    observer(userData());
    return connect(this, &ZerezozuStore::userDataChanged, context,
                   [this, observer = std::move(observer)] { observer(userData()); });
}

void ZerezozuStore::load() {
    const std::filesystem::path path = storeFilePath();
    Log::info("Loading local user data from " +
              QUrl::fromLocalFile(QString::fromStdString(path.string())).toString());

    // Before anything of this start writes: what writes of earlier runs left half done.
    if (const std::size_t removed = m_persistence->file().removeStaleTemporaryFiles()) {
        Log::info("Removed " + std::to_string(removed) +
                  " temporary files that earlier writes left behind");
    }

    ZerezozuStoreFile::Contents contents = m_persistence->file().read();
    switch (contents.status) {
    case ZerezozuStoreFile::Contents::Status::read:
        break;
    case ZerezozuStoreFile::Contents::Status::missing: {
        // A new installation has no file until its first change: nothing failed.
        m_loadOutcome.storeFileMissing = true;
        Log::info("No local user data yet; the first change writes the file");
        return;
    }
    case ZerezozuStoreFile::Contents::Status::tooLarge: {
        // Far beyond any real store: not read, and left exactly as it is.
        const std::system_error error(contents.error, "Cannot read " + path.string());
        m_persistence->refuseWrites(
            "it is larger than " +
            std::to_string(ZerezozuStoreFile::maximumSize / Platform::UntrustedFile::mebibyte) +
            " MiB");
        m_unreadableFile = UnreadableFile{path, std::nullopt};
        m_loadOutcome.lostStoredData = true;
        Log::error("Failed to load user data", &error);
        return;
    }
    case ZerezozuStoreFile::Contents::Status::unreadable: {
        const std::system_error error(contents.error, "Cannot read " + path.string());
        // Something is there that may hold the user's data: keep it from the next write.
        protectUnreadableFile("it could not be read: " + contents.error.message());
        Log::error("Failed to load user data", &error);
        return;
    }
    }

    try {
        // Parsed where it was read (the read leaves the room the parser reads past the end),
        // and let go before the decode: the parsed document holds all it needs.
        const ZerezozuCore::JsonDocument document = ZerezozuCore::JsonDocument::parse(
            contents.bytes, contents.bytes.capacity() - contents.bytes.size());
        const ZerezozuStoreFile::Fingerprint read =
            ZerezozuStoreFile::Fingerprint::of(contents.bytes);
        const std::size_t fileSize = contents.bytes.size();
        std::string().swap(contents.bytes);
        // The decisions' strings and lists take about three times the file's bytes.
        const Platform::LargeBuffers::HeapRoom room(3 * fileSize);
        auto [decoded, report] = UserData::decodeReporting(document);
        if (!report.empty()) {
            // The data is usable, but writing it back would lose what did not read.
            m_persistence->protectExistingFile("fields that did not decode: " +
                                               fallbackKeys(report));
            m_loadOutcome.lostStoredData = true;
            Log::warn("User data decoded without these fields, which did not read: " +
                      fallbackKeys(report));
        }
        renameRepeatedIDs(decoded);
        m_internalUserData = std::make_shared<const UserData>(std::move(decoded));
        if (report.empty()) {
            m_readOnDisk = read;
        }
        m_effectExecutor->execute({ZerezozuStoreEffect::userDataChanged()}, m_internalUserData,
                                  *this);
        Log::info("User data loaded successfully wheels: " +
                  std::to_string(m_internalUserData->zerezozuList().size()) +
                  " tags: " + std::to_string(m_internalUserData->tags().size()));
    } catch (const ZerezozuCore::DecodingError &error) {
        protectUnreadableFile("it did not decode");
        scheduler().schedule(std::chrono::nanoseconds::zero(), [] {
            Platform::Analytics::logEvent("userdata_decode_failed",
                                          userDataDecodeFailedParameters());
        });
        Log::error("Failed to decode user data", &error);
    } catch (const std::exception &error) {
        protectUnreadableFile(std::string("it did not load: ") + error.what());
        Log::error("Failed to load user data", &error);
    }
}

void ZerezozuStore::protectUnreadableFile(std::string reason) {
    m_persistence->protectExistingFile(std::move(reason));
    m_unreadableFile = UnreadableFile{storeFilePath(), m_persistence->plannedSetAsideName()};
    m_loadOutcome.lostStoredData = true;
}

void ZerezozuStore::renameRepeatedIDs(UserData &userData) {
    std::unordered_set<std::string> seen;
    seen.reserve(userData.zerezozuList().size());
    std::vector<Zerezozu> list;
    for (const Zerezozu &zerezozu : userData.zerezozuList()) {
        if (seen.insert(zerezozu.id()).second) {
            continue;
        }
        // Kept, as a decision of its own: one record in the cloud can hold only one of them.
        if (list.empty()) {
            list = userData.zerezozuList();
        }
        break;
    }
    if (list.empty()) {
        return;
    }
    seen.clear();
    for (Zerezozu &zerezozu : list) {
        if (seen.insert(zerezozu.id()).second) {
            continue;
        }
        Zerezozu renamed({
            .id = std::nullopt,
            .icon = zerezozu.icon(),
            .name = zerezozu.name(),
            .options = zerezozu.options(),
            .tags = zerezozu.tags(),
            .allowRepeats = zerezozu.allowRepeats(),
            .hideWeights = zerezozu.hideWeights(),
            .language = zerezozu.language(),
            .createdAt = zerezozu.createdAt(),
            .updatedAt = zerezozu.updatedAt(),
            .lastUsedAt = zerezozu.lastUsedAt(),
            .rank = zerezozu.rank(),
        });
        renamed.setCreatedAt(zerezozu.createdAt());
        renamed.setUpdatedAt(zerezozu.updatedAt());
        // The system fields were those of the other decision's record.
        renamed.setRecordData(std::nullopt);
        Log::warn("The stored decision " + zerezozu.description() +
                  " repeats the id of an earlier one; it is kept with the new id " + renamed.id());
        seen.insert(renamed.id());
        m_loadOutcome.renamedRecordIDs.push_back(ZerezozuStoreReducer::recordID(renamed.id()));
        zerezozu = std::move(renamed);
    }
    userData.setZerezozuList(std::move(list));
}

void ZerezozuStore::initializeRanksIfNeeded() {
    try {
        dispatch(ZerezozuStoreAction::initializeRanksIfNeeded(),
                 ZerezozuStoreActionSource::rankMigration);
    } catch (const ZerezozuCore::LexoRankError &error) {
        Log::error("Failed to initialize rank", &error);
    }
}

void ZerezozuStore::dispatch(const ZerezozuStoreAction &action, ZerezozuStoreActionSource source) {
    reduceAndRun(action, source);
}

std::vector<ZerezozuStoreReducerOutput::Refusal>
ZerezozuStore::reduceAndRun(const ZerezozuStoreAction &action, ZerezozuStoreActionSource source) {
    // A failure throws before anything is installed.
    const auto positionIn = [this](const auto &map, std::string_view id) {
        const auto found = map.find(id);
        return found == map.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    };
    const ZerezozuStoreReducer::Positions positions{
        .decision = [&](std::string_view id) { return positionIn(idIndex().decisions, id); },
        .tag = [&](std::string_view id) { return positionIn(idIndex().tags, id); },
    };
    ZerezozuStoreReducerOutput output =
        m_reducer.reduce(m_internalUserData, action, source, positions);
    if (output.effects.empty()) {
        return std::move(output.refusals); // nothing to do: both copies stay as they are
    }
    if (const auto *removal = std::get_if<ZerezozuStoreAction::RemoveTag>(&action.value())) {
        // Remembered for sync: a decision from the cloud that still names the tag drops it.
        m_removedTagIDs.push_back(removal->id);
    }
    SharedUserData previous = std::exchange(m_internalUserData, std::move(output.userData));
    if (m_idIndex && m_idIndex->of == previous) {
        m_idIndex = carriedForward(std::move(m_idIndex), m_internalUserData);
    } else {
        releaseInBackground(std::shared_ptr<const IDIndex>(std::move(m_idIndex)));
    }
    m_effectExecutor->execute(output.effects, m_internalUserData, *this);
    // The data replaced goes on the pool.
    releaseInBackground(std::move(previous));
    return std::move(output.refusals);
}

void ZerezozuStore::releaseInBackground(std::shared_ptr<const void> value) {
    if (!value) {
        return;
    }
    QThreadPool::globalInstance()->start([value = std::move(value)]() mutable { value.reset(); });
}

void ZerezozuStore::save(const Zerezozu &zerezozu, bool fromSync) {
    try {
        dispatch(ZerezozuStoreAction::saveZerezozu(zerezozu),
                 fromSync ? ZerezozuStoreActionSource::sync : ZerezozuStoreActionSource::user);
    } catch (const ZerezozuCore::LexoRankError &error) {
        Log::error("Failed to save decision", &error);
        return;
    }
    if (!fromSync) {
        if (const std::optional<Zerezozu> saved = m_internalUserData->zerezozu(zerezozu.id())) {
            Log::info("Syncing decision " + saved->description() + " to cloud");
        }
    }
}

void ZerezozuStore::save(const Zerezozu &zerezozu) {
    save(zerezozu, false);
}

void ZerezozuStore::saveTag(const Tag &tag, bool fromSync) {
    try {
        dispatch(ZerezozuStoreAction::saveTag(tag),
                 fromSync ? ZerezozuStoreActionSource::sync : ZerezozuStoreActionSource::user);
    } catch (const ZerezozuCore::LexoRankError &error) {
        Log::error("Failed to save tag", &error);
        return;
    }
    Log::info("Saved tag: " + tag.id());
}

void ZerezozuStore::makeKeyTag(std::optional<std::string> id) {
    dispatch(ZerezozuStoreAction::makeKeyTag(std::move(id)), ZerezozuStoreActionSource::user);
}

void ZerezozuStore::publish(const SharedUserData &userData) {
    emit userDataAboutToChange();
    m_userData = userData ? userData : std::make_shared<const UserData>();
    emit userDataChanged();
}

void ZerezozuStore::persist(const SharedUserData &userData) {
    if (!userData) {
        return;
    }
    const std::uint64_t number = m_writeOrder->storeWriteAsked();
    m_writer->submit([persistence = m_persistence, userData, scheduler = &scheduler(),
                      widgetReloader = m_environment.widgetReloader,
                      readOnDisk = std::exchange(m_readOnDisk, std::nullopt), order = m_writeOrder,
                      number] {
        order->runBeforeStoreWrite();
        const ZerezozuStorePersistence::Outcome outcome =
            readOnDisk ? persistence->writeUnlessUnchanged(*userData, *readOnDisk)
                       : persistence->write(*userData);
        order->storeWriteEnded(number, outcome.saved);
        order->runSatisfied();
        // The outcome is reported on the main thread, as everything else of the store.
        scheduler->schedule(std::chrono::nanoseconds::zero(), [outcome, widgetReloader] {
            if (outcome.saved) {
                if (widgetReloader) {
                    widgetReloader->reloadAllTimelines();
                }
                return;
            }
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception &error) {
                Log::error("userdata_save_failed", &error);
            } catch (...) {
                Log::error("userdata_save_failed");
            }
        });
    });
}

void ZerezozuStore::writeAfterStoreWrites(std::string key, std::function<void()> write) {
    m_writeOrder->addAfterStoreWrites(std::move(key), std::move(write));
    // Its own lane, so that it neither replaces nor is replaced by a store write; a store
    // write that ends first runs it already.
    constexpr ZerezozuStoreWriter::Lane afterStoreWritesLane = 1;
    m_writer->submit([order = m_writeOrder] { order->runSatisfied(); }, afterStoreWritesLane);
}

void ZerezozuStore::setBeforeStoreWrite(std::function<void()> write) {
    m_writeOrder->setBeforeStoreWrite(std::move(write));
}

QCoro::Task<void> ZerezozuStore::savedToDisk() {
    const std::uint64_t number = m_writeOrder->lastStoreWriteAsked();
    if (number == 0) {
        co_return; // nothing changed since the load
    }
    auto waiting = [order = m_writeOrder, number] { return order->waitUntilEnded(number); };
    if (!co_await runInBackground(std::move(waiting))) {
        throw ZerezozuStoreError("The user data could not be saved");
    }
}

void ZerezozuStore::waitForPendingWrites() {
    m_writer->waitForPendingWrites();
}

ZerezozuCore::Scheduler &ZerezozuStore::scheduler() const {
    return m_environment.scheduler ? *m_environment.scheduler : ZerezozuCore::mainScheduler();
}
