/*
 * Turns the store's decisions, the sort preference and the search into the rows of the list model,
 * and what the user does to a row into store actions or signals. New user data clears both row
 * caches, a new preference only the sorted one, and a search neither; refresh() then computes the
 * shown rows and hands them to the model. Actions go to the store, whose userDataChanged() signal
 * starts the same path again. Tagging, sharing, editing and the template each hold a copy of one
 * decision until it is cleared or used. Both stores may be absent, so their uses check for null.
 */
#include "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Extensions/SortType+Utils.h"
#include "Zerezozu/Domain/Extensions/Tag+Utils.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Common/RowMove.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Tag/TagColors.h"
#include "Zerezozu/Interface/UI/Tag/TagIDList.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Text.h"

#include <QVariantMap>
#include <algorithm>
#include <exception>

using ZerezozuCore::SortOrder;
using ZerezozuCore::SortType;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

// The log lines of this screen name the screen.
constexpr std::string_view logSource = "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListView";
// A failed reorder is the store's failure and is reported as the store's.
constexpr std::string_view storeLogSource = "Zerezozu/Domain/Store/ZerezozuStore";

// A static object, so that storedUserData() has something to refer to when there is no store.
const UserData &emptyUserData() {
    static const UserData empty;
    return empty;
}

// The ids a and b give ["a", "b"], and an empty list gives []; the comma is put before each id but
// the first.
std::string listText(const QStringList &ids) {
    std::string text = "[";
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += "\"" + ids[i].toStdString() + "\"";
    }
    return text + "]";
}

} // namespace

// The model is a child of this object, so Qt deletes it along with its parent.
ZerezozuListViewModel::ZerezozuListViewModel(QObject *parent)
    : QObject(parent)
    , m_widgetCenter(Platform::Widgets::WidgetCenter::shared())
    , m_model(new ZerezozuListModel(this)) {}

ZerezozuListViewModel::~ZerezozuListViewModel() = default;

std::vector<Zerezozu> ZerezozuListViewModel::shownDecisions(const UserData &userData,
                                                            const SortType &sortBy,
                                                            bool isSearching,
                                                            const std::string &searchText) {
    // Having no value says that no search is on. An empty text during a search is still passed on
    // as a text, so the two cases stay distinct.
    const std::optional<std::string> matching =
        isSearching ? std::optional(searchText) : std::nullopt;
    return userData.decisions(sortBy, matching, userData.keyTagID());
}

std::vector<ZerezozuListViewModel::SortMenuItem>
ZerezozuListViewModel::sortMenu(const SortType &current) {
    // Each value carries the order its kind starts with when it is newly chosen: lastUsedAt starts
    // in reverse, the other directed ones forward. The position in this list is the index that
    // selectSortType(int) takes, so the menu and the lookup have to share it.
    const std::vector<SortType> values{
        SortType::name(SortOrder::forward),
        SortType::createdAt(SortOrder::forward),
        SortType::updatedAt(SortOrder::forward),
        SortType::lastUsedAt(SortOrder::reverse),
        SortType::custom(),
    };
    std::vector<SortMenuItem> items;
    for (const SortType &value : values) {
        QString image;
        if (value.isSameKind(current)) {
            if (value.kind() == SortType::Kind::custom) {
                image = QStringLiteral("checkmark");
            } else {
                // The arrow shows the order in force, not the one in `values`: when the current
                // sort is name in reverse, the name item gets arrow.down although its own value is
                // forward.
                image = current.order() == SortOrder::forward ? QStringLiteral("arrow.up")
                                                              : QStringLiteral("arrow.down");
            }
        }
        items.push_back({value, image});
    }
    return items;
}

SortType ZerezozuListViewModel::sortAfterChoosing(const SortType &item, const SortType &current) {
    // Choosing the kind in force calls toggled() on the current sort; another kind comes in with
    // the order from the menu. With createdAt in force, choosing name gives name forward, whatever
    // order createdAt had.
    return item.isSameKind(current) ? current.toggled() : item;
}

