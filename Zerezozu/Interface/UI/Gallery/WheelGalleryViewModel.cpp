/*
 * Serves a tabbed, paged list from per-tab caches and refreshes it through the functions in
 * m_environment. A load writes its result into the cache of the tab it began for, and the rows are
 * always read back from the cache of the selected tab. m_isLoading admits one load at a time
 * across the tabs, and overlay() is derived from it, the error message and the row count.
 * Coroutines that touch the object after a suspension hold a QPointer to it and check that first.
 */
#include "Zerezozu/Interface/UI/Gallery/WheelGalleryViewModel.h"

#include "Platform/UrlOpener/WebAddress.h"
#include "Zerezozu/Domain/Services/NetworkError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Common/AsyncActionController.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"
#include "ZerezozuCore/Locale.h"

#include <exception>

namespace {

// The exception's type can be learnt only by rethrowing it. The pointer must not be null;
// runLoad() asks only when no page arrived, and then the catch has filled it.
bool isCancellation(const std::exception_ptr &failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkError &error) {
        return error.kind() == NetworkError::Kind::cancelled;
    } catch (...) {
        return false;
    }
}

// A free coroutine keeps its parameters in its own frame, so the model pointer and the id stay
// valid even if the closure that called it is destroyed while the save is suspended.
QCoro::Task<void> saveCopyOf(QPointer<WheelGalleryViewModel> model, std::string id) {
    if (model) {
        co_await model->saveCopy(std::move(id));
    }
}

} // namespace

WheelGalleryViewModel::WheelGalleryViewModel(QObject *parent)
    : WheelGalleryViewModel(Environment{}, parent) {}

