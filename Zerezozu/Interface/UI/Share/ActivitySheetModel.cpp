#include "Zerezozu/Interface/UI/Share/ActivitySheetModel.h"

#include "Platform/ShareSheet/ActivityType.h"

#include <QPointer>
#include <QStandardPaths>
#include <QVariantMap>

namespace {

namespace Type = Platform::ShareSheet::SystemActivityType;

QString systemTitle(const QString &activityType) {
    if (activityType == Type::copyToPasteboard) {
        //% "Copy"
        return qtTrId("share_sheet_copy");
    }
    if (activityType == Type::addToiCloudDrive) {
        //% "Save to File…"
        return qtTrId("share_sheet_save_file");
    }
    if (activityType == Type::openInDefaultApp) {
        //% "Open"
        return qtTrId("share_sheet_open");
    }
    if (activityType == Type::mail) {
        //% "Mail"
        return qtTrId("share_sheet_mail");
    }
    return activityType;
}

// The icon font's ligature for a system activity.
QString systemIcon(const QString &activityType) {
    if (activityType == Type::copyToPasteboard) {
        return QStringLiteral("content_copy");
    }
    if (activityType == Type::addToiCloudDrive) {
        return QStringLiteral("save_alt");
    }
    if (activityType == Type::openInDefaultApp) {
        return QStringLiteral("open_in_new");
    }
    return QStringLiteral("mail_outline");
}

QString saveRefusalText(Platform::ShareSheet::ActivityError::Code code) {
    using Code = Platform::ShareSheet::ActivityError::Code;
    switch (code) {
    case Code::invalidDestination:
        //% "Choose an existing folder and a file name without \"/\"."
        return qtTrId("share_sheet_save_invalid");
    case Code::fileExists:
        //% "A file of that name is already there."
        return qtTrId("share_sheet_save_exists");
    default:
        //% "The file could not be saved there."
        return qtTrId("share_sheet_save_failed");
    }
}

} // namespace

ActivitySheetModel::ActivitySheetModel(const ShareItem &item, QObject *parent)
    : QObject(parent)
    , m_controller(item.activityItems, item.configuration.customActivities,
                   item.configuration.excludedSystemActivityTypes) {
    connect(&m_controller, &Platform::ShareSheet::ActivityViewController::finished, this,
            &ActivitySheetModel::closeRequested);
}

QString ActivitySheetModel::title() const {
    for (const Platform::ShareSheet::ActivityItem &item : m_controller.items()) {
        if (const QString *text = std::get_if<QString>(&item)) {
            return *text;
        }
        if (const QUrl *url = std::get_if<QUrl>(&item)) {
            return url->isLocalFile() ? url->fileName() : url->host();
        }
    }
    return {};
}

QString ActivitySheetModel::subtitle() const {
    for (const Platform::ShareSheet::ActivityItem &item : m_controller.items()) {
        if (const QUrl *url = std::get_if<QUrl>(&item)) {
            return url->isLocalFile() ? url->toLocalFile() : url->toDisplayString();
        }
    }
    return {};
}

QVariantList ActivitySheetModel::activities() const {
    QVariantList list;
    for (const auto &entry : m_controller.activities()) {
        list.append(QVariantMap{
            {QStringLiteral("type"), entry.activityType},
            {QStringLiteral("title"),
             entry.isApplicationActivity ? entry.title : systemTitle(entry.activityType)},
            {QStringLiteral("symbol"), entry.isApplicationActivity ? entry.imageName : QString()},
            {QStringLiteral("materialIcon"),
             entry.isApplicationActivity ? QString() : systemIcon(entry.activityType)},
        });
    }
    return list;
}

QString ActivitySheetModel::defaultSaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
                               : documents;
}

void ActivitySheetModel::choose(const QString &activityType) {
    if (m_busy || m_controller.isFinished()) {
        return;
    }
    if (activityType == Type::addToiCloudDrive) {
        m_saveFolder = defaultSaveFolder();
        m_saveName = m_controller.suggestedFileName();
        m_saving = true;
        emit savingChanged();
        return;
    }
    run(activityType);
}

QCoro::Task<void> ActivitySheetModel::run(QString activityType) {
    const QPointer<ActivitySheetModel> self(this);
    m_busy = true;
    emit busyChanged();
    co_await m_controller.perform(activityType);
    if (self) {
        m_busy = false;
        emit busyChanged();
    }
}

void ActivitySheetModel::save(const QString &folder, const QString &name) {
    const std::optional<Platform::ShareSheet::ActivityError::Code> refusal =
        m_controller.saveFile(folder.trimmed(), name);
    const QString error = refusal ? saveRefusalText(*refusal) : QString();
    if (error != m_saveError) {
        m_saveError = error;
        emit saveErrorChanged();
    }
}

void ActivitySheetModel::cancelSaving() {
    m_saving = false;
    m_saveError.clear();
    emit savingChanged();
    emit saveErrorChanged();
}
