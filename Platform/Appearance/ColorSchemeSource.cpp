/*
 * Holds the current scheme for all sources and picks the source the app gets. Subclasses report
 * through updateColorScheme(), which stores and signals real changes only.
 * makeSystemColorSchemeSource() tries the environment override first, then looks for a session
 * bus, and connects to the bus only when both steps lead there.
 */
#include "Platform/Appearance/ColorSchemeSource.h"

#include "Platform/Appearance/AppearanceLog.h"
#include "Platform/Appearance/FixedColorSchemeSource.h"
#include "Platform/Appearance/PortalColorSchemeSource.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace Platform::Appearance {

ColorSchemeSource::ColorSchemeSource(ColorScheme colorScheme, QObject *parent)
    : QObject(parent)
    , m_colorScheme(colorScheme) {}

ColorSchemeSource::~ColorSchemeSource() = default;

void ColorSchemeSource::updateColorScheme(ColorScheme colorScheme) {
    if (colorScheme == m_colorScheme) {
        return;
    }
    // Stored before the signal, so a slot that calls colorScheme() reads the new value.
    m_colorScheme = colorScheme;
    emit colorSchemeChanged();
}

std::optional<ColorScheme> colorSchemeOverride() {
    // A variable set to empty text still counts as set, so it leads to the warning below.
    if (!qEnvironmentVariableIsSet("WHEELWISE_COLOR_SCHEME")) {
        return std::nullopt;
    }
    const QByteArray text = qgetenv("WHEELWISE_COLOR_SCHEME");
    const std::optional<ColorScheme> colorScheme = colorSchemeFromName(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!colorScheme) {
        qCWarning(appearanceLog) << "WHEELWISE_COLOR_SCHEME is neither light nor dark; ignored";
    }
    return colorScheme;
}

namespace {

// Whether a session bus is there to ask, found without connecting: asking for the session bus
// when there is none can start a new bus daemon, which is not ours to do.
bool hasSessionBus() {
    // An address is taken as given; whether a bus answers there is not tried.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    // With XDG_RUNTIME_DIR=/run/user/1000 this looks for /run/user/1000/bus, and only for its
    // existence.
    const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDirectory.isEmpty() &&
           QFileInfo::exists(QDir(runtimeDirectory).filePath(QStringLiteral("bus")));
}

} // namespace

std::unique_ptr<ColorSchemeSource> makeSystemColorSchemeSource() {
    // Text that names no scheme also comes back as none, and the choice goes on as if the variable
    // were unset.
    if (const std::optional<ColorScheme> colorScheme = colorSchemeOverride()) {
        return std::make_unique<FixedColorSchemeSource>(*colorScheme);
    }
    if (!hasSessionBus()) {
        return std::make_unique<FixedColorSchemeSource>(ColorScheme::light);
    }
    return std::make_unique<PortalColorSchemeSource>(QDBusConnection::sessionBus());
}

} // namespace Platform::Appearance
