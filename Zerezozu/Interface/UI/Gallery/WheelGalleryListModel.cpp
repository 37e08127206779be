/*
 * Turns gallery items into rows for a Qt view: data() answers each role from m_items, with
 * fallbacks for a missing icon or description and a subtitle assembled on demand. setItems() is
 * the one way in for new content. It compares the incoming list with the shown one, then does
 * nothing, appends or resets, so the signals the view gets match the change.
 */
#include "Zerezozu/Interface/UI/Gallery/WheelGalleryListModel.h"

#include "ZerezozuCore/Zerezozu.h"

#include <QStringList>
#include <algorithm>

WheelGalleryListModel::WheelGalleryListModel(QObject *parent)
    : QAbstractListModel(parent) {}

int WheelGalleryListModel::rowCount(const QModelIndex &parent) const {
    // A flat list: no row has children, so any valid parent gets zero.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> WheelGalleryListModel::roleNames() const {
    return {{IdRole, "zerezozuID"},
            {IconRole, "icon"},
            {NameRole, "name"},
            {DescriptionRole, "itemDescription"},
            {SubtitleRole, "subtitle"}};
}

// Joins the parts that exist, so the separator appears only between two of them. An option count
// of 0 is still written when it is set, while a save count of 0 is left out.
QString WheelGalleryListModel::subtitle(const ZerezozuListItem &item) {
    QStringList parts;
    if (item.optionCount) {
        //% "%1 option(s)"
        parts << qtTrId("zerezozu_option_count", static_cast<int>(*item.optionCount))
                     .arg(*item.optionCount);
    }
    if (item.saveCount > 0) {
        //% "%1 save(s)"
        parts << qtTrId("wheel_gallery_save_count", static_cast<int>(item.saveCount))
                     .arg(item.saveCount);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString WheelGalleryListModel::description(const ZerezozuListItem &item) {
    return item.description ? QString::fromStdString(*item.description).trimmed() : QString();
}

QVariant WheelGalleryListModel::data(const QModelIndex &index, int role) const {
    // The row is checked against the current count because an index may outlive a reset to a
    // shorter list.
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const ZerezozuListItem &item = m_items[static_cast<size_t>(index.row())];
    switch (role) {
    case IdRole:
        return QString::fromStdString(item.id);
    case IconRole:
        // An icon that is set but empty counts as none.
        return QString::fromStdString(item.icon && !item.icon->empty()
                                          ? *item.icon
                                          : std::string(ZerezozuCore::Zerezozu::defaultIcon));
    case NameRole:
        return QString::fromStdString(item.name);
    case DescriptionRole:
        return description(item);
    case SubtitleRole:
        return subtitle(item);
    default:
        return {};
    }
}

void WheelGalleryListModel::setItems(const std::vector<ZerezozuListItem> &items) {
    // True when the new list starts with every shown row unchanged in all compared fields. The
    // size test comes first because std::equal would otherwise read past the end of a shorter
    // list. An empty model takes the reset path.
    const bool continues =
        items.size() >= m_items.size() && !m_items.empty() &&
        std::equal(m_items.begin(), m_items.end(), items.begin(),
                   [](const ZerezozuListItem &a, const ZerezozuListItem &b) {
                       return a.id == b.id && a.name == b.name && a.icon == b.icon &&
                              a.description == b.description && a.optionCount == b.optionCount &&
                              a.saveCount == b.saveCount;
                   });
    if (continues) {
        if (items.size() == m_items.size()) {
            return;
        }
        // The range is inclusive: with 20 rows shown and 45 given, rows 20 to 44 are announced.
        // The insertion must stay between the begin and end calls.
        beginInsertRows({}, count(), static_cast<int>(items.size()) - 1);
        m_items.insert(m_items.end(), items.begin() + static_cast<std::ptrdiff_t>(m_items.size()),
                       items.end());
        endInsertRows();
    } else {
        beginResetModel();
        m_items = items;
        endResetModel();
    }
    emit countChanged();
}