void ZerezozuListViewModel::setZerezozuStore(ZerezozuStore *store) {
    if (m_store == store) {
        return;
    }
    // The connection to the former store goes first, otherwise its later changes would keep
    // clearing the caches and refreshing the rows of the new one.
    QObject::disconnect(m_storeConnection);
    m_store = store;
    if (m_store) {
        m_storeConnection = connect(m_store, &ZerezozuStore::userDataChanged, this,
                                    &ZerezozuListViewModel::dataChanged);
    }
    emit zerezozuStoreChanged();
    // Runs for a null store as well, so that the rows of the former store leave the list.
    dataChanged();
}

void ZerezozuListViewModel::setPreferenceStore(PreferenceStore *store) {
    if (m_preferenceStore == store) {
        return;
    }
    QObject::disconnect(m_preferenceConnection);
    m_preferenceStore = store;
    if (m_preferenceStore) {
        m_preferenceConnection = connect(m_preferenceStore, &PreferenceStore::preferenceChanged,
                                         this, &ZerezozuListViewModel::orderChanged);
    }
    emit preferenceStoreChanged();
    // The preference decides only the order, so the unsorted rows in m_rows are kept and just the
    // sorted list is made again.
    orderChanged();
}

void ZerezozuListViewModel::setWidgetCenter(
    std::shared_ptr<Platform::Widgets::WidgetCenter> center) {
    // selectSortType() uses the center without a check, so null is replaced by the shared one.
    m_widgetCenter = center ? std::move(center) : Platform::Widgets::WidgetCenter::shared();
}

void ZerezozuListViewModel::setSearchText(const QString &text) {
    if (m_searchText == text) {
        return;
    }
    m_searchText = text;
    emit searchChanged();
    // Outside a search the text has no effect on the rows. It is kept, and applies once
    // setSearching(true) refreshes.
    if (m_isSearching) {
        refresh();
    }
}

void ZerezozuListViewModel::setSearching(bool searching) {
    if (m_isSearching == searching) {
        return;
    }
    m_isSearching = searching;
    emit searchChanged();
    refresh();
}

void ZerezozuListViewModel::dataChanged() {
    // These rows were made from the former user data. The sorted list holds copies of them, so it
    // has to go too, which orderChanged() sees to.
    m_rows.reset();
    orderChanged();
}

void ZerezozuListViewModel::orderChanged() {
    m_sorted.reset();
    refresh();
}

