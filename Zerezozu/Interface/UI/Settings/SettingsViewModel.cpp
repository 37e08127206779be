#include "Zerezozu/Interface/UI/Settings/SettingsViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Zerezozu/Domain/Managers/GrowthManager.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Services/ContactSettings.h"
#include "Zerezozu/Domain/Services/LanguageSettings.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"
#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include <QVariantMap>
#include <array>

namespace {

struct DestinationInfo {
    SettingsDestination destination;
    const char *name;
    // Sent before the push; none for the rows that send nothing.
    const char *event;
};

constexpr std::array destinations{
    DestinationInfo{SettingsDestination::account, "account", nullptr},
    DestinationInfo{SettingsDestination::appIcon, "appIcon", "settings_appicon"},
    DestinationInfo{SettingsDestination::accentColor, "accentColor", "settings_accent_color"},
    DestinationInfo{SettingsDestination::sync, "sync", nullptr},
    DestinationInfo{SettingsDestination::backup, "backup", "settings_backup"},
    DestinationInfo{SettingsDestination::feedback, "feedback", "settings_help_and_feedback"},
};

struct NetworkRow {
    SocialNetwork network;
    const char *title; // a key of the texts, or the network's own name
    const char *image;
    const char *event;
};

constexpr std::array networkRows{
    NetworkRow{SocialNetwork::douyin, "social_douyin", "social_tiktok", "settings_douyin"},
    NetworkRow{SocialNetwork::kwai, "social_kwai", "social_kwai", "settings_kwai"},
    NetworkRow{SocialNetwork::rednote, "social_rednote", "social_rednote", "settings_rednote"},
    NetworkRow{SocialNetwork::tiktok, "TikTok", "social_tiktok", "settings_tiktok"},
    NetworkRow{SocialNetwork::x, "X", "settings_twitter", "settings_twitter"},
};

const NetworkRow &rowOf(SocialNetwork network) {
    for (const NetworkRow &row : networkRows) {
        if (row.network == network) {
            return row;
        }
    }
    return networkRows.front();
}

void showLanguageAlert() {
    PresentedScreen *const top = UIApplication::topViewController();
    if (top == nullptr) {
        return;
    }
    auto alert = std::make_unique<AlertController>(
        //% "Language"
        qtTrId("settings_language"),
        //% "Wheelwise uses the language of your system (the LANG setting of your session). Choose
        // another language in your system's settings and start the app again."
        qtTrId("settings_language_from_system"));
    alert->addAction({qtTrId("common_ok"), AlertAction::Style::Default, {}});
    top->present(std::move(alert), true);
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject *parent)
    : PreferenceOptionModel(parent)
    , showLanguageNote(&showLanguageAlert)
    , startLanguageSettings(&LanguageSettings::open)
    , m_shareSheet(new ShareSheet(this)) {}

void SettingsViewModel::setLoginManager(LoginManager *loginManager) {
    if (m_loginManager == loginManager) {
        return;
    }
    disconnect(m_loginConnection);
    m_loginManager = loginManager;
    m_shareSheet->setLoginManager(loginManager);
    if (loginManager != nullptr) {
        // A sign-in can change the region, and with it the follow-us rows.
        m_loginConnection = connect(loginManager, &LoginManager::currentUserChanged, this,
                                    &SettingsViewModel::changed);
    }
    emit changed();
}

bool SettingsViewModel::isSignedIn() const {
    return m_loginManager && m_loginManager->isSignedIn();
}

bool SettingsViewModel::isSoundEnabled() const {
    return preferenceStore() && preferenceStore()->preference().isSoundEnabled();
}

void SettingsViewModel::setSoundEnabled(bool enabled) {
    store([enabled](Preference &preference) { preference.setSoundEnabled(enabled); });
}

bool SettingsViewModel::isHapticEnabled() const {
    return preferenceStore() && preferenceStore()->preference().isHapticEnabled();
}

void SettingsViewModel::setHapticEnabled(bool enabled) {
    store([enabled](Preference &preference) { preference.setHapticEnabled(enabled); });
}

int SettingsViewModel::darkMode() const {
    return preferenceStore() ? int(preferenceStore()->preference().darkMode()) : 0;
}

void SettingsViewModel::setDarkMode(int darkMode) {
    store([darkMode](Preference &preference) { preference.setDarkMode(darkMode); });
}

bool SettingsViewModel::showsSyncRow() {
    return Platform::PlatformInfo::isAtLeast(17);
}

QVariantList SettingsViewModel::followUsRows() const {
    QVariantList rows;
    for (const SocialAccount &account :
         SocialAccounts::accounts(RegionResolver::shared().region())) {
        const NetworkRow &row = rowOf(account.network);
        const bool isKey =
            account.network != SocialNetwork::tiktok && account.network != SocialNetwork::x;
        rows.append(QVariantMap{
            {QStringLiteral("network"),
             QString::fromLatin1(SocialAccounts::rawValue(account.network).data())},
            {QStringLiteral("title"), isKey ? qtTrId(row.title) : QString::fromLatin1(row.title)},
            {QStringLiteral("image"), QString::fromLatin1(row.image)},
            {QStringLiteral("subtitle"), QLatin1Char('@') + account.handle},
        });
    }
    return rows;
}

QString SettingsViewModel::versionText() {
    return UIHelper::appVersion();
}

QString SettingsViewModel::creditText() {
    return QString::fromUtf8(creditLine.data(), qsizetype(creditLine.size()));
}

QString SettingsViewModel::name(SettingsDestination destination) {
    return QString::fromLatin1(destinations[std::size_t(destination)].name);
}

std::optional<SettingsDestination> SettingsViewModel::destination(const QString &name) {
    for (const DestinationInfo &info : destinations) {
        if (name == QLatin1String(info.name)) {
            return info.destination;
        }
    }
    return std::nullopt;
}

QStringList SettingsViewModel::pathNames() const {
    QStringList names;
    for (const SettingsDestination destination : m_path) {
        names.append(name(destination));
    }
    return names;
}

void SettingsViewModel::push(SettingsDestination destination) {
    const DestinationInfo &info = destinations[std::size_t(destination)];
    if (info.event != nullptr) {
        Platform::Analytics::logEvent(info.event);
    }
    if (destination == SettingsDestination::backup) {
        Log::info("Backup User Data", logTag);
    }
    m_path.push_back(destination);
    emit pathChanged();
    emit pushRequested(name(destination));
}

void SettingsViewModel::push(const QString &name) {
    if (const std::optional<SettingsDestination> found = destination(name)) {
        push(*found);
    }
}

void SettingsViewModel::pop() {
    if (m_path.empty()) {
        return;
    }
    m_path.pop_back();
    emit pathChanged();
}

void SettingsViewModel::openLanguageSettings() {
    Platform::Analytics::logEvent("settings_language");
    if (startLanguageSettings && startLanguageSettings()) {
        return;
    }
    if (showLanguageNote) {
        showLanguageNote();
    }
}

void SettingsViewModel::openFollowUs(const QString &network) {
    for (const SocialAccount &account :
         SocialAccounts::accounts(RegionResolver::shared().region())) {
        if (network == QLatin1String(SocialAccounts::rawValue(account.network).data())) {
            Platform::Analytics::logEvent(rowOf(account.network).event);
            UIHelper::openLink(account.profileURL);
            return;
        }
    }
}

namespace {

QCoro::Task<void> reviewOnAppStore() {
    const bool opened = co_await GrowthManager::shared().reviewOnAppStore();
    if (!opened) {
        UIHelper::tellLinkNotOpened();
    }
}

} // namespace

void SettingsViewModel::rateApp() {
    Platform::Analytics::logEvent("settings_rate");
    reviewOnAppStore();
}

void SettingsViewModel::shareApp() {
    Platform::Analytics::logEvent("settings_share");
    m_shareSheet->setItem(
        ShareItem(websiteURL(RegionResolver::shared().region()), ShareSource::settings));
}

QUrl SettingsViewModel::websitePage(const QString &path) {
    QUrl url = websiteURL(RegionResolver::shared().region());
    url.setPath(path);
    return url;
}

void SettingsViewModel::openWebsitePage(const QString &path) {
    UIHelper::openLink(websitePage(path));
}

void SettingsViewModel::openTerms() {
    openWebsitePage(QStringLiteral("/terms"));
}

void SettingsViewModel::openPrivacy() {
    openWebsitePage(QStringLiteral("/privacy"));
}
