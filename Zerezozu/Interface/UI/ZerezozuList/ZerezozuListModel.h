#pragma once

#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The rows of the decision list: the shown decisions, each with its tags in rank order and
// whether it is the selected one. Rows are identified by the decision's id; a new set of rows
// is applied as removals, moves and insertions where that is cheap, so a view keeps its place
// and its delegates, and as a reset when the order changed throughout (a new sort).
class ZerezozuListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The list's view model owns the rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        IconRole,
        NameRole,
        OptionCountRole,
        SelectedRole,
        // The badge group: one map per dot, with "color" and "xOffset".
        BadgesRole,
        HasTagsRole,
    };
    Q_ENUM(Role)

    struct Row {
        // The store's decision itself, which the row keeps alive with the store's user data;
        // shared with the view model's sorted list: neither a launch nor a keystroke of the
        // search copies a decision.
        std::shared_ptr<const ZerezozuCore::Zerezozu> zerezozu;
        // Its tags in rank order, shared as well, so that a new sort only moves rows; none for
        // a decision without tags.
        std::shared_ptr<const std::vector<ZerezozuCore::Tag>> tags;
        bool selected = false;
    };

    explicit ZerezozuListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    const std::vector<Row> &rows() const { return m_rows; }
    // The decision of a row as it is shown; none outside the rows.
    std::optional<ZerezozuCore::Zerezozu> zerezozu(int row) const;
    std::vector<std::string> ids() const;

    void setRows(std::vector<Row> rows);

signals:
    void countChanged();

private:
    // Applies `rows` as the same rows in a new order and content; false when that would take
    // more steps than a reset is worth.
    bool applyIncrementally(std::vector<Row> &rows);

    std::vector<Row> m_rows;
};
