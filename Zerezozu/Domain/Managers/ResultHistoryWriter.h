#pragma once

#include "Zerezozu/Domain/Models/CoinSide.h"
#include "Zerezozu/Domain/Models/CoinType.h"
#include "ZerezozuCore/Scheduler.h"

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

class StorageManager;

// How the number and coin tools keep their results: each write runs as a task of its own on
// `scheduler` (the main scheduler in the app), builds the record there, inserts it into the
// history context and saves. A write that fails (storage not set up, a failed insert or save)
// logs one error line naming `file`, "Failed to save number history: " / "Failed to save coin
// history: " and the error's text, and changes nothing else; nothing is retried. On a system
// without result history (before 17) nothing is written. `storage` must outlive the task.
namespace ResultHistoryWriter {

// `result`: the drawn numbers as shown, joined by ", " (NumberHistory::resultText).
void saveNumberHistory(std::string result, StorageManager &storage,
                       ZerezozuCore::Scheduler &scheduler,
                       std::string_view file = std::source_location::current().file_name());

// The design is read when the task runs, so the record carries the design stored then.
void saveCoinHistory(std::function<CoinType()> currentCoinType, CoinSide side,
                     StorageManager &storage, ZerezozuCore::Scheduler &scheduler,
                     std::string_view file = std::source_location::current().file_name());

} // namespace ResultHistoryWriter
