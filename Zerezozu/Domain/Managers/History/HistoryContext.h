#pragma once

// moc cannot read the standard library's concepts, which these headers bring in.
#ifndef Q_MOC_RUN
#include "Zerezozu/Domain/Models/CoinHistory.h"
#include "Zerezozu/Domain/Models/NumberHistory.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Domain/Models/ZerezozuHistory.h"
#endif

#include "Zerezozu/Domain/Managers/History/HistoryCloudChange.h"

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

// The history container's main context: records are inserted and deleted here and become
// durable when the context is saved. Until then they are pending, yet already part of what the
// context fetches, so a list observing the context shows them at once; a failed save keeps
// them pending and the next save writes them. Main thread only.
//
// Every insert and delete also notes, in the same transaction, a change for the cloud (the
// outbox), whether or not the history is mirrored in this run: what was recorded while sync was
// off goes up at the first launch with sync on. The cloud mirror takes the changes from there
// and marks them sent once the cloud has them; records that arrive from the cloud are applied
// without being noted, so nothing goes back.
class HistoryContext : public QObject {
    Q_OBJECT

public:
    explicit HistoryContext(SqliteDatabase &database);
    ~HistoryContext() override;

#ifndef Q_MOC_RUN
    // Throw HistoryStoreError.
    template<ZerezozuHistory History>
    void insert(const History &record);
    // Deletes the stored record with the record's id; nothing when there is none.
    template<ZerezozuHistory History>
    void remove(const History &record);
    void save();

    bool hasChanges() const;

    // The records of one type that pass the filter (every record without one), newest first
    // (by createdAt; of two records created at the same instant the later inserted first).
    template<ZerezozuHistory History>
    std::vector<History> fetch(const std::function<bool(const History &)> &filter = {}) const;

    // The stored record of the type with the id; none when there is none.
    template<ZerezozuHistory History>
    std::optional<History> record(const std::string &id) const;

    // What another device stored and deleted.
    struct CloudChanges {
        std::vector<WheelHistory> wheelHistories{};
        std::vector<NumberHistory> numberHistories{};
        std::vector<CoinHistory> coinHistories{};
        std::vector<std::string> deletedIDs{};
    };
#endif

    // ---- The cloud mirror's side. Each of these saves the context (so pending changes of a
    // writer are written with it) and throws HistoryStoreError. ----

    // The changes the cloud has not confirmed, oldest first.
    std::vector<HistoryCloudChange> unsentCloudChanges() const;
    // Counts every stored record as not yet in the cloud (a first upload, or one to another
    // account). A record's unsent deletion stays as it is.
    void markAllUnsent();
    // The cloud has these: they leave the outbox. A change that took a sent one's place since
    // (a deletion after the save was sent) stays.
    void markSent(const std::vector<HistoryCloudChange> &changes);
#ifndef Q_MOC_RUN
    // Inserts the records not stored here yet (records never change, so one that is here stays
    // as it is; one deleted here whose deletion is unsent is not brought back) and deletes the
    // deleted ids with whatever of them is unsent. Nothing of it goes back to the cloud. One
    // `changed` when anything changed.
    void applyCloudChanges(const CloudChanges &changes);
#endif
    // The cloud's copy of the history is gone (its zone deleted on another device, or the
    // user's data purged from the account): every record and unsent change goes here too.
    void removeAllFromCloud();

signals:
    // What the context holds changed: a record was inserted or deleted, or a failed save gave
    // up its pending changes.
    void changed();
    // A save made these inserts and deletions durable, in this order; the cloud is to hear of
    // them.
    void cloudChangesSaved(const std::vector<HistoryCloudChange> &changes);

private:
    void beginChanges();
    void recordUnsent(HistoryCloudChange change);
#ifndef Q_MOC_RUN
    // False when the record was here already or is deleted here.
    template<ZerezozuHistory History>
    bool insertFromCloud(const History &record);
#endif

    SqliteDatabase &m_database;
    // The changes of the open transaction, announced when it is saved.
    std::vector<HistoryCloudChange> m_unsavedCloudChanges;
};

#ifndef Q_MOC_RUN
extern template void HistoryContext::insert(const WheelHistory &);
extern template void HistoryContext::insert(const NumberHistory &);
extern template void HistoryContext::insert(const CoinHistory &);
extern template void HistoryContext::remove(const WheelHistory &);
extern template void HistoryContext::remove(const NumberHistory &);
extern template void HistoryContext::remove(const CoinHistory &);
extern template std::optional<WheelHistory> HistoryContext::record(const std::string &) const;
extern template std::optional<NumberHistory> HistoryContext::record(const std::string &) const;
extern template std::optional<CoinHistory> HistoryContext::record(const std::string &) const;
extern template std::vector<WheelHistory>
HistoryContext::fetch(const std::function<bool(const WheelHistory &)> &) const;
extern template std::vector<NumberHistory>
HistoryContext::fetch(const std::function<bool(const NumberHistory &)> &) const;
extern template std::vector<CoinHistory>
HistoryContext::fetch(const std::function<bool(const CoinHistory &)> &) const;
#endif
