#pragma once

#include "Zerezozu/Domain/Services/URLHandler.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <string>

class AppState;
class BackupManager;
class LoginManager;
class PreferenceStore;
class ZerezozuStore;

// The app's own member of the URL handler chain, last in it. It takes widget links (selects the
// decision at once), shared decision files and decision links (selects the decision the user has,
// else asks for its preview) and backup archives from a local file (asks for the restore screen).
// Everything but a widget link waits for the main phase first, so nothing is shown over the
// splash screen or the onboarding. Main thread.
//
// The preview and the restore screen are hosted screens (HostingBridge), presented modally over
// the top of the window whose presentation host the window sets as `presenter`: without one, a
// preview is refused with "No current view controller".
class AppURLHandler : public QObject, public URLHandler {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app container makes the one URL handler.")
    Q_PROPERTY(QObject *presenter READ presenter WRITE setPresenter NOTIFY presenterChanged)

public:
    static inline const QUrl zerezozuPreviewScreen{
        QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Preview/ZerezozuPreview.qml")};
    static inline const QUrl backupDetailScreen{
        QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/Settings/BackupDetailView.qml")};

    AppURLHandler(ZerezozuStore *zerezozuStore, BackupManager *backupManager,
                  LoginManager *loginManager, PreferenceStore *preferenceStore, AppState *appState,
                  QObject *parent = nullptr);

    bool handle(const QUrl &url) override;
    bool handle(const UserActivity &userActivity) override;
    QString description() const override;
    // For screens that hand a URL to the app's own handling (not the whole chain).
    Q_INVOKABLE bool openAppURL(const QUrl &url) { return handle(url); }

    // True when the URL named a decision the user has, which is now selected.
    bool selectExistingZerezozu(const QUrl &url);
    // The decision a decision link names: the last path component of a link with a "decisions"
    // component, unless that is empty or "decisions" itself. Never for a file.
    static std::optional<std::string> zerezozuID(const QUrl &url);
    // Presents the preview of a decision file or link, or the restore screen of an archive.
    void showPreview(const QUrl &url);

    // An archive of the user's data: a local file whose extension is exactly "wwud".
    static bool isArchive(const QUrl &url);

    QObject *presenter() const { return m_presenter; }
    void setPresenter(QObject *presenter);

    // How many taken URLs still wait for the main phase.
    int waitingCount() const { return m_waitingCount; }

signals:
    void presenterChanged();

private:
    QPointer<ZerezozuStore> m_zerezozuStore;
    QPointer<BackupManager> m_backupManager;
    QPointer<LoginManager> m_loginManager;
    QPointer<PreferenceStore> m_preferenceStore;
    QPointer<AppState> m_appState;
    QPointer<QObject> m_presenter;
    int m_waitingCount = 0;
};
