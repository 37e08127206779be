#pragma once

#include <stdexcept>
#include <string>

// A failure of the history store: opening or creating it, or a statement on it. Carries the
// SQLite result code when SQLite reported the failure (0 otherwise).
class HistoryStoreError : public std::runtime_error {
public:
    explicit HistoryStoreError(const std::string &description, int sqliteCode = 0);

    int sqliteCode() const { return m_sqliteCode; }
    // The file is no SQLite database, or a damaged one.
    bool isUnreadableStore() const;

private:
    int m_sqliteCode;
};
