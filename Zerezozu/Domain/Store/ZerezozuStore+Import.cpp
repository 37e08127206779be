// Importing a user data archive into the store: reading it, asking about clashing decisions
// and merging.

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Domain/Store/ImportPresenting.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePersistence.h"
#include "Zerezozu/Domain/Utilities/Background.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <coroutine>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

// Where the first record with each id is in `records`.
template<typename Record>
std::unordered_map<std::string, std::size_t> firstPositions(const std::vector<Record> &records,
                                                            std::size_t expectedMore) {
    std::unordered_map<std::string, std::size_t> positions;
    positions.reserve(records.size() + expectedMore);
    for (std::size_t index = 0; index < records.size(); ++index) {
        positions.emplace(records[index].id(), index);
    }
    return positions;
}

} // namespace

namespace {

// The answer to the import's question, which may come at once (nothing clashes) or much later.
struct ImportAnswer {
    std::optional<std::exception_ptr> failure;
    std::coroutine_handle<> waiting;
};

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
static ImportAnswerAwaiter askAndMerge(ZerezozuStore &store,
                                       std::shared_ptr<const UserData> imported) {
    const auto answer = std::make_shared<ImportAnswer>();
    store.presentImportActionPrompt(std::move(imported), [answer](std::exception_ptr failure) {
        if (answer->failure) {
            return;
        }
        answer->failure = failure;
        if (const std::coroutine_handle<> waiting = std::exchange(answer->waiting, {})) {
            waiting.resume();
        }
    });
    return ImportAnswerAwaiter{answer};
}

QCoro::Task<void> ZerezozuStore::performImportUserData(std::shared_ptr<const UserData> imported) {
    co_await askAndMerge(*this, std::move(imported));
}

QCoro::Task<void> ZerezozuStore::importUserData(std::filesystem::path path) {
    Log::info("Import from url: " +
                  QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(),
              zerezozuStoreLogFile);
    // Reading and decoding the archive can take a while for a large one: off the main thread,
    // and its lists are moved, never copied, into what is merged.
    auto work = [path] {
        return std::make_shared<const UserData>(
            ZerezozuDocumentContent::readArchive(path).takeUserData());
    };
    const QPointer<ZerezozuStore> self = this;
    std::shared_ptr<const UserData> imported = co_await runInBackground(std::move(work));
    if (!self) {
        // The store went while the archive was read: there is nothing to merge into.
        throw ImportError();
    }
    co_await askAndMerge(*this, std::move(imported));
}

long long ZerezozuStore::duplicateZerezozuCount(const UserData &imported) const {
    std::unordered_set<std::string_view> local;
    local.reserve(userData().zerezozuList().size());
    for (const Zerezozu &existing : userData().zerezozuList()) {
        local.insert(existing.id());
    }
    return std::count_if(
        imported.zerezozuList().begin(), imported.zerezozuList().end(),
        [&](const Zerezozu &decision) { return local.contains(std::string_view(decision.id())); });
}

void ZerezozuStore::presentImportActionPrompt(std::shared_ptr<const UserData> imported,
                                              std::function<void(std::exception_ptr)> completion) {
    const QPointer<ZerezozuStore> self = this;
    const auto merge = [self, imported, completion](ImportAction action) {
        if (!self) {
            completion(std::make_exception_ptr(ImportError()));
            return;
        }
        // The caller's completion runs once the merge has been dispatched, or has failed.
        [](QPointer<ZerezozuStore> store, std::shared_ptr<const UserData> data, ImportAction chosen,
           std::function<void(std::exception_ptr)> done) -> QCoro::Task<void> {
            std::exception_ptr failure;
            try {
                co_await store->mergeImportedUserData(std::move(data), chosen);
            } catch (...) {
                failure = std::current_exception();
            }
            done(failure);
        }(self, imported, action, completion);
    };
    const long long duplicates = duplicateZerezozuCount(*imported);
    if (duplicates == 0) {
        merge(ImportAction::skipDuplicate);
        return;
    }
    if (!m_importPresenter) {
        // Nothing can ask the user: the import must not wait for an answer that never comes.
        completion(std::make_exception_ptr(ImportError()));
        return;
    }
    emit importActionPromptShownChanged(true);
    m_importPresenter->presentImportActionPrompt(
        duplicates, [self, merge, completion](std::optional<ImportAction> action) {
            if (self) {
                emit self->importActionPromptShownChanged(false);
            }
            if (!action) {
                completion(std::make_exception_ptr(ImportError()));
                return;
            }
            merge(*action);
        });
}

ZerezozuStore::MergedImport ZerezozuStore::mergeImport(const UserData &current,
                                                       const UserData &imported,
                                                       ImportAction action,
                                                       const ZerezozuCore::Date &now) {
    const std::vector<Zerezozu> &importedDecisions = imported.zerezozuList();
    const std::vector<Tag> &importedTags = imported.tags();
    MergedImport merged;
    std::vector<Zerezozu> decisions;
    decisions.reserve(current.zerezozuList().size() + importedDecisions.size());
    decisions = current.zerezozuList();
    std::vector<Tag> tags;
    tags.reserve(current.tags().size() + importedTags.size());
    tags = current.tags();
    merged.savedRecordIDs.reserve(importedDecisions.size() + importedTags.size());
    // The tags first: another device then hears of a tag that is back before it hears of a
    // decision that names it, and keeps the tag in it.
    for (const Tag &tag : importedTags) {
        merged.savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(tag.id()));
    }

