#pragma once

#include "Platform/Widgets/WidgetCenter.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/ZerezozuList/ActionType.h"
#include "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListModel.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The logic of the decision list (ZerezozuListView): which decisions are shown and in which
// order, the sort menu, the tag filter, and what the rows' actions, drags and deletes do. It
// keeps nothing of the user's data: it reads the stores on every change and changes data only
// through them. The sheets of other screens (editor, templates, gallery, share, settings) are
// asked for by signals; the decision they are about is kept here until the host reads it.
//
// Main thread only.
class ZerezozuListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZerezozuStore *zerezozuStore READ zerezozuStore WRITE setZerezozuStore NOTIFY
                   zerezozuStoreChanged)
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   preferenceStoreChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    Q_PROPERTY(bool isSearching READ isSearching WRITE setSearching NOTIFY searchChanged)
    Q_PROPERTY(ZerezozuListModel *decisions READ decisions CONSTANT)
    // The user has at least one decision (whatever is shown).
    Q_PROPERTY(bool hasDecisions READ hasDecisions NOTIFY stateChanged)
    // A tag other than "all" is the filter; the empty state then says so.
    Q_PROPERTY(bool isFilteredByTag READ isFilteredByTag NOTIFY stateChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY stateChanged)
    // The empty state's "use the sample wheel" button.
    Q_PROPERTY(bool showsDemoButton READ showsDemoButton NOTIFY stateChanged)
    // The chips: "all" and the user's tags, each a map of id, title, color (invalid for the
    // label colour), selected.
    Q_PROPERTY(QVariantList tagChips READ tagChips NOTIFY stateChanged)
    Q_PROPERTY(bool showsTagFilterBar READ showsTagFilterBar NOTIFY stateChanged)
    // Rows can be dragged only in the user's own order.
    Q_PROPERTY(bool canReorder READ canReorder NOTIFY stateChanged)
    // The sort menu: five maps of title, image (a system symbol name, "" for none).
    Q_PROPERTY(QVariantList sortMenuItems READ sortMenuItems NOTIFY stateChanged)
    // The decision whose tags are being chosen, and its tag ids (the chooser's preselection).
    Q_PROPERTY(bool isTagging READ isTagging NOTIFY taggingChanged)
    Q_PROPERTY(QStringList taggingTagIDs READ taggingTagIDs NOTIFY taggingChanged)
    // The decisions the editor and share sheets are asked to show (ZerezozuCore::Zerezozu
    // values, null when none).
    Q_PROPERTY(QVariant editingZerezozu READ editingZerezozuValue NOTIFY editingZerezozuChanged)
    Q_PROPERTY(QVariant sharingZerezozu READ sharingZerezozuValue NOTIFY sharingZerezozuChanged)

