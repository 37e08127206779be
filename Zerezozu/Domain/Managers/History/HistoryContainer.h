#pragma once

#include "Zerezozu/Domain/Managers/History/HistoryConfiguration.h"
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"

#include <memory>

class SqliteDatabase;

// The container of the result history: one SQLite store of the schema's version (mode 0600,
// in a private folder) and its main context. A store file that is no database, or a damaged
// one, is set aside as "<file>.corrupt-<timestamp>" (never deleted) and a new store is made in
// its place; a database of another kind or version is left alone and does not open.
class HistoryContainer {
public:
    // Opens the configured store, creating it (and its folder) when missing. Throws
    // HistoryStoreError.
    explicit HistoryContainer(HistoryConfiguration configuration);
    ~HistoryContainer();
    HistoryContainer(const HistoryContainer &) = delete;
    HistoryContainer &operator=(const HistoryContainer &) = delete;

    const HistoryConfiguration &configuration() const { return m_configuration; }
    HistoryContext &mainContext() const { return *m_mainContext; }

private:
    HistoryConfiguration m_configuration;
    std::unique_ptr<SqliteDatabase> m_database;
    std::unique_ptr<HistoryContext> m_mainContext;
};
