/*
 * Follows the desktop's colour scheme over D-Bus. The constructor subscribes to SettingChanged and
 * then sends an asynchronous Read, in that order, so a change between the two is not missed. Both
 * kinds of answer go through colorSchemeFromPortalValue() to updateColorScheme(), and a value
 * neither understands leaves the scheme as it is. settle() marks the end of the first question,
 * whether it brought a value or an error.
 */
#include "Platform/Appearance/PortalColorSchemeSource.h"

#include "Platform/Appearance/AppearanceLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <utility>

namespace Platform::Appearance {

PortalColorSchemeSource::PortalColorSchemeSource(QDBusConnection connection, QObject *parent)
    : ColorSchemeSource(ColorScheme::light, parent)
    , m_connection(std::move(connection)) {
    // Without a bus the source settles inside the constructor, before a caller can connect to
    // settled(), so callers need to check hasSettled() too.
    if (!m_connection.isConnected()) {
        settle();
        return;
    }
    // The bus matches the slot by its argument types, so the variant type must be known first.
    qRegisterMetaType<QDBusVariant>();
    // Failing to subscribe is not the end: the present value is still asked for below.
    if (!m_connection.connect(QString::fromLatin1(service), QString::fromLatin1(path),
                              QString::fromLatin1(interface), QStringLiteral("SettingChanged"),
                              this, SLOT(onSettingChanged(QString, QString, QDBusVariant)))) {
        qCWarning(appearanceLog) << "Cannot follow changes of the desktop colour scheme";
    }
    readSetting();
}

void PortalColorSchemeSource::readSetting() {
    QDBusMessage message =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                       QString::fromLatin1(interface), QStringLiteral("Read"));
    message << QString::fromLatin1(settingNamespace) << QString::fromLatin1(settingKey);
    // The watcher is a child of the source and the source is the connection's context, so
    // destroying the source drops a pending answer and the lambda cannot run on a dead object.
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                // Deleted later because the watcher is still emitting its signal.
                finished->deleteLater();
                // A reply that does not carry a variant counts as an error here as well.
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (reply.isError()) {
                    // No portal, or one without the setting: the desktop has no say.
                    qCInfo(appearanceLog) << "No desktop colour scheme:" << reply.error().name();
                } else if (!m_changedBeforeAnswer) {
                    if (const auto colorScheme =
                            colorSchemeFromPortalValue(reply.value().variant())) {
                        updateColorScheme(*colorScheme);
                    }
                }
                settle();
            });
}

void PortalColorSchemeSource::onSettingChanged(const QString &settingNamespaceName,
                                               const QString &key, const QDBusVariant &value) {
    // The portal sends this signal for other settings too.
    if (settingNamespaceName != QLatin1String(settingNamespace) ||
        key != QLatin1String(settingKey)) {
        return;
    }
    if (const auto colorScheme = colorSchemeFromPortalValue(value.variant())) {
        // Say a change to 1 (dark) arrives and then the reply to the earlier Read says 0: the flag
        // makes the reply be skipped, and the scheme stays dark. A change with an unknown value
        // does not get here, so the reply still counts.
        m_changedBeforeAnswer = !m_settled;
        updateColorScheme(*colorScheme);
    }
}

void PortalColorSchemeSource::settle() {
    if (m_settled) {
        return;
    }
    // Set before the emit, so slots see hasSettled() as true and a repeated call emits nothing.
    m_settled = true;
    emit settled();
}

// An unsigned 1 inside a further variant is unwrapped and gives dark. The text "1" fails the type
// check, and the number 3 passes it but names no scheme.
std::optional<ColorScheme> colorSchemeFromPortalValue(const QVariant &value) {
    QVariant unwrapped = value;
    // The older Read call wraps the value in one variant more than the setting has.
    while (unwrapped.metaType() == QMetaType::fromType<QDBusVariant>()) {
        unwrapped = unwrapped.value<QDBusVariant>().variant();
    }
    // The setting is an unsigned 32-bit number; text that merely looks like one is not it.
    switch (unwrapped.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        break;
    default:
        return std::nullopt;
    }
    // The accepted integer types all go through one signed 64-bit number, so a single switch
    // serves them.
    const qlonglong number = unwrapped.toLongLong();
    switch (number) {
    case 0:
    case 2:
        return ColorScheme::light;
    case 1:
        return ColorScheme::dark;
    default:
        return std::nullopt;
    }
}

} // namespace Platform::Appearance
