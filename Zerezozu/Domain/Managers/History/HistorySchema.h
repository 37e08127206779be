#pragma once

#include <array>
#include <string_view>

class SqliteDatabase;

// The history store's schema: one table per record type, in this order, and the version the
// store is stamped with, beside the outbox of changes the cloud has not confirmed (which any
// store of this version gets when it opens). There is no migration: a store of another version
// does not open.
namespace HistorySchema {

inline constexpr std::string_view version = "1.0.0";
inline constexpr std::array<std::string_view, 3> models = {"WheelHistory", "NumberHistory",
                                                           "CoinHistory"};

// Creates the schema in an empty store, or checks that a store holds this one. Throws
// HistoryStoreError: SQLite's own error for a file that is no database, an error of our own for
// a database that is not a history store or has another version.
void prepare(SqliteDatabase &database);

} // namespace HistorySchema