WheelGalleryViewModel::WheelGalleryViewModel(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_rows(new WheelGalleryListModel(this)) {
    const Platform::UserDefaults defaults =
        m_environment.userDefaults.value_or(Platform::UserDefaults::standard());
    // cache() indexes this vector by the tab's enum value, so allWheelGalleryTabs has to list the
    // tabs in enum order.
    for (const WheelGalleryTab tab : allWheelGalleryTabs) {
        m_caches.emplace_back(cacheKey(tab), std::nullopt, defaults);
    }
    // Only functions the caller left empty get the service's version, so a caller can replace one
    // and keep the others.
    if (!m_environment.listZerezozus) {
        m_environment.listZerezozus =
            [](std::optional<bool> featured, std::optional<ZerezozuService::SortBy> sortBy,
               std::optional<std::string> cursor, int size, std::optional<std::string> language) {
                return ZerezozuService::sharedPointer()->listZerezozus(
                    featured, sortBy, std::move(cursor), size, std::move(language));
            };
    }
    if (!m_environment.zerezozuDetail) {
        m_environment.zerezozuDetail = [](std::string id) {
            return ZerezozuService::sharedPointer()->zerezozuDetail(std::move(id), std::nullopt);
        };
    }
    if (!m_environment.saveZerezozu) {
        m_environment.saveZerezozu = [](std::string id) {
            return ZerezozuService::sharedPointer()->saveZerezozu(std::move(id));
        };
    }
    // The overlay depends on whether there are rows, so a change of count has to announce it too.
    connect(m_rows, &WheelGalleryListModel::countChanged, this,
            &WheelGalleryViewModel::overlayChanged);
    // Cached rows are there from construction on; nothing is fetched until start() or a change of
    // tab.
    showRows();
}

WheelGalleryViewModel::~WheelGalleryViewModel() = default;

Storage<std::optional<TabState>> &WheelGalleryViewModel::cache(WheelGalleryTab tab) {
    return m_caches[static_cast<size_t>(tab)];
}

const Storage<std::optional<TabState>> &WheelGalleryViewModel::cache(WheelGalleryTab tab) const {
    return m_caches[static_cast<size_t>(tab)];
}

void WheelGalleryViewModel::setSelectedTab(WheelGalleryTab tab) {
    if (tab == m_selectedTab) {
        return;
    }
    // The selection is stored before anything else because the signal's receivers, showRows() and
    // the load all read it. If another tab's load is still running, this load is refused and
    // runLoad() makes up for it at its end.
    m_selectedTab = tab;
    emit selectedTabChanged();
    showRows();
    loadZerezozus(false);
}

void WheelGalleryViewModel::setSelectedTabIndex(int index) {
    // An index outside the list is ignored and the selection stays.
    if (index >= 0 && index < static_cast<int>(allWheelGalleryTabs.size())) {
        setSelectedTab(allWheelGalleryTabs[static_cast<size_t>(index)]);
    }
}

// The lookup uses ids that titleKey() returns at run time, which the translation tools cannot see;
// the QT_TRID_NOOP lines give them the literal ids to extract.
QStringList WheelGalleryViewModel::tabTitles() const {
    //% "Featured"
    static_cast<void>(QT_TRID_NOOP("wheel_gallery_tab_featured"));
    //% "Popular"
    static_cast<void>(QT_TRID_NOOP("wheel_gallery_tab_popular"));
    //% "Latest"
    static_cast<void>(QT_TRID_NOOP("wheel_gallery_tab_latest"));
    QStringList titles;
    for (const WheelGalleryTab tab : allWheelGalleryTabs) {
        titles << qtTrId(titleKey(tab));
    }
    return titles;
}

// The order decides which state wins. Loading shows only while there are no rows, so a refresh
// over cached rows shows no spinner, while an error is reported even when rows exist.
QString WheelGalleryViewModel::overlay() const {
    const bool empty = m_rows->count() == 0;
    if (m_isLoading && empty) {
        return QStringLiteral("loading");
    }
    if (m_errorMessage) {
        return QStringLiteral("error");
    }
    return empty ? QStringLiteral("empty") : QString();
}

void WheelGalleryViewModel::setZerezozuStore(ZerezozuStore *store) {
    if (store != m_store) {
        m_store = store;
        emit zerezozuStoreChanged();
    }
}

TabState WheelGalleryViewModel::state(WheelGalleryTab tab) const {
    return cache(tab).get().value_or(TabState{});
}

// The cache is written first because showRows() reads the state back from it. A tab that is not
// selected is stored without touching the rows.
void WheelGalleryViewModel::setState(const TabState &state, WheelGalleryTab tab) {
    cache(tab).set(state);
    if (tab == m_selectedTab) {
        showRows();
    }
}

void WheelGalleryViewModel::showRows() {
    m_rows->setItems(state(m_selectedTab).decisions);
}

// Signals go out only on a real change, and overlayChanged goes with them because overlay() reads
// the flag; setErrorMessage() follows the same rule.
void WheelGalleryViewModel::setLoading(bool loading) {
    if (loading != m_isLoading) {
        m_isLoading = loading;
        emit loadingChanged();
        emit overlayChanged();
    }
}

void WheelGalleryViewModel::setErrorMessage(std::optional<QString> message) {
    if (message != m_errorMessage) {
        m_errorMessage = std::move(message);
        emit errorMessageChanged();
        emit overlayChanged();
    }
}

QCoro::Task<void> WheelGalleryViewModel::loadZerezozus(bool loadMore) {
    return runLoad(loadMore);
}

QCoro::Task<void> WheelGalleryViewModel::runLoad(bool loadMore) {
    // Tab and state are taken before the suspension, since the user may choose another tab while
    // the request runs.
    const WheelGalleryTab tab = m_selectedTab;
    const TabState current = state(tab);
    if (loadMore) {
        if (!current.cursor || !current.hasMore) {
            co_return;
        }
    } else {
        // A list aged exactly 3600 seconds still counts as fresh. An empty list is fetched again
        // whatever its age.
        const double age = ZerezozuCore::Date::now().timeIntervalSince(current.cachedAt);
        if (age <= cacheLifetimeSeconds && !current.decisions.empty()) {
            co_return;
        }
        setErrorMessage(std::nullopt);
    }
    // Nothing suspends between this test and setting the flag, so on one thread two loads cannot
    // both pass.
    if (m_isLoading) {
        co_return;
    }
    setLoading(true);

    std::optional<std::string> language =
        m_environment.languageTag.value_or(ZerezozuCore::Locale::current().languageTag());
    // Exactly "en" is sent as no language at all; a tag such as "en-US" is passed on as it is.
    if (language == "en") {
        language.reset();
    }
    const QPointer<WheelGalleryViewModel> self(this);
    std::optional<Page> page;
    std::exception_ptr failure;
    std::optional<std::string> cursor;
    if (loadMore) {
        cursor = current.cursor;
    }
    // Afterwards either page or failure is set, so the clean-up below is reached on both paths.
    try {
        Page received =
            co_await m_environment.listZerezozus(featuredParameter(tab), sortByParameter(tab),
                                                 std::move(cursor), pageSize, std::move(language));
        page = std::move(received);
    } catch (...) {
        failure = std::current_exception();
    }
    // No member may be touched before this check: the view model can be destroyed while the
    // request is pending.
    if (!self) {
        co_return;
    }
    if (page) {
        TabState next;
        if (loadMore) {
            // The new page goes after the rows known at the start, and the old time stamp is kept
            // so that paging does not prolong the cache. With a first page from 10:00 and a second
            // from 10:50, the whole list is still stale after 11:00.
            next.decisions = current.decisions;
            next.decisions.insert(next.decisions.end(), page->data.begin(), page->data.end());
            next.cachedAt = current.cachedAt;
        } else {
            next.decisions = std::move(page->data);
            next.cachedAt = ZerezozuCore::Date::now();
        }
        next.cursor = page->pagination.nextCursor;
        next.hasMore = page->pagination.hasMore;
        // Stored under the tab the load was for, even when another one is shown now.
        setState(next, tab);
    } else if (!isCancellation(failure)) {
        // A cancelled request ends without a log line or message. Other failures are logged
        // whatever the tab, but the message is shown only if the tab that failed is still
        // selected.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            Log::error("Failed to load public decisions", &error);
            if (tab == m_selectedTab) {
                setErrorMessage(UIHelper::errorMessage(error));
            }
        } catch (...) {
            Log::error("Failed to load public decisions");
            if (tab == m_selectedTab) {
                setErrorMessage(UIHelper::errorMessage(std::runtime_error("Unknown error")));
            }
        }
    }
    // However the load ended, nothing loads any more: a flag left set would refuse every later
    // load and keep the spinner. A tab chosen meanwhile was refused its refresh; it gets it now.
    setLoading(false);
    // This has to follow the release of the flag, or the new load would be refused as well.
    if (tab != m_selectedTab) {
        loadZerezozus(false);
    }
}

