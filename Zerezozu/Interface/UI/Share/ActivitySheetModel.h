#pragma once

#include "Platform/ShareSheet/ActivityViewController.h"
#include "Zerezozu/Interface/UI/Share/ShareItem.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the system share sheet shows of one item: a header with the item's title, its activities
// as buttons, and for saving the file a form with the folder and the name. Choosing an activity
// runs it and closes the sheet; a save the form refuses keeps it open with the reason. Main
// thread.
class ActivitySheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The share sheet makes it.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QVariantList activities READ activities CONSTANT)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged)
    Q_PROPERTY(QString saveFolder READ saveFolder NOTIFY savingChanged)
    Q_PROPERTY(QString saveName READ saveName NOTIFY savingChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit ActivitySheetModel(const ShareItem &item, QObject *parent = nullptr);

    Platform::ShareSheet::ActivityViewController &controller() { return m_controller; }

    QString title() const;
    QString subtitle() const;
    QVariantList activities() const;
    bool isSaving() const { return m_saving; }
    QString saveFolder() const { return m_saveFolder; }
    QString saveName() const { return m_saveName; }
    QString saveError() const { return m_saveError; }
    bool isBusy() const { return m_busy; }

    // Runs the activity of this type; the save activity opens the save form instead.
    Q_INVOKABLE void choose(const QString &activityType);
    Q_INVOKABLE void save(const QString &folder, const QString &name);
    Q_INVOKABLE void cancelSaving();

    // The folder the save form suggests: the user's documents folder.
    static QString defaultSaveFolder();

signals:
    void savingChanged();
    void saveErrorChanged();
    void busyChanged();
    // The sheet is to go away.
    void closeRequested();

private:
    QCoro::Task<void> run(QString activityType);

    Platform::ShareSheet::ActivityViewController m_controller;
    bool m_saving = false;
    bool m_busy = false;
    QString m_saveFolder;
    QString m_saveName;
    QString m_saveError;
};
