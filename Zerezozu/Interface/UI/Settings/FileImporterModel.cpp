#include "Zerezozu/Interface/UI/Settings/FileImporterModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariantMap>

FileImporterModel::FileImporterModel(QObject *parent)
    : QObject(parent) {
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty() || !QFileInfo(start).isDir()) {
        start = QDir::homePath();
    }
    setFolder(start);
}

void FileImporterModel::setFolder(const QString &folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir() || canonical == m_folder) {
        return;
    }
    m_folder = canonical;
    list();
}

void FileImporterModel::setSuffix(const QString &suffix) {
    if (suffix == m_suffix) {
        return;
    }
    m_suffix = suffix;
    list();
}

QString FileImporterModel::folderName() const {
    const QString name = QFileInfo(m_folder).fileName();
    return name.isEmpty() ? m_folder : name;
}

bool FileImporterModel::canGoUp() const {
    return !QDir(m_folder).isRoot();
}

void FileImporterModel::goUp() {
    QDir folder(m_folder);
    if (folder.cdUp()) {
        setFolder(folder.absolutePath());
    }
}

void FileImporterModel::enter(const QUrl &folderURL) {
    if (folderURL.isLocalFile()) {
        setFolder(folderURL.toLocalFile());
    }
}

void FileImporterModel::list() {
    m_entries.clear();
    const QDir folder(m_folder);
    const auto add = [this](const QFileInfo &info, bool isFolder) {
        m_entries.append(QVariantMap{
            {QStringLiteral("name"), info.fileName()},
            {QStringLiteral("url"), QUrl::fromLocalFile(info.absoluteFilePath())},
            {QStringLiteral("isFolder"), isFolder},
        });
    };
    for (const QFileInfo &info :
         folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        add(info, true);
    }
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (info.suffix().compare(m_suffix, Qt::CaseInsensitive) == 0) {
            add(info, false);
        }
    }
    emit folderChanged();
}
