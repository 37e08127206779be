#pragma once

#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/Share/ShareSheet.h"
#include "ZerezozuCore/UserData.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AsyncActionController;

// One backup archive before it is restored: its file's name, date and size and how many
// decisions and tags it holds, read when the screen shows; the restore into the store; and
// sharing the archive file once it has read. Main thread only.
class BackupDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(BackupManager *backupManager MEMBER m_backupManager NOTIFY urlChanged)
    Q_PROPERTY(ZerezozuStore *store MEMBER m_store NOTIFY urlChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY stateChanged)
    Q_PROPERTY(QString createdAtText READ createdAtText NOTIFY stateChanged)
    Q_PROPERTY(QString fileSizeText READ fileSizeText NOTIFY stateChanged)
    Q_PROPERTY(QString wheelCountText READ wheelCountText NOTIFY stateChanged)
    Q_PROPERTY(QString tagCountText READ tagCountText NOTIFY stateChanged)
    // Only an archive that has been read whole can be shared.
    Q_PROPERTY(bool canShare READ canShare NOTIFY stateChanged)
    Q_PROPERTY(ShareSheet *shareSheet READ shareSheet CONSTANT)
    // The restore waits on the store's question about clashing decisions, which is on screen.
    Q_PROPERTY(
        bool restoreQuestionShown READ restoreQuestionShown NOTIFY restoreQuestionShownChanged)

public:
    // loading → fileRead → ready, or failed from either of the first two.
    enum class State { Loading, FileRead, Ready, Failed };
    Q_ENUM(State)

    explicit BackupDetailViewModel(QObject *parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    State state() const;
    QString errorText() const { return m_errorText; }
    QString fileName() const;
    QString createdAtText() const;
    QString fileSizeText() const;
    QString wheelCountText() const;
    QString tagCountText() const;
    bool canShare() const { return state() == State::Ready; }
    ShareSheet *shareSheet() const { return m_shareSheet; }
    bool restoreQuestionShown() const { return m_restoreQuestionShown; }

    // Reads the archive; once per URL.
    Q_INVOKABLE void load();
    // Gives the restore button its action.
    Q_INVOKABLE void bindRestore(AsyncActionController *controller);
    // The archive file to the system share sheet; nothing until it can be shared.
    Q_INVOKABLE void shareBackup();

    // The restore: closes the screen when it went through, does nothing when the user
    // cancelled the merge question, else logs and shows the error alert. Never throws.
    QCoro::Task<void> restoreBackup();

    // How a failed restore is shown; by default the app's error alert.
    std::function<void(const std::exception &)> showErrorAlert;

    // The file size as a file manager writes one: "Zero kB", "1 byte", "512 bytes", "38 kB",
    // "1.2 MB", "2.35 GB".
    static QString byteCountText(std::int64_t bytes);

signals:
    void urlChanged();
    void stateChanged();
    void closeRequested();
    void restoreQuestionShownChanged();

private:
    QCoro::Task<void> loadBackup(QUrl url);
    void fail(const std::exception &error);
    void setRestoreQuestionShown(bool shown);

    QUrl m_url;
    ShareSheet *m_shareSheet;
    QPointer<BackupManager> m_backupManager;
    QPointer<ZerezozuStore> m_store;
    std::optional<BackupManager::BackupItem> m_backupItem;
    // Read once: shown here, and merged as it is by the restore.
    std::shared_ptr<const ZerezozuCore::UserData> m_userData;
    QString m_errorText;
    bool m_failed = false;
    bool m_loadStarted = false;
    bool m_restoreQuestionShown = false;
};