// The rows of the same list as shownDecisions(), filtered from the kept sorted rows: sorting
// thousands of decisions again on every keystroke would not fit in a frame. Filtering keeps the
// order, so filtering the sorted list gives the list that shownDecisions() sorts and filters.
std::vector<ZerezozuListModel::Row>
ZerezozuListViewModel::computeShown(const SharedUserData &shared) {
    const UserData &data = *shared;
    const SortType sortBy = sortType();
    // m_rows has one row per decision in the order of zerezozuList(). It is built on the first
    // call after dataChanged() and then serves each sort and search until the user data changes
    // again.
    if (!m_rows) {
        const std::vector<Tag> rankedTags = data.rankedTags();
        const std::optional<std::string> &selectedID = data.selectedZerezozuID();
        std::vector<ZerezozuListModel::Row> rows;
        rows.reserve(data.zerezozuList().size());
        for (const Zerezozu &zerezozu : data.zerezozuList()) {
            // The row's tags in rank order.
            std::shared_ptr<const std::vector<Tag>> tags;
            if (const auto &ids = zerezozu.tags(); ids && !ids->empty()) {
                std::vector<Tag> found;
                // Going through the ranked tags, not the decision's own ids, is what gives rank
                // order: with the ranks A, B, C and the ids C, A the result is A, C. An id that no
                // ranked tag has drops out.
                for (const Tag &tag : rankedTags) {
                    if (std::find(ids->begin(), ids->end(), tag.id()) != ids->end()) {
                        found.push_back(tag);
                    }
                }
                // When none of the ids is known, `tags` stays null, just as for a decision without
                // tags.
                if (!found.empty()) {
                    tags = std::make_shared<const std::vector<Tag>>(std::move(found));
                }
            }
            // The selection is written into the row here, so a new one shows only after
            // dataChanged() has cleared m_rows.
            const bool selected = selectedID && *selectedID == zerezozu.id();
            // The store's own decision, kept alive by its user data: never changed, so not copied.
            rows.push_back(
                {std::shared_ptr<const Zerezozu>(shared, &zerezozu), std::move(tags), selected});
        }
        m_rows = std::move(rows);
    }
    // The sort type is compared as well, so a list sorted another way is never used, even if
    // orderChanged() has not run.
    if (!m_sorted || !(m_sorted->sortBy == sortBy)) {
        // The order UserData::decisions(sortBy) gives, of the rows already made.
        std::vector<ZerezozuListModel::Row> rows;
        rows.reserve(m_rows->size());
        // The indices are positions in zerezozuList(), which are also the positions in m_rows;
        // that match must hold or decisions would be mixed up. The indices 2, 0, 1 put the third
        // row first.
        for (const std::size_t index : Zerezozu::sortedOrder(data.zerezozuList(), sortBy)) {
            rows.push_back((*m_rows)[index]);
        }
        m_sorted = SortedList{sortBy, std::move(rows)};
    }
    const std::vector<ZerezozuListModel::Row> &all = m_sorted->rows;
    std::vector<ZerezozuListModel::Row> shown;
    if (!m_isSearching) {
        // The selected tag narrows the list.
        const std::string tagID = data.keyTagID();
        // The all tag means no filter, so its id is not looked for among the tags of the
        // decisions.
        if (tagID == Tag::allID) {
            return all;
        }
        for (const ZerezozuListModel::Row &row : all) {
            const auto &tags = row.zerezozu->tags();
            // A decision without tags passes no tag filter.
            if (tags && std::find(tags->begin(), tags->end(), tagID) != tags->end()) {
                shown.push_back(row);
            }
        }
        return shown;
    }
    // A search, even with an empty text, replaces the tag filter.
    const std::string text = m_searchText.toStdString();
    // An empty text shows the whole list, with the selected tag left aside, until something is
    // typed.
    if (text.empty()) {
        return all;
    }
    // A decision is found by its name or by any of its options, enabled or not.
    ZerezozuCore::Text::StandardSearch search(text);
    // The one search object serves all rows. The options are looked at only when the name does not
    // match, and the first one found ends the check.
    for (const ZerezozuListModel::Row &row : all) {
        const Zerezozu &zerezozu = *row.zerezozu;
        const bool found = search.isFoundIn(zerezozu.name()) ||
                           std::any_of(zerezozu.options().begin(), zerezozu.options().end(),
                                       [&search](const ZerezozuCore::Option &option) {
                                           return search.isFoundIn(option.name());
                                       });
        if (found) {
            shown.push_back(row);
        }
    }
    return shown;
}

// The reference is borrowed from the store or from the static empty data. Callers read it at once;
// updateTags() copies what it needs before it saves.
const UserData &ZerezozuListViewModel::storedUserData() const {
    const ZerezozuStore *store = m_store.data();
    return store != nullptr ? store->userData() : emptyUserData();
}

void ZerezozuListViewModel::refresh() {
    const ZerezozuStore *store = m_store.data();
    // Shared ownership is passed on rather than a reference, because the rows point into the user
    // data and must keep it alive.
    m_model->setRows(computeShown(store != nullptr ? store->sharedUserData()
                                                   : std::make_shared<const UserData>()));
    // Comes after setRows(), so that whoever reads the properties on this signal finds the model
    // already up to date.
    emit stateChanged();
}

bool ZerezozuListViewModel::hasDecisions() const {
    return !storedUserData().zerezozuList().empty();
}

bool ZerezozuListViewModel::isFilteredByTag() const {
    const ZerezozuStore *store = m_store.data();
    return store != nullptr && store->userData().keyTagID() != Tag::allID;
}

bool ZerezozuListViewModel::showsDemoButton() const {
    // hasDecisions() asks the store, not the shown rows, so a tag filter that matches nothing does
    // not bring up the button.
    return showsEmptyState() && !m_isSearching && !hasDecisions();
}

