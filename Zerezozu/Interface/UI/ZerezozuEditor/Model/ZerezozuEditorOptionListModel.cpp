#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/ZerezozuEditorOptionListModel.h"

#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/OptionWeightField.h"

namespace {

// Field by field as stored: a weight never set differs from a weight set to 1 here, because
// the row shows them differently.
bool sameRow(const ZerezozuEditorOptionListModel::Row &lhs,
             const ZerezozuEditorOptionListModel::Row &rhs) {
    return lhs.option.id() == rhs.option.id() && lhs.option.name() == rhs.option.name() &&
           lhs.option.weightAsSet() == rhs.option.weightAsSet() &&
           lhs.option.enabledAsSet() == rhs.option.enabledAsSet() &&
           lhs.option.color() == rhs.option.color() && lhs.probability == rhs.probability &&
           lhs.fromLanguageModel == rhs.fromLanguageModel && lhs.index == rhs.index;
}

} // namespace

ZerezozuEditorOptionListModel::ZerezozuEditorOptionListModel(QObject *parent)
    : QAbstractListModel(parent) {}

void ZerezozuEditorOptionListModel::setRows(std::vector<Row> rows) {
    const std::size_t oldCount = m_rows.size();
    const std::size_t newCount = rows.size();
    // The ids the old and the new list share at the front and at the back stay rows in place;
    // the block between them is removed and inserted.
    std::size_t prefix = 0;
    while (prefix < oldCount && prefix < newCount &&
           m_rows[prefix].option.id() == rows[prefix].option.id()) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           m_rows[oldCount - 1 - suffix].option.id() == rows[newCount - 1 - suffix].option.id()) {
        ++suffix;
    }

    const std::size_t removedEnd = oldCount - suffix;
    const std::size_t insertedEnd = newCount - suffix;
    if (removedEnd > prefix) {
        beginRemoveRows(QModelIndex(), int(prefix), int(removedEnd - 1));
        m_rows.erase(m_rows.begin() + std::ptrdiff_t(prefix),
                     m_rows.begin() + std::ptrdiff_t(removedEnd));
        endRemoveRows();
    }
    if (insertedEnd > prefix) {
        beginInsertRows(QModelIndex(), int(prefix), int(insertedEnd - 1));
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(prefix),
                      rows.begin() + std::ptrdiff_t(prefix),
                      rows.begin() + std::ptrdiff_t(insertedEnd));
        endInsertRows();
    }
    // Now the ids match row by row; tell the views about the rows whose content changed.
    for (std::size_t row = 0; row < newCount; ++row) {
        if (!sameRow(m_rows[row], rows[row])) {
            m_rows[row] = std::move(rows[row]);
            const QModelIndex changed = index(int(row));
            emit dataChanged(changed, changed);
        }
    }
    // The rows behind an insertion or removal moved: their place among the shown rows changed.
    if (oldCount != newCount && insertedEnd < newCount) {
        emit dataChanged(index(int(insertedEnd)), index(int(newCount - 1)), {shownRowRole});
    }
    if (oldCount != newCount) {
        emit countChanged();
    }
}

int ZerezozuEditorOptionListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ZerezozuEditorOptionListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size()) {
        return {};
    }
    const Row &row = m_rows[std::size_t(index.row())];
    const ZerezozuCore::Option &option = row.option;
    switch (role) {
    case Qt::DisplayRole:
    case nameRole:
        return QString::fromStdString(option.name());
    case optionIdRole:
        return QString::fromStdString(option.id());
    case weightRole:
        return option.weightAsSet() ? QVariant(double(*option.weightAsSet())) : QVariant();
    case weightTextRole:
        return OptionWeightField::textForWeight(option.weightAsSet());
    case colorRole:
        return option.color() ? QString::fromStdString(*option.color()) : QString();
    case enabledRole:
        return option.enabled();
    case isValidRole:
        return option.isValid();
    case probabilityRole:
        return row.probability ? QVariant(double(*row.probability)) : QVariant();
    case shareTextRole:
        return OptionWeightField::shareText(row.probability);
    case sourceRole:
        return row.fromLanguageModel ? QStringLiteral("ai") : QStringLiteral("user");
    case indexRole:
        return row.index;
    case shownRowRole:
        return index.row();
    default:
        return {};
    }
}

QHash<int, QByteArray> ZerezozuEditorOptionListModel::roleNames() const {
    return {
        {optionIdRole, "optionId"},   {nameRole, "name"},
        {weightRole, "weight"},       {weightTextRole, "weightText"},
        {colorRole, "color"},         {enabledRole, "enabled"},
        {isValidRole, "isValid"},     {probabilityRole, "probability"},
        {shareTextRole, "shareText"}, {sourceRole, "source"},
        {indexRole, "index"},         {shownRowRole, "shownRow"},
    };
}

int ZerezozuEditorOptionListModel::rowOf(const QString &optionId) const {
    const std::string id = optionId.toStdString();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].option.id() == id) {
            return int(row);
        }
    }
    return -1;
}
