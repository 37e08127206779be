#pragma once

#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"
#include "Zerezozu/Interface/UI/Share/ShareSheet.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The screens the settings stack pushes, in declaration order.
enum class SettingsDestination { account, appIcon, accentColor, sync, backup, feedback };

// The settings sheet: the sound, haptic and appearance preferences, written field by field
// into the stored record at once; the rows that push a screen (the navigation path is kept
// here); the follow-us rows of the current region; and the rows that open a page, ask for a
// review or share the website. Main thread only.
class SettingsViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoginManager *loginManager READ loginManager WRITE setLoginManager NOTIFY changed)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(bool isSoundEnabled READ isSoundEnabled WRITE setSoundEnabled NOTIFY changed)
    Q_PROPERTY(bool isHapticEnabled READ isHapticEnabled WRITE setHapticEnabled NOTIFY changed)
    // 0 follows the system, 1 light, 2 dark.
    Q_PROPERTY(int darkMode READ darkMode WRITE setDarkMode NOTIFY changed)
    Q_PROPERTY(bool showsSyncRow READ showsSyncRow CONSTANT)
    // [{network, title, image, subtitle}] of the region as it is now.
    Q_PROPERTY(QVariantList followUsRows READ followUsRows NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    // The pushed screens' names ("account", "appIcon", …), bottom first.
    Q_PROPERTY(QStringList path READ pathNames NOTIFY pathChanged)
    // Shares the website.
    Q_PROPERTY(ShareSheet *shareSheet READ shareSheet CONSTANT)

public:
    static constexpr std::string_view logTag = "SettingsView";
    // The footer's credit line, shown as it is.
    static constexpr std::string_view creditLine = "Made with care by Larkfen in Hangzhou";

    explicit SettingsViewModel(QObject *parent = nullptr);

    ShareSheet *shareSheet() const { return m_shareSheet; }
    LoginManager *loginManager() const { return m_loginManager; }
    void setLoginManager(LoginManager *loginManager);
    bool isSignedIn() const;

    bool isSoundEnabled() const;
    void setSoundEnabled(bool enabled);
    bool isHapticEnabled() const;
    void setHapticEnabled(bool enabled);
    int darkMode() const;
    void setDarkMode(int darkMode);

    static bool showsSyncRow();
    QVariantList followUsRows() const;
    static QString versionText();
    Q_INVOKABLE static QString creditText();

    const std::vector<SettingsDestination> &path() const { return m_path; }
    QStringList pathNames() const;
    static QString name(SettingsDestination destination);
    static std::optional<SettingsDestination> destination(const QString &name);

    // Sends the row's event (and, for the backup row, its log line), then appends the screen
    // to the path and asks the view to push it. The account row comes here once somebody is
    // signed in.
    void push(SettingsDestination destination);
    Q_INVOKABLE void push(const QString &name);
    // The view went back from the screen on top.
    Q_INVOKABLE void pop();

    // The desktop's language page; where the desktop has none, the note on where the app's
    // language comes from.
    Q_INVOKABLE void openLanguageSettings();
    Q_INVOKABLE void openFollowUs(const QString &network);
    Q_INVOKABLE void rateApp();
    // The region's website, to the system share sheet.
    Q_INVOKABLE void shareApp();
    Q_INVOKABLE void openTerms();
    Q_INVOKABLE void openPrivacy();

    // The current region's website with `path` ("/terms").
    static QUrl websitePage(const QString &path);

    // How the language note is shown; by default an alert over the top screen.
    std::function<void()> showLanguageNote;
    // Starts the desktop's language page; false when there is none. By default the desktop's.
    std::function<bool()> startLanguageSettings;

signals:
    void pathChanged();
    void pushRequested(const QString &name);

private:
    static void openWebsitePage(const QString &path);

    ShareSheet *m_shareSheet;
    QPointer<LoginManager> m_loginManager;
    QMetaObject::Connection m_loginConnection;
    std::vector<SettingsDestination> m_path;
};
