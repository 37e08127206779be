#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Services/Gallery/TabState.h"
#include "Zerezozu/Domain/Services/Gallery/WheelGalleryTab.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/Gallery/WheelGalleryListModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AsyncActionController;

// The public gallery: three tabs of the backend's public decisions, each shown from its cache
// in the standard defaults and refreshed when the cache is empty or older than an hour; further
// pages load as the last rows come into view. A row opens the decision's preview; its save
// button saves a copy into the user's decisions. One loading flag serves the three tabs, and it
// is let go whenever a load ends, however it ends. Main thread.
class WheelGalleryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        int selectedTab READ selectedTabIndex WRITE setSelectedTabIndex NOTIFY selectedTabChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(WheelGalleryListModel *rows READ rows CONSTANT)
    // "loading", "error", "empty" or "": what the screen shows over the list.
    Q_PROPERTY(QString overlay READ overlay NOTIFY overlayChanged)
    Q_PROPERTY(ZerezozuStore *zerezozuStore READ zerezozuStore WRITE setZerezozuStore NOTIFY
                   zerezozuStoreChanged)

public:
    static constexpr int pageSize = 20;
    static constexpr int loadMoreThreshold = 3;
    static constexpr double cacheLifetimeSeconds = 3600;

    using Page = PaginatedResponse<ZerezozuListItem>;
    // What the gallery reaches; each default is the app's own.
    struct Environment {
        std::function<QCoro::Task<Page>(
            std::optional<bool> featured, std::optional<ZerezozuService::SortBy> sortBy,
            std::optional<std::string> cursor, int pageSize, std::optional<std::string> language)>
            listZerezozus{};
        std::function<QCoro::Task<ZerezozuDetail>(std::string id)> zerezozuDetail{};
        std::function<QCoro::Task<void>(std::string id)> saveZerezozu{};
        // None: the standard defaults.
        std::optional<Platform::UserDefaults> userDefaults{};
        // None: the current locale's language tag.
        std::optional<std::string> languageTag{};
    };

    explicit WheelGalleryViewModel(QObject *parent = nullptr);
    WheelGalleryViewModel(Environment environment, QObject *parent = nullptr);
    ~WheelGalleryViewModel() override;

    WheelGalleryTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(WheelGalleryTab tab);
    int selectedTabIndex() const { return static_cast<int>(m_selectedTab); }
    void setSelectedTabIndex(int index);
    QStringList tabTitles() const;
    bool isLoading() const { return m_isLoading; }
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool hasError() const { return m_errorMessage.has_value(); }
    WheelGalleryListModel *rows() const { return m_rows; }
    QString overlay() const;
    ZerezozuStore *zerezozuStore() const { return m_store.data(); }
    void setZerezozuStore(ZerezozuStore *store);

    // The tab's stored state, or a new one when nothing readable is stored.
    TabState state(WheelGalleryTab tab) const;
    void setState(const TabState &state, WheelGalleryTab tab);

    // A refresh of the selected tab's first page (only when its cache is empty or stale), or
    // the next page after its cursor.
    QCoro::Task<void> loadZerezozus(bool loadMore);
    // Whether the row of this id, come into view, should load the next page.
    bool shouldLoadMore(const std::string &id) const;

    // The screen came on screen: a refresh of the selected tab.
    Q_INVOKABLE void start();
    // A row came into view.
    Q_INVOKABLE void rowAppeared(const QString &id);
    // A row's body was tapped: its detail, then previewRequested().
    Q_INVOKABLE void select(const QString &id);
    // Makes the row's save button save a copy of the row's decision.
    Q_INVOKABLE void bindSaveButton(AsyncActionController *controller, const QString &id);

    QCoro::Task<void> showPreview(std::string id);
    // Fetches the detail and saves a copy into the store; throws what the fetch throws.
    QCoro::Task<void> saveCopy(std::string id);

signals:
    void selectedTabChanged();
    void loadingChanged();
    void errorMessageChanged();
    void overlayChanged();
    void zerezozuStoreChanged();
    // The preview of `zerezozu` (a ZerezozuCore::Zerezozu) with its share link (empty for none).
    void previewRequested(const QVariant &zerezozu, const QUrl &url);

private:
    Storage<std::optional<TabState>> &cache(WheelGalleryTab tab);
    const Storage<std::optional<TabState>> &cache(WheelGalleryTab tab) const;
    std::optional<const ZerezozuListItem *> findItem(const std::string &id) const;
    void setLoading(bool loading);
    void setErrorMessage(std::optional<QString> message);
    void showRows();
    void reportSaved(std::string id);
    QCoro::Task<void> runLoad(bool loadMore);

    Environment m_environment;
    WheelGalleryTab m_selectedTab = WheelGalleryTab::featured;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::vector<Storage<std::optional<TabState>>> m_caches;
    WheelGalleryListModel *m_rows;
    QPointer<ZerezozuStore> m_store;
};
