#pragma once

#include "Zerezozu/Domain/Store/CloudChangesMerge.h"
#include "Zerezozu/Domain/Store/ImportAction.h"
#include "Zerezozu/Domain/Store/LocalStore.h"
#include "Zerezozu/Domain/Store/ZerezozuSaving.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreActionSource.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreEffectExecuting.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreEnvironment.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePersistence.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreReducer.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreWriteOrder.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreWriter.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QObject>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The user's decisions and tags for the whole process. Screens read `userData` and never change
// it: every change is one action passed to dispatch(), which runs it through the reducer,
// installs the result as the working copy and has the executor publish it, push it to the
// watch, persist it and queue it for sync.
//
// Persistence is one file, Documents/"WheelwiseSession.plist" (JSON, whatever the name says),
// rewritten in full after every change on the store's one writer thread, with the same bytes
// copied to the app group under "session" for the extension. A file that exists but could not
// be read in full is never overwritten: it is set aside under a new name before the first
// write replaces it.
//
// Main thread only, including its destruction, which waits for the last write.
class ImportPresenting;

class ZerezozuStore final : public QObject,
                            public ZerezozuStoreEffectTarget,
                            public ZerezozuSaving,
                            public LocalStore {
    Q_OBJECT
    Q_PROPERTY(ZerezozuCore::UserData userData READ userData NOTIFY userDataChanged)

public:
    static constexpr std::string_view defaultStoreFileName = "WheelwiseSession.plist";

    using Environment = ZerezozuStoreEnvironment;

    // Both copies of the user data start empty; nothing is read from disk here.
    ZerezozuStore(std::string storeFileName, ZerezozuStoreReducer reducer,
                  std::unique_ptr<ZerezozuStoreEffectExecuting> effectExecutor,
                  Environment environment = {}, QObject *parent = nullptr);
    ~ZerezozuStore() override;

    const std::string &storeFileName() const { return m_storeFileName; }
    std::filesystem::path storeFilePath() const;

    // What screens observe.
    const ZerezozuCore::UserData &userData() const { return *m_userData; }
    const SharedUserData &sharedUserData() const { return m_userData; }
    // Hands `observer` the current user data now and each new one after it is published,
    // until `context` goes.
    QMetaObject::Connection
    observeUserData(QObject *context, std::function<void(const ZerezozuCore::UserData &)> observer);

    // Reads the store file once at start-up; the decoded data is published and written back in
    // the current form. Failures are logged, and leave the store as it was. The load does not
    // touch the file: one that is there but does not read is set aside before the first write;
    // one larger than ZerezozuStoreFile::maximumSize is never set aside or written over. Stale
    // temporary files of earlier writes are removed first.
    void load();

    // A store file that load() found but could not read, and where it is kept.
    struct UnreadableFile {
        std::filesystem::path path;
        // The name it is set aside under before the first write; none when it stays where it
        // is for good (too large to read).
        std::optional<std::filesystem::path> setAsideAs;
    };
    // None when the load found nothing wrong.
    const std::optional<UnreadableFile> &unreadableFile() const { return m_unreadableFile; }
    // Ranks every decision and tag anew when any of them has no rank.
    void initializeRanksIfNeeded();

    // The only way to change the user data. Throws the reducer's LexoRankError, and then
    // nothing changed; the caller decides whether to log it.
    void dispatch(const ZerezozuStoreAction &action,
                  ZerezozuStoreActionSource source = ZerezozuStoreActionSource::user);

    // Saves one decision, from the cloud (`fromSync`) or as the user's own change.
    void save(const ZerezozuCore::Zerezozu &zerezozu, bool fromSync);
    // As the user's own change.
    void save(const ZerezozuCore::Zerezozu &zerezozu) override;
    void saveTag(const ZerezozuCore::Tag &tag, bool fromSync);
    // The decision list's tag filter; none clears it.
    void makeKeyTag(std::optional<std::string> id);

    // ---- LocalStore: the sync manager's way in (ZerezozuStore+LocalStore.cpp) ----
    std::vector<Platform::Cloud::RecordID> allRecordIDs() const override;
    std::vector<Platform::Cloud::RecordID> recordIDsInStoredOrder() const override;
    // From this many decisions and tags on, the ids are made off the main thread.
    static constexpr std::size_t recordIDsLaterFrom = 2'000;
    void recordIDsInStoredOrderLater(
        std::function<void(std::vector<Platform::Cloud::RecordID>)> then) override;
    std::size_t recordCount() const override;
    std::chrono::steady_clock::duration lastWriteTime() const override;
    std::optional<Platform::Cloud::Record>
    record(const Platform::Cloud::RecordID &recordID) const override;
    CloudChangesMerge merge(const CloudChanges &changes) const override;
    void install(CloudChangesMerge merged) override;
    void clearAllRecordData() override;
    void clearUserData() override;
    std::vector<std::string> takeRemovedTagIDs() override;
    LoadOutcome loadOutcome() const override;
    void writeAfterStoreWrites(std::string key, std::function<void()> write) override;
    void setBeforeStoreWrite(std::function<void()> write) override;

    // Starts the background write of the user data and returns; for the executor.
    void persist(const SharedUserData &userData) override;

    // Blocks until every write started so far is on disk. The program calls it before it exits.
    void waitForPendingWrites() override;
    // Waits, off the main thread, until the store file holds the user data of now. Throws
    // StoreWriteError when that write failed (the data is then in memory only).
    QCoro::Task<void> savedToDisk();

    // ---- Importing a user data archive ----

    // Reads the archive at `path` and merges it, asking once about clashing decisions. Throws
    // what reading the archive throws, ImportError when the user cancelled, or the reducer's
    // error when the store refused the merged data; in each case nothing changed.
    QCoro::Task<void> importUserData(std::filesystem::path path);
    // Merges `imported` (an archive already read), asking first when decisions clash.
    QCoro::Task<void> performImportUserData(std::shared_ptr<const ZerezozuCore::UserData> imported);
    // The imported decisions whose id some decision in the store has.
    long long duplicateZerezozuCount(const ZerezozuCore::UserData &imported) const;
    // Asks about the clashes, or merges at once when there are none, then calls `completion`
    // once the merge is in the store: with none, else with ImportError or the merge's failure.
    void presentImportActionPrompt(std::shared_ptr<const ZerezozuCore::UserData> imported,
                                   std::function<void(std::exception_ptr)> completion);
    // Merges with the given choice into the store's data of the moment and dispatches it; the
    // lists are merged off the main thread. Throws the reducer's error (logged "Failed to
    // merge imported user data"); nothing changed then.
    QCoro::Task<void> mergeImportedUserData(std::shared_ptr<const ZerezozuCore::UserData> imported,
                                            ImportAction action);

    // The merge's result: the new user data and the records to save, tags first.
    struct MergedImport {
        ZerezozuCore::UserData userData;
        ZerezozuStoreRecordIDs savedRecordIDs;
    };
    // Merges `imported` into `current` with `action`, `now` being the time of the merge. Each
    // imported decision is looked up by id once (linear in both lists). Any thread.
    static MergedImport mergeImport(const ZerezozuCore::UserData &current,
                                    const ZerezozuCore::UserData &imported, ImportAction action,
                                    const ZerezozuCore::Date &now);
    // What asks the user; without one an import with clashes ends as cancelled.
    void setImportPresenter(std::shared_ptr<ImportPresenting> presenter);

signals:
    // Before and after each change of `userData`.
    void userDataAboutToChange();
    void userDataChanged();
    // The import's question about clashing decisions is shown (true) or has been answered.
    void importActionPromptShownChanged(bool shown);

private:
    // Where each decision and tag of one state of the user data stands, by id (the first one
    // with the id); made when first needed for that state.
    struct IDIndex {
        SharedUserData of;
        std::unordered_map<std::string_view, std::size_t> decisions;
        std::unordered_map<std::string_view, std::size_t> tags;
    };
    const IDIndex &idIndex() const;
    // The index made over to `next`, when `next` keeps every decision of the indexed state at
    // its place (changed or not) and only adds after them, as a batch from the cloud does; none
    // otherwise (the next lookup indexes anew). Costs a glance per decision, not a hash.
    static std::unique_ptr<IDIndex> carriedForward(std::unique_ptr<IDIndex> index,
                                                   const SharedUserData &next);
    const ZerezozuCore::Zerezozu *indexedZerezozu(std::string_view id) const;
    const ZerezozuCore::Tag *indexedTag(std::string_view id) const;
    // Reduces and installs, then runs the effects; gives back the items a batch left out.
    std::vector<ZerezozuStoreReducerOutput::Refusal> reduceAndRun(const ZerezozuStoreAction &action,
                                                                  ZerezozuStoreActionSource source);
    // Gives each decision that repeats an earlier one's id a new id; logs what it did.
    void renameRepeatedIDs(ZerezozuCore::UserData &userData);

    void publish(const SharedUserData &userData) override;
    // Drops this hold of `value` on the pool: when it is the last one, a large list is freed
    // there rather than on the main thread.
    static void releaseInBackground(std::shared_ptr<const void> value);
    ZerezozuCore::Scheduler &scheduler() const;
    void protectUnreadableFile(std::string reason);
    static void logMergeAction(ImportAction action);
    QCoro::Task<void> dispatchMergedImport(MergedImport merged);

    std::string m_storeFileName;
    ZerezozuStoreReducer m_reducer;
    std::unique_ptr<ZerezozuStoreEffectExecuting> m_effectExecutor;
    Environment m_environment;
    SharedUserData m_userData;
    SharedUserData m_internalUserData;
    std::shared_ptr<ZerezozuStorePersistence> m_persistence;
    std::optional<UnreadableFile> m_unreadableFile;
    LoadOutcome m_loadOutcome;
    std::vector<std::string> m_removedTagIDs;
    mutable std::unique_ptr<IDIndex> m_idIndex;
    std::shared_ptr<ImportPresenting> m_importPresenter;
    // What the load read, until the first write: that write leaves the file alone when it
    // would write the same bytes.
    std::optional<ZerezozuStoreFile::Fingerprint> m_readOnDisk;
    const std::shared_ptr<ZerezozuStoreWriteOrder> m_writeOrder =
        std::make_shared<ZerezozuStoreWriteOrder>();
    // Last, so that it finishes its writes before anything they use goes.
    std::unique_ptr<ZerezozuStoreWriter> m_writer;
};
