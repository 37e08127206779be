#pragma once

#include "Platform/Appearance/ColorSchemeSource.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QString>
#include <QVariant>
#include <optional>

namespace Platform::Appearance {

// The desktop's colour scheme as the freedesktop settings portal tells it
// (org.freedesktop.appearance color-scheme). Light until the portal answers; the question is
// asked without waiting, so start-up never blocks on the bus, and later changes are followed.
// Without a portal the scheme stays light.
class PortalColorSchemeSource final : public ColorSchemeSource {
    Q_OBJECT

public:
    static constexpr const char *service = "org.freedesktop.portal.Desktop";
    static constexpr const char *path = "/org/freedesktop/portal/desktop";
    static constexpr const char *interface = "org.freedesktop.portal.Settings";
    static constexpr const char *settingNamespace = "org.freedesktop.appearance";
    static constexpr const char *settingKey = "color-scheme";

    explicit PortalColorSchemeSource(QDBusConnection connection, QObject *parent = nullptr);

    // Whether the first question has been answered, or has failed.
    bool hasSettled() const { return m_settled; }

signals:
    // Once, when the first question has been answered or has failed.
    void settled();

private slots:
    void onSettingChanged(const QString &settingNamespaceName, const QString &key,
                          const QDBusVariant &value);

private:
    void readSetting();
    void settle();

    QDBusConnection m_connection;
    bool m_settled = false;
    // A change that came in before the first answer is newer than that answer.
    bool m_changedBeforeAnswer = false;
};

// The scheme a portal value names: 1 (prefer dark) is dark; 0 (no preference) and 2 (prefer
// light) are light; anything else names none. Nested variants are unwrapped.
std::optional<ColorScheme> colorSchemeFromPortalValue(const QVariant &value);

} // namespace Platform::Appearance