QVariantList ZerezozuListViewModel::tagChips() const {
    QVariantList chips;
    if (!m_store) {
        return chips;
    }
    const UserData &data = m_store->userData();
    const std::string keyTagID = data.keyTagID();
    // The all tag is put in front of the ranked ones, so there is a chip for leaving a tag filter.
    std::vector<Tag> tags{Tag::all()};
    for (Tag &tag : data.rankedTags()) {
        tags.push_back(std::move(tag));
    }
    for (const Tag &tag : tags) {
        // A color that does not parse becomes an invalid QVariant, which QML sees as undefined.
        const std::optional<QColor> color = TagColors::parsed(tag.color());
        chips.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(tag.id())},
            {QStringLiteral("title"), displayName(tag)},
            {QStringLiteral("color"), color ? QVariant(*color) : QVariant()},
            {QStringLiteral("selected"), tag.id() == keyTagID},
        });
    }
    return chips;
}

bool ZerezozuListViewModel::showsTagFilterBar() const {
    // A search sets the selected tag aside, so the chips would have no effect on the rows while it
    // is on.
    return !m_isSearching && !storedUserData().tags().empty();
}

SortType ZerezozuListViewModel::sortType() const {
    const PreferenceStore *preferenceStore = m_preferenceStore.data();
    return preferenceStore != nullptr ? preferenceStore->preference().wheelSortBy()
                                      : SortType::defaultValue();
}

bool ZerezozuListViewModel::canReorder() const {
    return sortType().kind() == SortType::Kind::custom;
}

QVariantList ZerezozuListViewModel::sortMenuItems() const {
    QVariantList items;
    // Keeps the order and length of sortMenu(), since selectSortType(int) looks its index up in a
    // list built the same way.
    for (const SortMenuItem &item : sortMenu(sortType())) {
        items.append(QVariantMap{{QStringLiteral("title"), title(item.value)},
                                 {QStringLiteral("image"), item.systemImage}});
    }
    return items;
}

QStringList ZerezozuListViewModel::taggingTagIDs() const {
    QStringList ids;
    if (m_taggingZerezozu && m_taggingZerezozu->tags()) {
        for (const std::string &id : *m_taggingZerezozu->tags()) {
            ids.append(QString::fromStdString(id));
        }
    }
    return ids;
}

QVariant ZerezozuListViewModel::editingZerezozuValue() const {
    // An invalid QVariant stands for no decision, as in sharingZerezozuValue().
    return m_editingZerezozu ? QVariant::fromValue(*m_editingZerezozu) : QVariant();
}

QVariant ZerezozuListViewModel::sharingZerezozuValue() const {
    return m_sharingZerezozu ? QVariant::fromValue(*m_sharingZerezozu) : QVariant();
}

void ZerezozuListViewModel::selectSortType(int index) {
    const std::vector<SortMenuItem> items = sortMenu(sortType());
    // An index outside the menu is ignored, before it can reach the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        return;
    }
    selectSortType(items[static_cast<std::size_t>(index)].value);
}

void ZerezozuListViewModel::selectSortType(const SortType &item) {
    // Nothing here refreshes the rows; they follow when the preference store emits
    // preferenceChanged().
    const SortType sortBy = sortAfterChoosing(item, sortType());
    if (m_preferenceStore) {
        // The whole preference is read, changed in one value and written back, so that its other
        // values are kept.
        Preference preference = m_preferenceStore->storedPreference();
        preference.setWheelSortBy(sortBy);
        m_preferenceStore->setStoredPreference(preference);
    }
    // Also when nothing changed: the widgets show the list in this order.
    m_widgetCenter->reloadAllTimelines();
}

void ZerezozuListViewModel::selectTag(const QString &tagID) {
    if (m_store) {
        m_store->makeKeyTag(tagID.toStdString());
    }
}

void ZerezozuListViewModel::move(const std::set<int> &sources, int destination) {
    if (!m_store) {
        return;
    }
    // Positions count among the rows as shown, with any filter or search applied. They are turned
    // into ids once, before the first dispatch can change the rows and with them the meaning of a
    // position.
    const RowMove move = RowMove::resolve(m_model->ids(), sources, destination);
    for (const std::string &id : move.movedIDs) {
        // Each id is dispatched on its own with the same target, so one failure is logged and the
        // remaining ids still get their turn.
        try {
            m_store->dispatch(ZerezozuStoreAction::reorderZerezozu(id, move.targetID),
                              ZerezozuStoreActionSource::user);
        } catch (const std::exception &error) {
            Log::error("Failed to reorder decision", &error, storeLogSource);
        }
    }
}