    // Each imported decision is matched against the list as it is at that step, so an earlier
    // imported decision can clash with a later one: what is appended joins the index.
    std::unordered_map<std::string, std::size_t> positions =
        firstPositions(decisions, importedDecisions.size());
    for (const Zerezozu &decision : importedDecisions) {
        const auto found = positions.find(decision.id());
        if (found == positions.end()) {
            positions.emplace(decision.id(), decisions.size());
            decisions.push_back(decision);
            merged.savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(decision.id()));
            continue;
        }
        switch (action) {
        case ImportAction::replaceExisting: {
            Zerezozu replacement = decision;
            replacement.setUpdatedAt(now);
            decisions[found->second] = std::move(replacement);
            merged.savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(decision.id()));
            break;
        }
        case ImportAction::skipDuplicate:
            break;
        case ImportAction::keepBoth: {
            Zerezozu copy = decision.copy();
            merged.savedRecordIDs.push_back(ZerezozuStoreReducer::recordID(copy.id()));
            positions.emplace(copy.id(), decisions.size());
            decisions.push_back(std::move(copy));
            break;
        }
        }
    }

    std::unordered_map<std::string, std::size_t> tagPositions =
        firstPositions(tags, importedTags.size());
    for (const Tag &tag : importedTags) {
        const auto found = tagPositions.find(tag.id());
        if (found == tagPositions.end()) {
            tagPositions.emplace(tag.id(), tags.size());
            tags.push_back(tag);
            // The tag may have been deleted in the cloud since the backup was made: its old
            // system fields would fail there and send it after the decisions that name it, so
            // it goes as a new record.
            tags.back().setRecordData(std::nullopt);
        } else {
            Tag replacement = tag;
            replacement.setUpdatedAt(now);
            tags[found->second] = std::move(replacement);
        }
    }

    // The lists are the merged ones; the selection and the spin offset stay as they were.
    merged.userData.setZerezozuList(std::move(decisions));
    merged.userData.setTags(std::move(tags));
    merged.userData.setSelectedZerezozuID(current.selectedZerezozuID());
    merged.userData.setSelectedTagID(current.selectedTagID());
    merged.userData.setSpinOffset(current.spinOffset());
    return merged;
}

void ZerezozuStore::logMergeAction(ImportAction action) {
    Platform::Analytics::logEvent("merge_user_data_action",
                                  {{"action", std::string(name(action))}});
    Log::info("merge_user_data_action: " + std::string(name(action)), zerezozuStoreLogFile);
}

QCoro::Task<void> ZerezozuStore::dispatchMergedImport(MergedImport merged) {
    const QPointer<ZerezozuStore> self = this;
    try {
        dispatch(ZerezozuStoreAction::replaceUserData(std::move(merged.userData),
                                                      std::move(merged.savedRecordIDs)),
                 ZerezozuStoreActionSource::dataImport);
        // Said to have succeeded only once the store file holds it: a process ended before then
        // would come back without it.
        co_await savedToDisk();
    } catch (const std::exception &failure) {
        // Reported to the caller as a failed import, never as one that went through.
        Log::error("Failed to merge imported user data", &failure, zerezozuStoreLogFile);
        throw;
    }
    if (self && m_importPresenter) {
        m_importPresenter->showImportSucceeded();
    }
}

QCoro::Task<void> ZerezozuStore::mergeImportedUserData(std::shared_ptr<const UserData> imported,
                                                       ImportAction action) {
    logMergeAction(action);
    const QPointer<ZerezozuStore> self = this;
    // The lists are merged on the pool from the store's data of this moment. A change that
    // reaches the store meanwhile (from the cloud, say) must survive: the merge is then made
    // again from the newer data, and after a few such rounds here, where nothing can come
    // between it and its dispatch.
    constexpr int backgroundAttempts = 3;
    for (int attempt = 0; attempt < backgroundAttempts; ++attempt) {
        SharedUserData current = m_internalUserData;
        const ZerezozuCore::Date now = ZerezozuCore::Date::now();
        // Handed back behind a pointer: the result of the pool's work is copied on its way back,
        // and a copy of the merged lists would cost the main thread what the pool saved it.
        auto work = [current, imported, action, now] {
            return std::make_shared<MergedImport>(mergeImport(*current, *imported, action, now));
        };
        const std::shared_ptr<MergedImport> merged = co_await runInBackground(std::move(work));
        if (!self) {
            throw ImportError();
        }
        if (m_internalUserData == current) {
            // What the store held before and what was imported are not needed any more.
            releaseInBackground(std::move(current));
            releaseInBackground(std::move(imported));
            co_await dispatchMergedImport(std::move(*merged));
            co_return;
        }
    }
    co_await dispatchMergedImport(
        mergeImport(*m_internalUserData, *imported, action, ZerezozuCore::Date::now()));
}

void ZerezozuStore::setImportPresenter(std::shared_ptr<ImportPresenting> presenter) {
    m_importPresenter = std::move(presenter);
}
