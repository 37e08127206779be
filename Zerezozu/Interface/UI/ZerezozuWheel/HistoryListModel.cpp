/*
 * Shows stored history records as uniform rows, rebuilding the whole row vector when the decision
 * id, the kind or the observed history context changes. The record type matters only while rows
 * are built: each row carries a closure that deletes its own record, so removal and clearing work
 * alike for wheel, number and coin. Deletions do not edit the rows directly; the new state comes
 * back through the context's change signal, which runs the same reload as the setters.
 */
#include "Zerezozu/Interface/UI/ZerezozuWheel/HistoryListModel.h"

#include "Platform/Clipboard/Clipboard.h"
#include "Zerezozu/Domain/Managers/History/HistoryContext.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/CoinHistory.h"
#include "Zerezozu/Domain/Models/NumberHistory.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QLocale>
#include <exception>
#include <type_traits>

HistoryListModel::HistoryListModel(QObject *parent)
    : HistoryListModel(StorageManager::shared(), parent) {}

HistoryListModel::HistoryListModel(StorageManager &storage, QObject *parent)
    : QAbstractListModel(parent)
    , m_storage(storage) {
    // With the default kind and no decision id this finds no rows, but it connects to a context
    // that is already set up.
    reload();
}

HistoryListModel::~HistoryListModel() = default;

void HistoryListModel::setZerezozuID(const QString &id) {
    if (m_zerezozuID == id) {
        return;
    }
    m_zerezozuID = id;
    // Emitted before the reload, so a directly connected handler still sees the rows of the
    // previous decision. setKind() has the same order.
    emit zerezozuIDChanged();
    reload();
}

void HistoryListModel::setKind(const QString &kind) {
    if (m_kind == kind) {
        return;
    }
    m_kind = kind;
    emit kindChanged();
    reload();
}

template<class History>
std::vector<HistoryListModel::Row> HistoryListModel::rows(const std::vector<History> &records) {
    std::vector<Row> rows;
    rows.reserve(records.size());
    for (const History &record : records) {
        QString faceImage;
        // Resolved at compile time, so the other record types need no coinType() or result(). Raw
        // values "a" and "b" would give "coin_a_b".
        if constexpr (std::is_same_v<History, CoinHistory>) {
            faceImage = QStringLiteral("coin_") + QString::fromUtf8(rawValue(record.coinType())) +
                        QLatin1Char('_') + QString::fromUtf8(rawValue(record.result()));
        }
        // The closure holds its own copy of the record, because the fetched vector is gone by the
        // time a row is deleted.
        rows.push_back({record.id(), record.description(), record.createdAt(), faceImage,
                        [record](StorageManager &storage) { storage.remove(record); }});
    }
    return rows;
}

void HistoryListModel::observeContext() {
    HistoryContext *context = m_storage.modelContext();
    // reload() calls this on every run and is itself the connected slot; without this check each
    // reload would add another connection and later changes would reload several times.
    if (context == m_observedContext) {
        return;
    }
    // The guarded pointer is null if the old context was destroyed, and then there is nothing left
    // to disconnect.
    if (m_observedContext) {
        disconnect(m_observedContext, nullptr, this, nullptr);
    }
    m_observedContext = context;
    if (context) {
        connect(context, &HistoryContext::changed, this, &HistoryListModel::reload);
    }
}

void HistoryListModel::reload() {
    // The storage may be set up after the list was made.
    observeContext();
    const int before = count();
    beginResetModel();
    // Cleared first, so a missing context or a wheel list without a decision id ends up empty
    // instead of keeping old rows.
    m_records.clear();
    if (HistoryContext *context = m_storage.modelContext()) {
        if (m_kind == QLatin1String("number")) {
            m_records = rows(context->fetch<NumberHistory>());
        } else if (m_kind == QLatin1String("coin")) {
            // Any kind other than "number" and "coin" ends in this last branch and is treated as
            // the wheel.
            m_records = rows(context->fetch<CoinHistory>());
        } else if (!m_zerezozuID.isEmpty()) {
            const std::string id = m_zerezozuID.toStdString();
            m_records = rows(context->fetch<WheelHistory>(
                [&id](const WheelHistory &record) { return record.zerezozuID() == id; }));
        }
    }
    endResetModel();
    // Compared with the size before the reset: replacing three rows by three others resets the
    // model but emits no countChanged().
    if (count() != before) {
        emit countChanged();
    }
}

int HistoryListModel::rowCount(const QModelIndex &parent) const {
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const {
    // Also rejects rows past the end, which makes the unchecked access below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row &record = m_records[std::size_t(index.row())];
    switch (role) {
    case RecordIDRole:
        return QString::fromStdString(record.id);
    case Qt::DisplayRole:
    case DescriptionRole:
        return record.description;
    case DateTextRole:
        return dateText(record.createdAt);
    case FaceImageRole:
        return record.faceImage;
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryListModel::roleNames() const {
    // Qt::DisplayRole has no name here, so QML reads the text as "description" while C++ callers
    // can use either role.
    return {{RecordIDRole, "recordID"},
            {DescriptionRole, "description"},
            {DateTextRole, "dateText"},
            {FaceImageRole, "faceImage"}};
}

QString HistoryListModel::dateText(ZerezozuCore::Date createdAt) {
    return UIHelper::dateTimeText(createdAt);
}

void HistoryListModel::copy(int row) const {
    if (row < 0 || row >= count()) {
        return;
    }
    Platform::clipboard().setString(m_records[std::size_t(row)].description);
    //% "Copied"
    HUD::showText(qtTrId("common_copied_to_pasteboard"));
}

void HistoryListModel::remove(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    // Held apart: the deletion reloads the list.
    const std::function<void(StorageManager &)> removal = m_records[std::size_t(row)].remove;
    try {
        // Called in place, the closure and its captured record would be destroyed by the reload's
        // clear() while still running.
        removal(m_storage);
    } catch (const std::exception &) {
        // A deletion that fails leaves the list showing what the context holds.
    }
}

void HistoryListModel::clearAll() {
    // What the list shows at this moment, newest first; each deletion reloads the list.
    const std::vector<Row> listed = m_records;
    // Looping over m_records itself would leave dangling iterators after the first reload. With
    // rows A, B and C where B throws, A and C are still deleted.
    for (const Row &record : listed) {
        try {
            record.remove(m_storage);
        } catch (const std::exception &) {
            // One failure does not stop the others.
        }
    }
}
