// Importing a user data archive into the store: reading it, asking about clashing decisions
// and merging.

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Store/ImportPresenting.h"
#include "Zerezozu/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Store/ZerezozuStore.h"
#include "Zerezozu/Store/ZerezozuStorePersistence.h"
#include "Zerezozu/Utilities/Background.h"
#include "Zerezozu/Utilities/Log.h"

#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

// Linear search giving an iterator to the first match, or end() when there is none. A push_back on
// the vector can invalidate the result, so use it before adding anything.
template<typename Record>
auto findByID(std::vector<Record> &records, const std::string &id) {
    return std::find_if(records.begin(), records.end(),
                        [&](const Record &record) { return record.id() == id; });
}

} // namespace

namespace {

// The answer to the import's question, which may come at once (nothing clashes) or much later.
struct ImportAnswer {
    // Two levels: an empty optional means no answer yet, while a set one holds either a null
    // pointer for success or the exception that stopped the import.
    std::optional<std::exception_ptr> failure;
    // The suspended import, or empty when nobody waits yet because the answer came before the
    // await.
    std::coroutine_handle<> waiting;
};

// Bridges the callback to co_await. With an answer already present await_ready skips the
// suspension; otherwise the handle is stored for the callback to resume. In both cases
// await_resume runs with the answer set, so it may read the optional unchecked.
struct ImportAnswerAwaiter {
    std::shared_ptr<ImportAnswer> answer;
    bool await_ready() const noexcept { return answer->failure.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { answer->waiting = handle; }
    void await_resume() const {
        if (*answer->failure) {
            std::rethrow_exception(*answer->failure);
        }
    }
};

} // namespace

// Asks and merges; awaiting the result rethrows a failure. Not a coroutine of its own, so that
// an import awaits the answer directly.
static ImportAnswerAwaiter askAndMerge(ZerezozuStore &store, const UserData &imported) {
    // Shared by the callback and the awaiter, since either of them can be the last to need it.
    const auto answer = std::make_shared<ImportAnswer>();
    store.presentImportActionPrompt(imported, [answer](std::exception_ptr failure) {
        // Only the first answer counts. A second one must not overwrite the result or resume the
        // coroutine again.
        if (answer->failure) {
            return;
        }
        // Set before the resume, because await_resume reads it at once. The handle is emptied
        // first too, so it cannot be used twice. When the callback runs inside
        // presentImportActionPrompt the handle is still empty, and await_ready finds the answer
        // later.
        answer->failure = failure;
        if (const std::coroutine_handle<> waiting = std::exchange(answer->waiting, {})) {
            waiting.resume();
        }
    });
    return ImportAnswerAwaiter{answer};
}

QCoro::Task<void> ZerezozuStore::performImportUserData(UserData imported) {
    co_await askAndMerge(*this, imported);
}

QCoro::Task<void> ZerezozuStore::importUserData(std::filesystem::path path) {
    Log::info("Import from url: " +
                  QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(),
              zerezozuStoreLogFile);
    // Reading and decoding the archive can take a while for a large one: off the main thread.
    auto work = [path] { return ZerezozuDocumentContent::readArchive(path); };
    // The store can be destroyed while this coroutine is suspended. The guarded pointer then turns
    // null, which a plain this would not show.
    const QPointer<ZerezozuStore> self = this;
    const ZerezozuDocumentContent content = co_await runInBackground(std::move(work));
    if (!self) {
        // The store went while the archive was read: there is nothing to merge into.
        throw ImportError();
    }
    co_await askAndMerge(*this, content.userData());
}

// Counts imported decisions whose id exists locally, not distinct ids: local a, b and imported a,
// a, c give 2. Ids repeated only within the archive are not counted.
long long ZerezozuStore::duplicateZerezozuCount(const UserData &imported) const {
    const std::vector<Zerezozu> &local = userData().zerezozuList();
    return std::count_if(imported.zerezozuList().begin(), imported.zerezozuList().end(),
                         [&](const Zerezozu &decision) {
                             return std::any_of(local.begin(), local.end(),
                                                [&](const Zerezozu &existing) {
                                                    return existing.id() == decision.id();
                                                });
                         });
}

void ZerezozuStore::presentImportActionPrompt(const UserData &imported,
                                              std::function<void(std::exception_ptr)> completion) {
    // Holds its own copy of the imported data, as the presenter may answer long after the caller's
    // reference has ended. The success call to completion stands outside the try, so an exception
    // from whatever it resumes is not reported as a failed merge.
    const auto merge = [this, imported, completion](ImportAction action) {
        try {
            mergeImportedUserData(imported, action);
        } catch (...) {
            completion(std::current_exception());
            return;
        }
        completion(nullptr);
    };
    const long long duplicates = duplicateZerezozuCount(imported);
    if (duplicates == 0) {
        // No local clash, so nothing to ask. The action still decides about an id that the archive
        // itself repeats: the first decision is kept and later ones are skipped.
        merge(ImportAction::skipDuplicate);
        return;
    }
    if (!m_importPresenter) {
        // Nothing can ask the user: the import must not wait for an answer that never comes.
        completion(std::make_exception_ptr(ImportError()));
        return;
    }
    m_importPresenter->presentImportActionPrompt(
        duplicates, [merge, completion](std::optional<ImportAction> action) {
            // No action chosen: the import ends with an ImportError and nothing is merged.
            if (!action) {
                completion(std::make_exception_ptr(ImportError()));
                return;
            }
            merge(*action);
        });
}

// Works on copies of both lists and hands them over in one dispatch, so the store's data is
// untouched until then. savedRecordIDs collects the id of each record added or replaced. With a
// local and a, b imported, replaceExisting lists a and b, skipDuplicate lists only b, and keepBoth
// lists the id of the copy of a, then b.
void ZerezozuStore::mergeImportedUserData(const UserData &imported, ImportAction action) {
    Platform::Analytics::logEvent("merge_user_data_action",
                                  {{"action", std::string(name(action))}});
    Log::info("merge_user_data_action: " + std::string(name(action)), zerezozuStoreLogFile);

    const ZerezozuCore::Date now = ZerezozuCore::Date::now();
    std::vector<Zerezozu> decisions = userData().zerezozuList();
    std::vector<Tag> tags = userData().tags();
    ZerezozuStoreRecordIDs savedRecordIDs;

    for (const Zerezozu &decision : imported.zerezozuList()) {
        // Against the list as it is now, so an earlier imported decision can clash too.
        const auto found = findByID(decisions, decision.id());
        if (found == decisions.end()) {
            decisions.push_back(decision);
            savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(decision.id()));
            continue;
        }
        switch (action) {
        case ImportAction::replaceExisting: {
            // Overwrites in place, so the decision keeps its position in the list, and carries the
            // time of the import rather than the archived one.
            Zerezozu replacement = decision;
            replacement.setUpdatedAt(now);
            *found = std::move(replacement);
            savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(decision.id()));
            break;
        }
        case ImportAction::skipDuplicate:
            break;
        case ImportAction::keepBoth: {
            Zerezozu copy = decision.copy();
            // The id is that of the copy, not of the imported decision, and is read before the
            // move below gives the copy away.
            savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(copy.id()));
            decisions.push_back(std::move(copy));
            break;
        }
        }
    }

    // Tags ignore the chosen action: one with a known id is replaced even under skipDuplicate,
    // others are appended.
    for (const Tag &tag : imported.tags()) {
        const auto found = findByID(tags, tag.id());
        if (found == tags.end()) {
            tags.push_back(tag);
        } else {
            Tag replacement = tag;
            replacement.setUpdatedAt(now);
            *found = std::move(replacement);
        }
    }
    // Each imported tag was added or replaced above, so all their ids are listed, after those of
    // the decisions.
    for (const Tag &tag : imported.tags()) {
        savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(tag.id()));
    }

    // Starts from the store's current data, so everything but the two lists stays as it is.
    UserData merged = userData();
    merged.setZerezozuList(std::move(decisions));
    merged.setTags(std::move(tags));
    try {
        dispatch(ZerezozuStoreAction::replaceUserData(std::move(merged), std::move(savedRecordIDs)),
                 ZerezozuStoreActionSource::dataImport);
    } catch (const std::exception &failure) {
        // Reported to the caller as a failed import, never as one that went through.
        Log::error("Failed to merge imported user data", &failure, zerezozuStoreLogFile);
        throw;
    }
    // Reached only when the dispatch did not throw. An import without clashes can get here with no
    // presenter set.
    if (m_importPresenter) {
        m_importPresenter->showImportSucceeded();
    }
}

void ZerezozuStore::setImportPresenter(std::shared_ptr<ImportPresenting> presenter) {
    m_importPresenter = std::move(presenter);
}
