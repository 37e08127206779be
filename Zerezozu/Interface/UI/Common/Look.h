#pragma once

#include "Platform/Appearance/ColorScheme.h"
#include "Platform/Appearance/ColorSchemeSource.h"
#include "Platform/Appearance/SystemColor.h"
#include "Platform/Appearance/UserInterfaceStyle.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

// What the shared components draw with: the light or dark scheme, which of the two looks the
// system version asks for (the glass look from 26 on, the drawn capsules and circles before),
// the current accent colour and the system colours resolved for the scheme. In QML:
//     color: Look.label        visible: Look.glass        border.color: Look.accent
//
// The scheme follows, in this order: a test override, the interface style the container binds
// from the preferences (light or dark), the desktop's scheme. Main thread only.
class Look : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool glass READ glass NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor label READ label NOTIFY changed)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel NOTIFY changed)
    Q_PROPERTY(QColor tertiaryLabel READ tertiaryLabel NOTIFY changed)
    Q_PROPERTY(QColor placeholderText READ placeholderText NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor systemBackground READ systemBackground NOTIFY changed)
    Q_PROPERTY(QColor secondarySystemBackground READ secondarySystemBackground NOTIFY changed)
    Q_PROPERTY(QColor tertiarySystemBackground READ tertiarySystemBackground NOTIFY changed)
    Q_PROPERTY(QColor systemGroupedBackground READ systemGroupedBackground NOTIFY changed)
    Q_PROPERTY(QColor secondarySystemGroupedBackground READ secondarySystemGroupedBackground NOTIFY
                   changed)
    Q_PROPERTY(QColor tertiarySystemFill READ tertiarySystemFill NOTIFY changed)
    Q_PROPERTY(QColor secondarySystemFill READ secondarySystemFill NOTIFY changed)
    Q_PROPERTY(QColor systemFill READ systemFill NOTIFY changed)
    Q_PROPERTY(QColor systemGray4 READ systemGray4 NOTIFY changed)
    Q_PROPERTY(QColor systemGray5 READ systemGray5 NOTIFY changed)
    Q_PROPERTY(QColor systemBlue READ systemBlue NOTIFY changed)
    Q_PROPERTY(QColor systemRed READ systemRed NOTIFY changed)
    Q_PROPERTY(QColor systemGreen READ systemGreen NOTIFY changed)
    Q_PROPERTY(QColor systemGray READ systemGray NOTIFY changed)
    // The fill of the drawn "thin material": translucent, no blur (which needs shaders).
    Q_PROPERTY(QColor thinMaterial READ thinMaterial NOTIFY changed)
    // The faint border of drawn capsules: the primary colour at 8 %.
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
    // The fill of alerts and action sheets: opaque, the drawn stand-in for their material.
    Q_PROPERTY(QColor alertBackground READ alertBackground NOTIFY changed)
    Q_PROPERTY(QColor keyboardAccessoryBackground READ keyboardAccessoryBackground NOTIFY changed)

public:
    ~Look() override;

    // The instance of the process, made on first use (after the GUI application exists).
    static Look &shared();
    static Look *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Platform::Appearance::ColorScheme colorScheme() const;
    bool dark() const { return colorScheme() == Platform::Appearance::ColorScheme::dark; }
    bool glass() const { return m_glass; }

    QColor accent() const;
    QColor systemColor(Platform::Appearance::SystemColor color) const;
    QColor label() const;
    QColor secondaryLabel() const;
    QColor tertiaryLabel() const;
    QColor placeholderText() const;
    QColor separator() const;
    QColor systemBackground() const;
    QColor secondarySystemBackground() const;
    QColor tertiarySystemBackground() const;
    QColor systemGroupedBackground() const;
    QColor secondarySystemGroupedBackground() const;
    QColor tertiarySystemFill() const;
    QColor secondarySystemFill() const;
    QColor systemFill() const;
    QColor systemGray4() const;
    QColor systemGray5() const;
    QColor systemBlue() const;
    QColor systemRed() const;
    QColor systemGreen() const;
    QColor systemGray() const;
    QColor thinMaterial() const;
    QColor hairline() const;
    QColor alertBackground() const;
    QColor keyboardAccessoryBackground() const;

    // Any system colour by its name ("systemIndigo", "quaternaryLabel"); invalid for an unknown
    // name. Not a binding: read it again on `changed`.
    Q_INVOKABLE QColor color(const QString &systemColorName) const;
    // Whether the system version is `major`.`minor` or later (the version gates of the screens).
    Q_INVOKABLE static bool isAtLeast(int major, int minor = 0);

    // Tests and the render tool: forces a scheme (none: follow the preference and the desktop).
    void setColorSchemeOverride(std::optional<Platform::Appearance::ColorScheme> colorScheme);
    // The same from QML: "light", "dark", or "" to follow again.
    Q_INVOKABLE void overrideColorScheme(const QString &colorSchemeName);
    // The container binds the preference's interface style here; unspecified follows the desktop.
    void setUserInterfaceStyle(Platform::Appearance::UserInterfaceStyle style);
    // Replaces where the desktop's scheme comes from (tests); none: the system's source.
    void setColorSchemeSource(std::unique_ptr<Platform::Appearance::ColorSchemeSource> source);

    // Reads the system version and the accent colour again and tells every binding. The
    // accent-colour provider and PlatformInfo do not notify; whoever changes them calls this.
    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    Look();

    std::unique_ptr<Platform::Appearance::ColorSchemeSource> m_source;
    std::optional<Platform::Appearance::ColorScheme> m_override;
    Platform::Appearance::UserInterfaceStyle m_style =
        Platform::Appearance::UserInterfaceStyle::unspecified;
    bool m_glass = false;
};
