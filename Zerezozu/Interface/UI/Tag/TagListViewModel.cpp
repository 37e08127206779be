/*
 * Keeps the chosen ids and a private copy of the tag being edited, and passes final changes on to
 * the store. Rows are not cached: tags() builds them from the store on each read, and the store's
 * userDataChanged is forwarded as tagsChanged so that views read again. The preselection has to be
 * set before appear(), which copies it into the selection; disappear() sends the selection out.
 * Every change of the edited tag as a whole goes through setTagToEdit(), so the editing properties
 * are announced in one place.
 */
#include "Zerezozu/Interface/UI/Tag/TagListViewModel.h"

#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Common/RowMove.h"
#include "Zerezozu/Interface/UI/Tag/TagColors.h"

#include <QVariantMap>
#include <exception>
#include <vector>

using ZerezozuCore::Tag;

namespace {

// The log lines of this screen name the screen.
constexpr std::string_view logSource = "Zerezozu/Interface/UI/Tag/TagListView";
// A failed reorder is the store's failure and is reported as the store's.
constexpr std::string_view storeLogSource = "Zerezozu/Domain/Store/ZerezozuStore";

std::set<std::string> toSet(const QStringList &ids) {
    std::set<std::string> set;
    for (const QString &id : ids) {
        set.insert(id.toStdString());
    }
    return set;
}

std::string describe(const std::vector<Tag> &tags) {
    std::string text = "[";
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += tags[i].description();
    }
    return text + "]";
}

} // namespace

TagListViewModel::TagListViewModel(QObject *parent)
    : QObject(parent) {}

void TagListViewModel::setZerezozuStore(ZerezozuStore *store) {
    if (m_store == store) {
        return;
    }
    // The old store is let go first; otherwise its changes would go on emitting tagsChanged for
    // rows that now come from another store. A null store is allowed and leaves tags() empty.
    QObject::disconnect(m_storeConnection);
    m_store = store;
    if (m_store) {
        m_storeConnection =
            connect(m_store, &ZerezozuStore::userDataChanged, this, &TagListViewModel::tagsChanged);
    }
    emit zerezozuStoreChanged();
    emit tagsChanged();
}

void TagListViewModel::setPreselectedTagIDs(const QStringList &ids) {
    // Compared as sets, so the same ids in another order, or with repeats, do not count as a
    // change.
    std::set<std::string> set = toSet(ids);
    if (set == m_preselectedTagIDs) {
        return;
    }
    m_preselectedTagIDs = std::move(set);
    emit preselectedTagIDsChanged();
}

void TagListViewModel::setPresentedModally(bool modally) {
    if (m_isPresentedModally == modally) {
        return;
    }
    m_isPresentedModally = modally;
    emit isPresentedModallyChanged();
    // showsCloseButton depends on this flag too, and editingChanged is its notify signal.
    emit editingChanged();
}

// The list comes out in the set's sorted id order, neither rank order nor the order of choosing.
QStringList TagListViewModel::toList(const std::set<std::string> &ids) {
    QStringList list;
    for (const std::string &id : ids) {
        list.append(QString::fromStdString(id));
    }
    return list;
}

QVariantList TagListViewModel::tags() const {
    QVariantList rows;
    if (!m_store) {
        return rows;
    }
    for (const Tag &tag : m_store->userData().rankedTags()) {
        const std::optional<QColor> color = TagColors::parsed(tag.color());
        rows.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(tag.id())},
            {QStringLiteral("name"), QString::fromStdString(tag.name())},
            {QStringLiteral("color"), color.value_or(TagColors::clear())},
            {QStringLiteral("hasColor"), color.has_value()},
            {QStringLiteral("isSelected"), m_selectedTagIDs.contains(tag.id())},
        });
    }
    return rows;
}

QString TagListViewModel::editingName() const {
    return TagColors::nameBinding(m_tagToEdit);
}

void TagListViewModel::setEditingName(const QString &name) {
    // Equal text stops here, so a text field bound both ways does not set off another round of
    // signals.
    if (!m_tagToEdit || editingName() == name) {
        return;
    }
    TagColors::setNameBinding(m_tagToEdit, name);
    emit editingChanged();
}

QColor TagListViewModel::editingColor() const {
    return TagColors::colorBinding(m_tagToEdit);
}

void TagListViewModel::setEditingColor(const QColor &color) {
    if (!m_tagToEdit) {
        return;
    }
    TagColors::setColorBinding(m_tagToEdit, color);
    emit editingChanged();
}

QVariantList TagListViewModel::palette() const {
    QVariantList colors;
    for (const QColor &color : TagColors::palette()) {
        colors.append(color);
    }
    return colors;
}

void TagListViewModel::appear() {
    m_isShown = true;
    // Replaces whatever an earlier appearance left. A preselection that changes while the screen
    // is shown has no effect until the next appear().
    m_selectedTagIDs = m_preselectedTagIDs;
    emit selectionChanged();
    emit tagsChanged();
}

