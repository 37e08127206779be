#pragma once

#include "ZerezozuCore/Date.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <string>
#include <vector>

class HistoryContext;
class StorageManager;

// The recorded results of one tool, newest first, as the history list shows them: for the wheel
// those of one decision, for the number and coin tools all of theirs (`kind`). It follows the
// history context, so a result written or deleted anywhere shows at once. Copy puts a record's
// text on the pasteboard with a toast (for a coin the side's name); delete and clear go through
// the history storage and ignore failures (the list shows whatever the context then holds).
// Clear removes exactly the records listed, so other decisions' results stay. Without set-up
// history storage the list is empty. Main thread only.
class HistoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString zerezozuID READ zerezozuID WRITE setZerezozuID NOTIFY zerezozuIDChanged)
    // "wheel" (the default), "number" or "coin".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY countChanged)

public:
    // FaceImageRole: a coin record's face picture ("coin_<design>_<side>"); empty otherwise.
    enum Role { RecordIDRole = Qt::UserRole + 1, DescriptionRole, DateTextRole, FaceImageRole };
    Q_ENUM(Role)

    // Over the shared history storage.
    explicit HistoryListModel(QObject *parent = nullptr);
    // Over another storage (tests); it outlives the model.
    explicit HistoryListModel(StorageManager &storage, QObject *parent = nullptr);
    ~HistoryListModel() override;

    QString zerezozuID() const { return m_zerezozuID; }
    void setZerezozuID(const QString &id);
    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    int count() const { return static_cast<int>(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A record's date in the current locale: short date and short time.
    static QString dateText(ZerezozuCore::Date createdAt);

    Q_INVOKABLE void copy(int row) const;
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void clearAll();

signals:
    void zerezozuIDChanged();
    void kindChanged();
    void countChanged();

private:
    void observeContext();
    void reload();

    // One listed record, whatever its model.
    struct Row {
        std::string id;
        QString description;
        ZerezozuCore::Date createdAt;
        QString faceImage;
        // Deletes the record through the storage (throws as StorageManager::remove does).
        std::function<void(StorageManager &)> remove;
    };
    template<class History>
    static std::vector<Row> rows(const std::vector<History> &records);

    StorageManager &m_storage;
    QPointer<HistoryContext> m_observedContext;
    QString m_zerezozuID;
    QString m_kind = QStringLiteral("wheel");
    std::vector<Row> m_records;
};
