#pragma once

#include "ZerezozuCore/Option.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The option rows of the editor: the options it shows, with each row's share of the wheel and
// where the option came from. Changes to the list arrive as whole lists; the model tells its
// views only what changed (rows in place, or the block that differs between the old and the
// new list), so rows that did not change keep their delegates and their focus.
class ZerezozuEditorOptionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor's view model makes its option rows.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        optionIdRole = Qt::UserRole + 1,
        nameRole,
        weightRole,
        weightTextRole,
        colorRole,
        enabledRole,
        isValidRole,
        probabilityRole,
        shareTextRole,
        sourceRole,
        indexRole,
        // The row's place among the shown rows ("index" is the option's place in the decision).
        shownRowRole,
    };

    // One shown row.
    struct Row {
        ZerezozuCore::Option option;
        // Share of the wheel in percent, none when no share is shown.
        std::optional<float> probability;
        bool fromLanguageModel = false;
        // Position among all options of the decision.
        int index = 0;

        friend bool operator==(const Row &, const Row &) = default;
    };

    explicit ZerezozuEditorOptionListModel(QObject *parent = nullptr);

    void setRows(std::vector<Row> rows);
    const std::vector<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the option with this id, or -1.
    Q_INVOKABLE int rowOf(const QString &optionId) const;

signals:
    void countChanged();

private:
    std::vector<Row> m_rows;
};