public:
    explicit ZerezozuListViewModel(QObject *parent = nullptr);
    ~ZerezozuListViewModel() override;

    // The list's rule: sorted by `sortBy`; a search (while searching), even with an empty text,
    // replaces the tag filter; otherwise the selected tag narrows the list.
    static std::vector<ZerezozuCore::Zerezozu>
    shownDecisions(const ZerezozuCore::UserData &userData, const ZerezozuCore::SortType &sortBy,
                   bool isSearching, const std::string &searchText);

    // The sort menu: name, creation and change date ascending, last use most recent first,
    // the user's own order.
    struct SortMenuItem {
        ZerezozuCore::SortType value;
        // Shown on the item of the current kind: "checkmark" for custom, else "arrow.up" or
        // "arrow.down" for the current direction; empty for the other items.
        QString systemImage;
    };
    static std::vector<SortMenuItem> sortMenu(const ZerezozuCore::SortType &current);
    // What choosing `item` while sorted by `current` sorts by: the current kind toggles its
    // direction, another kind starts in the item's own.
    static ZerezozuCore::SortType sortAfterChoosing(const ZerezozuCore::SortType &item,
                                                    const ZerezozuCore::SortType &current);

    ZerezozuStore *zerezozuStore() const { return m_store; }
    void setZerezozuStore(ZerezozuStore *store);
    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);
    // Where widget reloads go; the system's widget centre by default.
    void setWidgetCenter(std::shared_ptr<Platform::Widgets::WidgetCenter> center);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool isSearching() const { return m_isSearching; }
    void setSearching(bool searching);

    ZerezozuListModel *decisions() const { return m_model; }
    bool hasDecisions() const;
    bool isFilteredByTag() const;
    bool showsEmptyState() const { return m_model->count() == 0; }
    bool showsDemoButton() const;
    QVariantList tagChips() const;
    bool showsTagFilterBar() const;
    bool canReorder() const;
    ZerezozuCore::SortType sortType() const;
    QVariantList sortMenuItems() const;

    bool isTagging() const { return m_taggingZerezozu.has_value(); }
    QStringList taggingTagIDs() const;
    const std::optional<ZerezozuCore::Zerezozu> &taggingZerezozu() const {
        return m_taggingZerezozu;
    }
    const std::optional<ZerezozuCore::Zerezozu> &editingZerezozu() const {
        return m_editingZerezozu;
    }
    const std::optional<ZerezozuCore::Zerezozu> &sharingZerezozu() const {
        return m_sharingZerezozu;
    }
    QVariant editingZerezozuValue() const;
    QVariant sharingZerezozuValue() const;

    // The sort menu's item at `index` (see sortMenu()).
    Q_INVOKABLE void selectSortType(int index);
    void selectSortType(const ZerezozuCore::SortType &item);
    // A chip: the tag becomes the filter ("all" clears it).
    Q_INVOKABLE void selectTag(const QString &tagID);

    // Drag reorder of shown rows (see RowMove).
    void move(const std::set<int> &sources, int destination);
    Q_INVOKABLE void move(const QVariantList &sources, int destination);
    // The list's delete action: removes the shown decisions at once, without asking.
    void remove(const std::set<int> &positions);
    Q_INVOKABLE void remove(const QVariantList &positions);

    // A row's action, for the decision as the row shows it.
    void handle(ActionType action, const ZerezozuCore::Zerezozu &zerezozu);
    // The same for the row at `row` of the decisions model; unknown actions and rows do
    // nothing.
    Q_INVOKABLE void handle(const QString &action, int row);

    // The tag chooser's result for the decision it was opened for; ends the tagging.
    void updateTags(const QStringList &selectedTagIDs, const ZerezozuCore::Zerezozu &zerezozu);
    Q_INVOKABLE void updateTags(const QStringList &selectedTagIDs);
    // The tag sheet went away without a result (it always has one; this only clears).
    Q_INVOKABLE void endTagging();

    // The create button: analytics, then createRequested() for the template sheet.
    Q_INVOKABLE void create();
    // The template sheet's choice (none: a blank decision), kept until the sheet is gone.
    void createZerezozu(std::optional<ZerezozuCore::Zerezozu> zerezozu);
    Q_INVOKABLE void createZerezozu(const QVariant &zerezozu);
    // The template or gallery sheet went away: a kept choice opens the editor on a copy.
    Q_INVOKABLE void editTemplateZerezozu();
    // The editor or share sheet closed.
    Q_INVOKABLE void clearEditing();
    Q_INVOKABLE void clearSharing();

    // The empty state's button: shows the sample decision's wheel; changes no data.
    Q_INVOKABLE void useDemoWheel();

signals:
    void zerezozuStoreChanged();
    void preferenceStoreChanged();
    void searchChanged();
    void stateChanged();
    void taggingChanged();
    void editingZerezozuChanged();
    void sharingZerezozuChanged();

    // A row selected a decision, or the sample wheel was asked for: the host brings the
    // wheel forward.
    void zerezozuSelected();
    void createRequested();
    void galleryRequested();
    void settingsRequested();
    // editingZerezozu / sharingZerezozu hold the decision (a new copy for a template).
    void editRequested(const QString &zerezozuID);
    void shareRequested(const QString &zerezozuID);

private:
    // The store's user data, or an empty one while there is no store (the guarded pointer is
    // read once).
    const ZerezozuCore::UserData &storedUserData() const;
    void refresh();
    // The store's data changed: the kept rows and their order are out of date.
    void dataChanged();
    // The preference changed, and with it perhaps the sort: the kept order is out of date.
    void orderChanged();
    std::vector<ZerezozuListModel::Row> computeShown(const SharedUserData &data);
    void setEditing(std::optional<ZerezozuCore::Zerezozu> zerezozu);

    QPointer<ZerezozuStore> m_store;
    QPointer<PreferenceStore> m_preferenceStore;
    QMetaObject::Connection m_storeConnection;
    QMetaObject::Connection m_preferenceConnection;
    std::shared_ptr<Platform::Widgets::WidgetCenter> m_widgetCenter;
    QString m_searchText;
    bool m_isSearching = false;
    ZerezozuListModel *m_model;
    std::optional<ZerezozuCore::Zerezozu> m_taggingZerezozu;
    std::optional<ZerezozuCore::Zerezozu> m_editingZerezozu;
    std::optional<ZerezozuCore::Zerezozu> m_sharingZerezozu;
    std::optional<ZerezozuCore::Zerezozu> m_templateZerezozu;
    // The row of every decision in the current sort, kept while the data and the sort stay the
    // same, so that a keystroke of the search or a change of the tag filter only filters and
    // never sorts again; the shown rows share their decisions with these.
    struct SortedList {
        ZerezozuCore::SortType sortBy;
        std::vector<ZerezozuListModel::Row> rows;
    };
    std::optional<SortedList> m_sorted;
    // The rows of the store's decisions in the store's order, made once per change of its
    // data: a change of the sort only puts them in another order.
    std::optional<std::vector<ZerezozuListModel::Row>> m_rows;
};