void TagListViewModel::disappear() {
    if (!m_isShown) {
        return;
    }
    // Cleared before any signal goes out, so a handler that leads back into disappear() returns at
    // the check above and completed() is not sent twice.
    m_isShown = false;
    setTagToEdit(std::nullopt);
    emit completed(selectedTagIDs());
}

void TagListViewModel::toggleSelection(const QString &tagID) {
    const std::string id = tagID.toStdString();
    // erase() returns how many ids it removed; 0 means the tag was not chosen, so it is added.
    if (!m_selectedTagIDs.erase(id)) {
        m_selectedTagIDs.insert(id);
    }
    emit selectionChanged();
    // Each row map carries isSelected, so the rows have to be read again as well.
    emit tagsChanged();
}

bool TagListViewModel::isSelected(const QString &tagID) const {
    return m_selectedTagIDs.contains(tagID.toStdString());
}

// Signals on entering, leaving or replacing an edit, but stays silent when there was none before
// and is none after, as when the screen closes in list mode.
void TagListViewModel::setTagToEdit(std::optional<Tag> tag) {
    const bool wasEditing = isEditing();
    m_tagToEdit = std::move(tag);
    if (wasEditing || isEditing()) {
        emit editingChanged();
    }
}

void TagListViewModel::startAddingTag() {
    setTagToEdit(Tag(std::nullopt, std::string()));
}

// An id that matches no stored tag changes nothing: the screen stays in the mode it was in.
void TagListViewModel::startEditing(const QString &tagID) {
    const ZerezozuStore *store = m_store.data();
    if (store == nullptr) {
        return;
    }
    for (const Tag &tag : store->userData().tags()) {
        if (tag.id() == tagID.toStdString()) {
            // The tag is passed by value, so typing in the editor does not reach the store's tag
            // before commitEdit().
            setTagToEdit(tag);
            return;
        }
    }
}

void TagListViewModel::commitEdit() {
    if (m_tagToEdit && m_store) {
        // The store logs a failure; the edit ends either way.
        m_store->saveTag(*m_tagToEdit, false);
    }
    setTagToEdit(std::nullopt);
}

void TagListViewModel::cancelEdit() {
    setTagToEdit(std::nullopt);
}

void TagListViewModel::moveTags(const std::set<int> &sources, int destination) {
    ZerezozuStore *store = m_store.data();
    if (store == nullptr) {
        return;
    }
    // The positions in `sources` refer to the order before the move, so that order is captured
    // once. Rows may shift with each dispatch below, which is why the moves themselves name tags
    // by id.
    const std::vector<Tag> ranked = store->userData().rankedTags();
    std::vector<std::string> shownIDs;
    shownIDs.reserve(ranked.size());
    for (const Tag &tag : ranked) {
        shownIDs.push_back(tag.id());
    }
    const RowMove move = RowMove::resolve(shownIDs, sources, destination);

    std::vector<Tag> moved;
    // This list serves only the log line. Positions outside the list are skipped: with three tags,
    // sources {1, 5} log just the tag at 1.
    for (const int source : sources) {
        if (source >= 0 && static_cast<std::size_t>(source) < ranked.size()) {
            moved.push_back(ranked[static_cast<std::size_t>(source)]);
        }
    }
    Log::info("Move tags " + describe(moved) + " from " + std::to_string(move.firstSource) +
                  " to " + std::to_string(destination),
              logSource);

    for (const std::string &id : move.movedIDs) {
        // The try sits inside the loop, so a tag that fails to move does not keep the remaining
        // ones from being tried.
        try {
            store->dispatch(ZerezozuStoreAction::reorderTag(id, move.targetID),
                            ZerezozuStoreActionSource::user);
        } catch (const std::exception &error) {
            Log::error("Failed to reorder tag", &error, storeLogSource);
        }
    }
}

void TagListViewModel::moveTags(const QVariantList &sources, int destination) {
    // The set sorts the positions and merges repeats: [2, 0, 2] becomes {0, 2}.
    std::set<int> positions;
    for (const QVariant &source : sources) {
        positions.insert(source.toInt());
    }
    moveTags(positions, destination);
}

// Nothing is emitted here; the rows refresh through the store's userDataChanged. A chosen tag's id
// stays in the selection after the delete and goes out with completed(); tagIDList() drops it when
// the decision's list is built.
void TagListViewModel::deleteTag(const QString &tagID) {
    if (!m_store) {
        return;
    }
    try {
        m_store->dispatch(ZerezozuStoreAction::removeTag(tagID.toStdString()),
                          ZerezozuStoreActionSource::user);
    } catch (const std::exception &) {
        // A removal that fails leaves the row; there is nothing to tell the user.
    }
}
