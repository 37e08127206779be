#pragma once

#include "Zerezozu/Models/WheelHistory.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

class HistoryContext;
class StorageManager;

// The recorded results of one decision's wheel, newest first, as the history list shows them;
// it follows the history context, so a result written or deleted anywhere shows at once.
// Copy puts a record's text on the pasteboard with a toast; delete and clear go through the
// history storage and ignore failures (the list shows whatever the context then holds). Clear
// removes exactly the records listed, so other decisions' results stay. Without set-up history
// storage the list is empty. Main thread only.
class HistoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString zerezozuID READ zerezozuID WRITE setZerezozuID NOTIFY zerezozuIDChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY countChanged)

public:
    enum Role { RecordIDRole = Qt::UserRole + 1, DescriptionRole, DateTextRole };
    Q_ENUM(Role)

    // Over the shared history storage.
    explicit HistoryListModel(QObject *parent = nullptr);
    // Over another storage (tests); it outlives the model.
    explicit HistoryListModel(StorageManager &storage, QObject *parent = nullptr);
    ~HistoryListModel() override;

    QString zerezozuID() const { return m_zerezozuID; }
    void setZerezozuID(const QString &id);
    int count() const { return static_cast<int>(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The record's date in the current locale: short date and short time.
    static QString dateText(const WheelHistory &record);

    Q_INVOKABLE void copy(int row) const;
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void clearAll();

    const std::vector<WheelHistory> &records() const { return m_records; }

signals:
    void zerezozuIDChanged();
    void countChanged();

private:
    void observeContext();
    void reload();
    void removeRecord(const WheelHistory &record);

    StorageManager &m_storage;
    QPointer<HistoryContext> m_observedContext;
    QString m_zerezozuID;
    std::vector<WheelHistory> m_records;
};
