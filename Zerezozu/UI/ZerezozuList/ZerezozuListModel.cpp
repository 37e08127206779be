/*
 * Keeps the rows of a flat list and turns each new set of rows into removals, moves and insertions
 * that a view can follow, instead of rebuilding everything. setRows() is the way in: it first
 * tries applyIncrementally(), which matches old and new rows by id, and falls back to a model
 * reset when that declines. Views read the result through rowCount(), data() and the names in
 * roleNames(), while zerezozu() and ids() hand out copies that later updates do not touch.
 */
#include "Zerezozu/UI/ZerezozuList/ZerezozuListModel.h"

#include "Zerezozu/UI/Tag/TagColors.h"

#include <QVariantMap>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Beyond this many single-row moves a reset is cheaper for the view than moving rows.
constexpr std::size_t maximumMoves = 32;

} // namespace

ZerezozuListModel::ZerezozuListModel(QObject *parent)
    : QAbstractListModel(parent) {}

int ZerezozuListModel::rowCount(const QModelIndex &parent) const {
    // A valid parent would be one of the list's own rows, and those have no children.
    return parent.isValid() ? 0 : count();
}

QVariant ZerezozuListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const Row &row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole:
        return QString::fromStdString(row.zerezozu.id());
    case IconRole:
        return QString::fromStdString(
            row.zerezozu.icon().value_or(std::string(ZerezozuCore::Zerezozu::defaultIcon)));
    case Qt::DisplayRole:
    case NameRole:
        return QString::fromStdString(row.zerezozu.name());
    case OptionCountRole:
        return static_cast<int>(row.zerezozu.options().size());
    case SelectedRole:
        return row.selected;
    case BadgesRole: {
        QVariantList badges;
        for (const TagColors::Badge &badge : TagColors::badges(row.tags)) {
            badges.append(QVariantMap{{QStringLiteral("color"), badge.color},
                                      {QStringLiteral("xOffset"), badge.xOffset}});
        }
        return badges;
    }
    case HasTagsRole:
        return !row.tags.empty();
    default:
        return {};
    }
}

// QML delegates bind to these names, so renaming one means changing the delegates that use it.
// Qt::DisplayRole is answered by data() but gets no name here.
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
    return m_rows[static_cast<std::size_t>(row)].zerezozu;
}

std::vector<std::string> ZerezozuListModel::ids() const {
    std::vector<std::string> ids;
    ids.reserve(m_rows.size());
    for (const Row &row : m_rows) {
        ids.push_back(row.zerezozu.id());
    }
    return ids;
}

void ZerezozuListModel::setRows(std::vector<Row> rows) {
    const int oldCount = count();
    // A false return comes before m_rows is changed or anything is moved out of rows, so the reset
    // still receives the complete input.
    if (!applyIncrementally(rows)) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    if (count() != oldCount) {
        emit countChanged();
    }
}

// Works in the order removals, moves, insertions. Once the leaving rows are gone, row i can be
// compared directly with target[i]; the new rows then go in at their final positions.
bool ZerezozuListModel::applyIncrementally(std::vector<Row> &rows) {
    std::unordered_set<std::string> newIDs;
    newIDs.reserve(rows.size());
    for (const Row &row : rows) {
        newIDs.insert(row.zerezozu.id());
    }
    if (newIDs.size() != rows.size()) {
        return false; // two rows with one id: positions would be ambiguous
    }

    // The rows that stay, in their new order, to count the moves before touching anything.
    std::vector<std::string> kept;
    std::unordered_set<std::string> oldIDs;
    for (const Row &row : m_rows) {
        oldIDs.insert(row.zerezozu.id());
        if (newIDs.contains(row.zerezozu.id())) {
            kept.push_back(row.zerezozu.id());
        }
    }
    std::vector<std::string> target;
    target.reserve(kept.size());
    for (const Row &row : rows) {
        if (oldIDs.contains(row.zerezozu.id())) {
            target.push_back(row.zerezozu.id());
        }
    }
    // Dry run of the moves below on a copy of the ids, so that giving up costs the view nothing.
    // Moves only pull rows up: [A,B,C] to [C,A,B] takes one move, but [A,B,C] to [B,C,A] takes
    // two, since B and C each pass A. Sending the first of 34 kept rows to the end therefore needs
    // 33 moves and ends in a reset.
    std::size_t moves = 0;
    {
        std::vector<std::string> simulated = kept;
        for (std::size_t i = 0; i < target.size(); ++i) {
            if (simulated[i] == target[i]) {
                continue;
            }
            if (++moves > maximumMoves) {
                return false;
            }
            const auto from = std::find(simulated.begin() + static_cast<std::ptrdiff_t>(i),
                                        simulated.end(), target[i]);
            std::rotate(simulated.begin() + static_cast<std::ptrdiff_t>(i), from, from + 1);
        }
    }

    // Removals, last block first, each contiguous block at once.
    for (int end = count() - 1; end >= 0;) {
        if (newIDs.contains(m_rows[static_cast<std::size_t>(end)].zerezozu.id())) {
            --end;
            continue;
        }
        int begin = end;
        while (begin > 0 &&
               !newIDs.contains(m_rows[static_cast<std::size_t>(begin - 1)].zerezozu.id())) {
            --begin;
        }
        // Working from the end keeps the lower indexes valid. If rows 1, 2 and 4 of five leave,
        // the first pass removes 4 to 4 and the next one 1 to 2.
        beginRemoveRows(QModelIndex(), begin, end);
        m_rows.erase(m_rows.begin() + begin, m_rows.begin() + end + 1);
        endRemoveRows();
        end = begin - 1;
    }

    // Moves, so that the kept rows stand in their new order.
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (m_rows[i].zerezozu.id() == target[i]) {
            continue;
        }
        // Rows before i are already settled and row i has just failed the comparison, so the
        // search starts behind it.
        std::size_t from = i + 1;
        while (m_rows[from].zerezozu.id() != target[i]) {
            ++from;
        }
        // The change to m_rows must sit between the begin and end calls. Since from is greater
        // than i, the destination i is also the row's final index; the rotation shifts the rows in
        // between down by one.
        beginMoveRows(QModelIndex(), static_cast<int>(from), static_cast<int>(from), QModelIndex(),
                      static_cast<int>(i));
        std::rotate(m_rows.begin() + static_cast<std::ptrdiff_t>(i),
                    m_rows.begin() + static_cast<std::ptrdiff_t>(from),
                    m_rows.begin() + static_cast<std::ptrdiff_t>(from) + 1);
        endMoveRows();
    }

    // Insertions in ascending order, each contiguous block at once; then every kept row takes
    // its new content.
    std::size_t position = 0;
    while (position < rows.size()) {
        // Everything before position is final, so the same index fits both vectors. A kept row is
        // overwritten even if its content is equal.
        if (oldIDs.contains(rows[position].zerezozu.id())) {
            m_rows[position] = std::move(rows[position]);
            ++position;
            continue;
        }
        std::size_t end = position;
        // Looks only at rows ahead of position, whose ids have not been moved out yet.
        while (end + 1 < rows.size() && !oldIDs.contains(rows[end + 1].zerezozu.id())) {
            ++end;
        }
        beginInsertRows(QModelIndex(), static_cast<int>(position), static_cast<int>(end));
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(position),
                      std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(position)),
                      std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(end) + 1));
        endInsertRows();
        position = end + 1;
    }
    // No comparison of contents was made, so the whole range is announced, without a role list,
    // which tells views that any role may differ.
    if (!m_rows.empty()) {
        emit dataChanged(index(0), index(count() - 1));
    }
    return true;
}
