/*
 * Fills a list with the history records of one id and refills it whenever the history context
 * reports a change. Setting the id, constructing the model and the context's changed signal all
 * lead to reload(), which fetches the matching records anew inside a model reset. Deleting goes
 * the other way round: remove() and clearAll() only ask the storage, and the list is updated by
 * the reload that follows.
 */
#include "Zerezozu/UI/ZerezozuWheel/HistoryListModel.h"

#include "Platform/Clipboard/Clipboard.h"
#include "Zerezozu/Managers/History/HistoryContext.h"
#include "Zerezozu/Managers/StorageManager.h"
#include "Zerezozu/UI/Presentation/HUD.h"
#include "ZerezozuCore/DateText.h"

#include <QLocale>
#include <exception>

HistoryListModel::HistoryListModel(QObject *parent)
    : HistoryListModel(StorageManager::shared(), parent) {}

HistoryListModel::HistoryListModel(StorageManager &storage, QObject *parent)
    : QAbstractListModel(parent)
    , m_storage(storage) {
    // No id is set yet, so this first call leaves the list empty, but it already connects to a
    // context that exists.
    reload();
}

HistoryListModel::~HistoryListModel() = default;

void HistoryListModel::setZerezozuID(const QString &id) {
    if (m_zerezozuID == id) {
        return;
    }
    m_zerezozuID = id;
    // Emitted before the reload, so a handler of this signal still finds the records of the
    // previous id.
    emit zerezozuIDChanged();
    reload();
}

void HistoryListModel::observeContext() {
    HistoryContext *context = m_storage.modelContext();
    // Stops repeated reloads from connecting again, which would run reload() several times for one
    // change.
    if (context == m_observedContext) {
        return;
    }
    // The QPointer turns null when the context is destroyed; Qt has then dropped the connection
    // itself.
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
    m_records.clear();
    if (HistoryContext *context = m_storage.modelContext(); context && !m_zerezozuID.isEmpty()) {
        const std::string id = m_zerezozuID.toStdString();
        m_records = context->fetch<WheelHistory>(
            [&id](const WheelHistory &record) { return record.zerezozuID() == id; });
    }
    endResetModel();
    // isEmpty shares this signal, and it can only change when the count does.
    if (count() != before) {
        emit countChanged();
    }
}

int HistoryListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const {
    // Rejects invalid indexes, rows out of range and indexes of another model, so the vector
    // access below stays within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const WheelHistory &record = m_records[std::size_t(index.row())];
    switch (role) {
    case RecordIDRole:
        return QString::fromStdString(record.id());
    case Qt::DisplayRole:
    case DescriptionRole:
        return record.description();
    case DateTextRole:
        return dateText(record);
    default:
        return {};
    }
}

QHash<int, QByteArray> HistoryListModel::roleNames() const {
    return {
        {RecordIDRole, "recordID"}, {DescriptionRole, "description"}, {DateTextRole, "dateText"}};
}

QString HistoryListModel::dateText(const WheelHistory &record) {
    // The app's locale (QLocale's default): the language its texts are shown in.
    return QString::fromStdString(ZerezozuCore::abbreviatedDateShortTime(
        record.createdAt().timeIntervalSince1970(),
        ZerezozuCore::Locale(QLocale().name().toStdString())));
}

void HistoryListModel::copy(int row) const {
    if (row < 0 || row >= count()) {
        return;
    }
    Platform::clipboard().setString(m_records[std::size_t(row)].description());
    //% "Copied"
    HUD::showText(qtTrId("common_copied_to_pasteboard"));
}

// Does not edit m_records itself. Only exceptions derived from std::exception are swallowed.
void HistoryListModel::removeRecord(const WheelHistory &record) {
    try {
        m_storage.remove(record);
    } catch (const std::exception &) {
        // A deletion that fails leaves the list showing what the context holds.
    }
}

void HistoryListModel::remove(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    removeRecord(m_records[std::size_t(row)]);
}

void HistoryListModel::clearAll() {
    // What the list shows at this moment, newest first; each deletion reloads the list.
    const std::vector<WheelHistory> listed = m_records;
    // Walking m_records itself would break, because reload() clears it during the loop. A deletion
    // that fails with a std::exception does not stop the ones after it.
    for (const WheelHistory &record : listed) {
        removeRecord(record);
    }
}
