/*
 * Wraps an SQLite result code in an exception and judges from it whether the file itself is
 * unusable.
 */
#include "Zerezozu/Domain/Managers/History/HistoryStoreError.h"

#include <sqlite3.h>

HistoryStoreError::HistoryStoreError(const std::string &description, int sqliteCode)
    : std::runtime_error(description)
    , m_sqliteCode(sqliteCode) {}

bool HistoryStoreError::isUnreadableStore() const {
    // The low byte of an extended code is its primary code: 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = m_sqliteCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}
