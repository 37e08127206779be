/*
 * Queues the saving of a number or coin result as one scheduler task. Each public function packs
 * the making of its record into a callable, and the shared template runs that callable, the insert
 * and the save inside a single try block. Callers get no result back, so a failure shows only in
 * the log.
 */
#include "Zerezozu/Domain/Managers/ResultHistoryWriter.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/CoinHistory.h"
#include "Zerezozu/Domain/Models/NumberHistory.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <chrono>
#include <exception>
#include <utility>

namespace ResultHistoryWriter {

namespace {

// The writer's task: builds the record when it runs, inserts and saves, logs a failure.
template<class MakeRecord>
void schedule(StorageManager &storage, ZerezozuCore::Scheduler &scheduler, std::string prefix,
              std::string_view file, MakeRecord makeRecord) {
    // Checked when the save is requested, so on an older system no task is queued and the coin
    // design is never asked for.
    if (!Platform::PlatformInfo::isAtLeast(17)) {
        return;
    }
    // `file` is copied into an owned string because a string_view's text could be gone by the time
    // the task runs; `storage` is held only by reference.
    scheduler.schedule(std::chrono::nanoseconds::zero(),
                       [&storage, prefix = std::move(prefix), file = std::string(file),
                        makeRecord = std::move(makeRecord)] {
                           // makeRecord() is called inside the try, so an exception thrown while
                           // reading the coin type is logged like a failed save.
                           try {
                               storage.insertAndSave(makeRecord());
                           } catch (const std::exception &error) {
                               // The error's text is part of the message, not handed to the log.
                               Log::error(prefix + Log::describe(&error), nullptr, file);
                           }
                       });
}

} // namespace

void saveNumberHistory(std::string result, StorageManager &storage,
                       ZerezozuCore::Scheduler &scheduler, std::string_view file) {
    schedule(storage, scheduler, "Failed to save number history: ", file,
             [result = std::move(result)] { return NumberHistory(result); });
}

void saveCoinHistory(std::function<CoinType()> currentCoinType, CoinSide side,
                     StorageManager &storage, ZerezozuCore::Scheduler &scheduler,
                     std::string_view file) {
    schedule(storage, scheduler, "Failed to save coin history: ", file,
             [currentCoinType = std::move(currentCoinType), side] {
                 // Calling an empty std::function throws std::bad_function_call, so without a
                 // callback the record takes panda.
                 return CoinHistory(currentCoinType ? currentCoinType() : CoinType::panda, side);
             });
}

} // namespace ResultHistoryWriter
