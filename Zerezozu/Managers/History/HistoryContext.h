#pragma once

// moc cannot read the standard library's concepts, which these headers bring in.
#ifndef Q_MOC_RUN
#include "Zerezozu/Models/CoinHistory.h"
#include "Zerezozu/Models/NumberHistory.h"
#include "Zerezozu/Models/WheelHistory.h"
#include "Zerezozu/Models/ZerezozuHistory.h"
#endif

#include <QObject>
#include <functional>
#include <vector>

class SqliteDatabase;

// The history container's main context: records are inserted and deleted here and become
// durable when the context is saved. Until then they are pending, yet already part of what the
// context fetches, so a list observing the context shows them at once; a failed save keeps
// them pending and the next save writes them. Main thread only.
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
#endif

signals:
    // What the context holds changed: a record was inserted or deleted, or a failed save gave
    // up its pending changes.
    void changed();

private:
    void beginChanges();

    SqliteDatabase &m_database;
};

#ifndef Q_MOC_RUN
extern template void HistoryContext::insert(const WheelHistory &);
extern template void HistoryContext::insert(const NumberHistory &);
extern template void HistoryContext::insert(const CoinHistory &);
extern template void HistoryContext::remove(const WheelHistory &);
extern template void HistoryContext::remove(const NumberHistory &);
extern template void HistoryContext::remove(const CoinHistory &);
extern template std::vector<WheelHistory>
HistoryContext::fetch(const std::function<bool(const WheelHistory &)> &) const;
extern template std::vector<NumberHistory>
HistoryContext::fetch(const std::function<bool(const NumberHistory &)> &) const;
extern template std::vector<CoinHistory>
HistoryContext::fetch(const std::function<bool(const CoinHistory &)> &) const;
#endif
