#include "Zerezozu/Interface/UI/Share/ZerezozuItemSources.h"

#include "Platform/ShareSheet/ActivityType.h"
#include "Platform/ShareSheet/FileNames.h"
#include "Platform/ShareSheet/PrivateShareFolder.h"
#include "Zerezozu/Domain/Extensions/String+Utils.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"
#include "ZerezozuCore/JsonCoding.h"

#include <QDir>
#include <QSaveFile>

QString iconOf(const ZerezozuCore::Zerezozu &zerezozu) {
    const std::optional<std::string> &icon = zerezozu.icon();
    return QString::fromStdString(
        icon && !icon->empty() ? *icon : std::string(ZerezozuCore::Zerezozu::defaultIcon));
}

ZerezozuContentItemSource::ZerezozuContentItemSource(ZerezozuCore::Zerezozu zerezozu,
                                                     std::optional<QUrl> shareLink)
    : m_zerezozu(std::move(zerezozu))
    , m_shareLink(std::move(shareLink)) {}

Platform::ShareSheet::ActivityValue ZerezozuContentItemSource::placeholderItem() const {
    return QString::fromStdString(m_zerezozu.name());
}

std::optional<QString> ZerezozuContentItemSource::subject(const QString &) const {
    return QString::fromStdString(m_zerezozu.name());
}

std::optional<Platform::ShareSheet::ActivityValue>
ZerezozuContentItemSource::item(const QString &activityType) {
    if (activityType == ActivityType::copyAsPlainText) {
        return QString::fromStdString(m_zerezozu.plainText());
    }
    namespace System = Platform::ShareSheet::SystemActivityType;
    if (activityType == System::addToiCloudDrive || activityType == System::airDrop) {
        if (std::optional<QUrl> file = writeFile()) {
            return *file;
        }
        return std::nullopt;
    }
    if (m_shareLink) {
        return *m_shareLink;
    }
    return std::nullopt;
}

std::optional<QUrl> ZerezozuContentItemSource::writeFile() const {
    std::string json;
    try {
        json = ZerezozuCore::JsonEncoder().encode(m_zerezozu);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const std::optional<QString> folder = Platform::ShareSheet::privateShareFolder();
    if (!folder) {
        return std::nullopt;
    }
    // The name is the user's text: it becomes one plain file name, never a path.
    const QString path = QDir(*folder).filePath(Platform::ShareSheet::safeFileName(
        QString::fromStdString(m_zerezozu.name()), QStringLiteral("wwcs")));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(json.data(), static_cast<qint64>(json.size())) !=
            static_cast<qint64>(json.size()) ||
        !file.commit()) {
        return std::nullopt;
    }
    return QUrl::fromLocalFile(path);
}

ZerezozuImageItemSource::ZerezozuImageItemSource(ZerezozuCore::Zerezozu zerezozu)
    : m_zerezozu(std::move(zerezozu)) {}

Platform::ShareSheet::ActivityValue ZerezozuImageItemSource::placeholderItem() const {
    return QString::fromStdString(m_zerezozu.name());
}

std::optional<Platform::ShareSheet::ActivityValue>
ZerezozuImageItemSource::item(const QString &activityType) {
    if (activityType == ActivityType::copyAsPlainText || activityType == ActivityType::copyLink) {
        return std::nullopt;
    }
    if (std::optional<QImage> image = String::image(iconOf(m_zerezozu), imageFontSize)) {
        return *image;
    }
    return std::nullopt;
}