void ZerezozuListViewModel::move(const QVariantList &sources, int destination) {
    std::set<int> positions;
    for (const QVariant &source : sources) {
        positions.insert(source.toInt());
    }
    move(positions, destination);
}

void ZerezozuListViewModel::remove(const std::set<int> &positions) {
    if (!m_store) {
        return;
    }
    // All looked up before the first removal changes the rows.
    std::vector<std::string> ids;
    // With the rows a, b, c and the positions 0 and 2 the ids are a and c. Once a is gone, c
    // stands at 1, so looking up position 2 only then would miss it. Positions outside the rows
    // are passed over.
    for (const int position : positions) {
        if (const std::optional<Zerezozu> zerezozu = m_model->zerezozu(position)) {
            ids.push_back(zerezozu->id());
        }
    }
    for (const std::string &id : ids) {
        try {
            m_store->dispatch(ZerezozuStoreAction::removeZerezozu(id),
                              ZerezozuStoreActionSource::user);
        } catch (const std::exception &) {
            // Ignored: the decision stays, and the next one is removed.
        }
    }
}

void ZerezozuListViewModel::remove(const QVariantList &positions) {
    std::set<int> set;
    for (const QVariant &position : positions) {
        set.insert(position.toInt());
    }
    remove(set);
}

void ZerezozuListViewModel::handle(ActionType action, const Zerezozu &zerezozu) {
    const std::string raw(rawValue(action));
    // Recorded before the action runs, so an action counts even when there is no store or its
    // dispatch fails.
    Platform::Analytics::logEvent("zerezozu_list_action", {{"type", raw}});
    Log::info("Zerezozu: " + zerezozu.description() + ", action: " + raw, logSource);

    switch (action) {
    case ActionType::makeKey:
        if (m_store) {
            try {
                m_store->dispatch(ZerezozuStoreAction::makeKeyZerezozu(zerezozu.id()),
                                  ZerezozuStoreActionSource::user);
            } catch (const std::exception &) {
                // Ignored: the host still brings the wheel forward.
            }
        }
        // Sent after the dispatch, so that whoever reacts to it finds the selection already
        // handled, and sent without a store too.
        emit zerezozuSelected();
        break;
    case ActionType::remove:
        if (m_store) {
            try {
                m_store->dispatch(ZerezozuStoreAction::removeZerezozu(zerezozu.id()),
                                  ZerezozuStoreActionSource::user);
            } catch (const std::exception &) {
                // Ignored: the row stays.
            }
        }
        break;
    case ActionType::tag:
        // A copy that stays while the tags are being chosen; updateTags(selectedTagIDs) takes it
        // up and endTagging() drops it.
        m_taggingZerezozu = zerezozu;
        emit taggingChanged();
        break;
    case ActionType::share:
        // Set before the two signals, so that sharingZerezozuValue() already gives this decision
        // when they arrive. It stays until clearSharing().
        m_sharingZerezozu = zerezozu;
        emit sharingZerezozuChanged();
        emit shareRequested(QString::fromStdString(zerezozu.id()));
        break;
    case ActionType::edit:
        setEditing(zerezozu);
        break;
    case ActionType::duplicate:
        if (m_store) {
            m_store->save(zerezozu.copy(), false);
        }
        // Shown also when the save failed; the store has logged that.
        //% "Duplicated"
        HUD::showText(qtTrId("zerezozu_duplicated"));
        break;
    }
}

void ZerezozuListViewModel::handle(const QString &action, int row) {
    const std::optional<ActionType> type = actionTypeFromRawValue(action.toStdString());
    // This is a copy, not a reference into the model: a dispatch in handle() can replace the rows
    // while the decision is still in use.
    const std::optional<Zerezozu> zerezozu = m_model->zerezozu(row);
    // An unknown action text or a row that no longer exists ends here, with no event or log line.
    if (!type || !zerezozu) {
        return;
    }
    handle(*type, *zerezozu);
}

