#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The file importer's folder view: the sub-folders and the files of one allowed type in a folder
// of the file system, hidden ones left out, folders first, each group by name. Moving up and into
// folders changes `folder`; nothing is opened or read here. Main thread only.
class FileImporterModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    // The file name extension of the files offered, without the dot ("wwud").
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix NOTIFY folderChanged)
    // [{name, url, isFolder}]
    Q_PROPERTY(QVariantList entries READ entries NOTIFY folderChanged)

public:
    // Starts in the user's documents folder, else the home folder.
    explicit FileImporterModel(QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    QString folderName() const;
    bool canGoUp() const;
    QString suffix() const { return m_suffix; }
    void setSuffix(const QString &suffix);
    QVariantList entries() const { return m_entries; }

    Q_INVOKABLE void goUp();
    Q_INVOKABLE void enter(const QUrl &folderURL);

signals:
    void folderChanged();

private:
    void list();

    QString m_folder;
    QString m_suffix = QStringLiteral("wwud");
    QVariantList m_entries;
};