// True for the last three rows: with 20 items these are indexes 17, 18 and 19. A list shorter than
// the threshold would let every row qualify, as count minus threshold is negative, so there only
// the last row counts.
bool WheelGalleryViewModel::shouldLoadMore(const std::string &id) const {
    const TabState current = state(m_selectedTab);
    if (!current.hasMore || m_isLoading) {
        return false;
    }
    const auto count = static_cast<std::ptrdiff_t>(current.decisions.size());
    if (count == 0) {
        return false;
    }
    if (count < loadMoreThreshold) {
        return current.decisions.back().id == id;
    }
    const auto found = std::find_if(current.decisions.begin(), current.decisions.end(),
                                    [&id](const ZerezozuListItem &item) { return item.id == id; });
    if (found == current.decisions.end()) {
        return false;
    }
    return found - current.decisions.begin() >= count - loadMoreThreshold;
}

void WheelGalleryViewModel::start() {
    loadZerezozus(false);
}

void WheelGalleryViewModel::rowAppeared(const QString &id) {
    if (shouldLoadMore(id.toStdString())) {
        loadZerezozus(true);
    }
}

// The pointer leads into the list model's own vector and holds only until the next setItems(), so
// it must not be kept across a suspension.
std::optional<const ZerezozuListItem *>
WheelGalleryViewModel::findItem(const std::string &id) const {
    for (const ZerezozuListItem &item : m_rows->items()) {
        if (item.id == id) {
            return &item;
        }
    }
    return std::nullopt;
}

void WheelGalleryViewModel::select(const QString &id) {
    showPreview(id.toStdString());
}

QCoro::Task<void> WheelGalleryViewModel::showPreview(std::string id) {
    QUrl url;
    // The link is copied out before the request, while the item is certain to exist. An id without
    // a row leaves the URL empty, and the preview still opens.
    if (const auto item = findItem(id)) {
        // The preview shares its link: one that is no web address is none.
        url = QUrl(QString::fromStdString((*item)->shareLink), QUrl::StrictMode);
        if (!WebAddress::isAllowed(url)) {
            url = QUrl();
        }
    }
    const QPointer<WheelGalleryViewModel> self(this);
    std::optional<ZerezozuDetail> detail;
    try {
        detail = co_await m_environment.zerezozuDetail(id);
    } catch (const std::exception &error) {
        Log::error("Failed to get decision detail", &error);
    } catch (...) {
        Log::error("Failed to get decision detail");
    }
    // A failed fetch is only logged; no preview is requested.
    if (self && detail) {
        emit self->previewRequested(QVariant::fromValue(detail->detail), url);
    }
}

QCoro::Task<void> WheelGalleryViewModel::saveCopy(std::string id) {
    const QPointer<WheelGalleryViewModel> self(this);
    // Not caught here on purpose of the contract: a failed fetch ends the coroutine before
    // anything is stored, and the exception reaches whoever awaits it.
    const ZerezozuDetail detail = co_await m_environment.zerezozuDetail(id);
    if (!self) {
        co_return;
    }
    if (ZerezozuStore *store = m_store.data()) {
        store->save(detail.detail.copy(), false);
    }
    //% "Saved to your decisions"
    HUD::showText(qtTrId("wheel_gallery_saved"));
    // Started after the local save and not awaited, so a slow or failing report neither delays the
    // save nor turns it into a failure.
    reportSaved(std::move(id));
}

void WheelGalleryViewModel::reportSaved(std::string id) {
    // The lambda captures nothing and takes the function and the id by value, which puts both in
    // the coroutine's frame; the report can finish after the view model is gone. Its exceptions
    // end here, since nobody awaits the task.
    [](auto save, std::string reported) -> QCoro::Task<void> {
        try {
            co_await save(std::move(reported));
        } catch (const std::exception &error) {
            Log::error("Failed to report saved decision", &error);
        } catch (...) {
            Log::error("Failed to report saved decision");
        }
    }(m_environment.saveZerezozu, std::move(id));
}

void WheelGalleryViewModel::bindSaveButton(AsyncActionController *controller, const QString &id) {
    if (controller == nullptr) {
        return;
    }
    // The action may outlive this view model, so it holds a QPointer; once the model is gone,
    // saveCopyOf() finishes without doing anything.
    controller->setAction([self = QPointer<WheelGalleryViewModel>(this), id = id.toStdString()] {
        return saveCopyOf(self, id);
    });
}