void ZerezozuListViewModel::updateTags(const QStringList &selectedTagIDs,
                                       const Zerezozu &zerezozu) {
    const UserData &data = storedUserData();
    const std::vector<std::string> ids = tagIDList(selectedTagIDs, data);
    // The stored decision, so that changes that came in while the chooser was open survive.
    Zerezozu current = data.zerezozu(zerezozu.id()).value_or(zerezozu);
    // The comparison is with the decision passed in, not with `current`: when the user changed
    // nothing, tags that changed in the store meanwhile are left alone. The order of the ids
    // counts, and a decision whose tags have no value is saved even when `ids` is empty.
    if (zerezozu.tags() && *zerezozu.tags() == ids) {
        Log::info("Tags not changed", logSource);
        return;
    }
    QStringList sorted = selectedTagIDs;
    // Sorted for the log line only; what is saved is `ids`, in the order tagIDList() gave.
    sorted.sort();
    Log::info("Save " + current.description() + " with tags: " + listText(sorted), logSource);
    current.setTags(ids);
    if (m_store) {
        m_store->save(current, false);
    }
}

void ZerezozuListViewModel::updateTags(const QStringList &selectedTagIDs) {
    if (!m_taggingZerezozu) {
        return;
    }
    // Copied out because endTagging() resets the member. Tagging ends before the save, so whatever
    // the save sets off no longer finds a decision being tagged.
    const Zerezozu zerezozu = *m_taggingZerezozu;
    endTagging();
    updateTags(selectedTagIDs, zerezozu);
}

void ZerezozuListViewModel::endTagging() {
    if (!m_taggingZerezozu) {
        return;
    }
    m_taggingZerezozu.reset();
    emit taggingChanged();
}

void ZerezozuListViewModel::create() {
    Platform::Analytics::logEvent("zerezozu_list_create");
    emit createRequested();
}

void ZerezozuListViewModel::createZerezozu(std::optional<Zerezozu> zerezozu) {
    // Without a given decision the template is a new one with two options made from default
    // values.
    if (!zerezozu) {
        zerezozu = Zerezozu(
            Zerezozu::Init{.options = {ZerezozuCore::Option(ZerezozuCore::Option::Init{}),
                                       ZerezozuCore::Option(ZerezozuCore::Option::Init{})}});
    }
    // No signal goes out here: the template waits until editTemplateZerezozu() is called, and a
    // later call replaces it.
    m_templateZerezozu = std::move(zerezozu);
}

void ZerezozuListViewModel::createZerezozu(const QVariant &zerezozu) {
    // Zerezozu has no default value, so the variant is read in place rather than converted.
    if (zerezozu.metaType() == QMetaType::fromType<Zerezozu>()) {
        // The cast relies on the exact type check above; a variant of another type must not get
        // here.
        createZerezozu(*static_cast<const Zerezozu *>(zerezozu.constData()));
    } else {
        createZerezozu(std::nullopt);
    }
}

void ZerezozuListViewModel::editTemplateZerezozu() {
    if (m_templateZerezozu) {
        setEditing(m_templateZerezozu->copy());
    }
    // The template is used up, so a second call opens nothing.
    m_templateZerezozu.reset();
}

void ZerezozuListViewModel::setEditing(std::optional<Zerezozu> zerezozu) {
    m_editingZerezozu = std::move(zerezozu);
    // Sent for clearing as well, while editRequested() goes out only when there is a decision to
    // open. The member is set first, so editingZerezozuValue() is current for both signals.
    emit editingZerezozuChanged();
    if (m_editingZerezozu) {
        emit editRequested(QString::fromStdString(m_editingZerezozu->id()));
    }
}

void ZerezozuListViewModel::clearEditing() {
    // Without this check a repeated call would announce a change that did not happen.
    if (m_editingZerezozu) {
        setEditing(std::nullopt);
    }
}

void ZerezozuListViewModel::clearSharing() {
    if (m_sharingZerezozu) {
        m_sharingZerezozu.reset();
        emit sharingZerezozuChanged();
    }
}

void ZerezozuListViewModel::useDemoWheel() {
    // The same signal that makeKey ends with, but here nothing is dispatched and the store stays
    // as it is.
    emit zerezozuSelected();
}
