/*
 * Serves the kept rows to a view by role and replaces them as a whole through setRows(). A
 * replacement is first tried as the removals, moves and insertions that rowChanges() finds, each
 * wrapped in the matching begin and end calls; when that is refused, the model resets. Either way
 * m_rows holds the given rows afterwards, and countChanged() comes last, only when the size
 * differs.
 */
#include "Zerezozu/Interface/UI/ZerezozuList/ZerezozuListModel.h"

#include "Zerezozu/Interface/UI/Tag/TagColors.h"
#include "Zerezozu/Interface/UI/ZerezozuList/RowChanges.h"

#include <QVariantMap>
#include <algorithm>

namespace {

// Beyond this many single-row moves a reset is cheaper for the view than moving rows.
constexpr std::size_t maximumMoves = 32;

} // namespace

ZerezozuListModel::ZerezozuListModel(QObject *parent)
    : QAbstractListModel(parent) {}

int ZerezozuListModel::rowCount(const QModelIndex &parent) const {
    // A valid parent is a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant ZerezozuListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const Row &row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole:
        return QString::fromStdString(row.zerezozu->id());
    case IconRole:
        return QString::fromStdString(
            row.zerezozu->icon().value_or(std::string(ZerezozuCore::Zerezozu::defaultIcon)));
    case Qt::DisplayRole:
    case NameRole:
        return QString::fromStdString(row.zerezozu->name());
    case OptionCountRole:
        return static_cast<int>(row.zerezozu->options().size());
    case SelectedRole:
        return row.selected;
    case BadgesRole: {
        QVariantList badges;
        // No tags gives an empty list rather than an invalid value, so a delegate can go through
        // it without a check.
        if (!row.tags) {
            return badges;
        }
        for (const TagColors::Badge &badge : TagColors::badges(*row.tags)) {
            badges.append(QVariantMap{{QStringLiteral("color"), badge.color},
                                      {QStringLiteral("xOffset"), badge.xOffset}});
        }
        return badges;
    }
    case HasTagsRole:
        return row.tags && !row.tags->empty();
    default:
        return {};
    }
}

QHash<int, QByteArray> ZerezozuListModel::roleNames() const {
    return {
        {IdRole, "zerezozuID"},           {IconRole, "decisionIcon"}, {NameRole, "name"},
        {OptionCountRole, "optionCount"}, {SelectedRole, "selected"}, {BadgesRole, "badges"},
        {HasTagsRole, "hasTags"},
    };
}

std::optional<ZerezozuCore::Zerezozu> ZerezozuListModel::zerezozu(int row) const {
    if (row < 0 || row >= count()) {
        return std::nullopt;
    }
    // A copy, so the result outlives a later replacement of the rows.
    return *m_rows[static_cast<std::size_t>(row)].zerezozu;
}

std::vector<std::string> ZerezozuListModel::ids() const {
    std::vector<std::string> ids;
    ids.reserve(m_rows.size());
    for (const Row &row : m_rows) {
        ids.push_back(row.zerezozu->id());
    }
    return ids;
}

void ZerezozuListModel::setRows(std::vector<Row> rows) {
    const int oldCount = count();
    // A false result comes before either m_rows or `rows` has been touched, so the reset can still
    // move `rows` in whole.
    if (!applyIncrementally(rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    if (count() != oldCount) {
        emit countChanged();
    }
}

bool ZerezozuListModel::applyIncrementally(std::vector<Row> &rows) {
    // The same rows in the same order (a keystroke that changed no match): only the content.
    const bool sameRows = std::equal(
        m_rows.begin(), m_rows.end(), rows.begin(), rows.end(),
        [](const Row &old, const Row &now) { return old.zerezozu->id() == now.zerezozu->id(); });
    if (sameRows) {
        m_rows = std::move(rows);
        // Two empty lists count as the same rows too, and there is then no last row to name.
        if (!m_rows.empty()) {
            emit dataChanged(index(0), index(count() - 1));
        }
        return true;
    }
    // The ids as the rows' decisions hold them, which outlive this.
    const auto idsOf = [](const std::vector<Row> &of) {
        std::vector<std::string_view> ids;
        ids.reserve(of.size());
        for (const Row &row : of) {
            ids.push_back(row.zerezozu->id());
        }
        return ids;
    };
    // For example, A B C D becoming C A E gives: remove 3, remove 1, move 1 to 0, insert 2.
    const std::optional<std::vector<RowChange>> changes =
        rowChanges(idsOf(m_rows), idsOf(rows), maximumMoves);
    if (!changes) {
        return false;
    }

    // Every row that stays takes its new content once the insertions before it are done.
    std::size_t updated = 0;
    // `updated` counts the leading rows that are final. Below `end` an index names the same
    // decision in both vectors only when the removals, the moves and the insertions before `end`
    // have run, so this must not be called earlier.
    const auto updateUpTo = [&](std::size_t end) {
        for (; updated < end; ++updated) {
            m_rows[updated] = std::move(rows[updated]);
        }
    };
    for (const RowChange &change : *changes) {
        const auto first = static_cast<std::ptrdiff_t>(change.first);
        const auto last = static_cast<std::ptrdiff_t>(change.last);
        switch (change.kind) {
        case RowChange::Kind::remove:
            // The begin call needs the old rows still in place, the end call the new ones, so
            // m_rows changes strictly between the two.
            beginRemoveRows(QModelIndex(), change.first, change.last);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
            endRemoveRows();
            break;
        case RowChange::Kind::move:
            // Qt takes the row to insert before as the destination. Since moves only go upwards,
            // that is also the final position: moving row 2 of A B C to 0 gives C A B in both the
            // call and the rotation.
            beginMoveRows(QModelIndex(), change.first, change.first, QModelIndex(),
                          change.destination);
            std::rotate(m_rows.begin() + change.destination, m_rows.begin() + first,
                        m_rows.begin() + first + 1);
            endMoveRows();
            break;
        case RowChange::Kind::insert:
            updateUpTo(static_cast<std::size_t>(change.first));
            beginInsertRows(QModelIndex(), change.first, change.last);
            m_rows.insert(m_rows.begin() + first, std::make_move_iterator(rows.begin() + first),
                          std::make_move_iterator(rows.begin() + last + 1));
            endInsertRows();
            // The inserted rows came out of `rows` complete, so they are skipped: moving from them
            // a second time would empty them.
            updated = static_cast<std::size_t>(change.last) + 1;
            break;
        }
    }
    // The rows behind the last insertion, or all of them when nothing was inserted.
    updateUpTo(rows.size());
    if (!m_rows.empty()) {
        emit dataChanged(index(0), index(count() - 1));
    }
    return true;
}
