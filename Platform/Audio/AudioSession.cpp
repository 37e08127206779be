/*
 * Keeps the process's audio settings and turns changes of the output devices into route-change
 * notifications. The settings are plain values behind one mutex. The route takes another path: the
 * shared session stores the current route as a baseline, and on every change of the outputs it
 * compares a fresh route with that baseline and posts a notification if the comparison yields a
 * reason. Observers receive a map and read it back with unsignedValue().
 */
#include "Platform/Audio/AudioSession.h"

#include <QMediaDevices>
#include <QMetaType>

namespace Platform {

const QString AudioSession::routeChangeReasonKey = QStringLiteral("routeChangeReason");
const QString AudioSession::interruptionTypeKey = QStringLiteral("interruptionType");
const QString AudioSession::interruptionOptionKey = QStringLiteral("interruptionOptions");

AudioSession &AudioSession::shared() {
    // Never destroyed: observers may still be connected while the process winds down.
    static AudioSession *const session = [] {
        auto *created = new AudioSession;
        created->startWatchingOutputs();
        return created;
    }();
    return *session;
}

// Defined here, where QMediaDevices is a complete type, because the unique_ptr member needs that
// to delete it.
AudioSession::AudioSession() = default;

AudioSession::~AudioSession() = default;

void AudioSession::setCategory(Category category, Mode mode, unsigned options) {
    const std::lock_guard lock(m_mutex);
    m_category = category;
    m_mode = mode;
    m_options = options;
}

void AudioSession::setActive(bool active) {
    const std::lock_guard lock(m_mutex);
    m_active = active;
}

AudioSession::Category AudioSession::category() const {
    const std::lock_guard lock(m_mutex);
    return m_category;
}

AudioSession::Mode AudioSession::mode() const {
    const std::lock_guard lock(m_mutex);
    return m_mode;
}

unsigned AudioSession::categoryOptions() const {
    const std::lock_guard lock(m_mutex);
    return m_options;
}

bool AudioSession::isActive() const {
    const std::lock_guard lock(m_mutex);
    return m_active;
}

// Emitted without holding m_mutex, so a directly connected observer can read the settings from its
// handler; the mutex is not recursive.
void AudioSession::postRouteChange(const QVariantMap &userInfo) {
    emit routeChanged(userInfo);
}

void AudioSession::postInterruption(const QVariantMap &userInfo) {
    emit interruption(userInfo);
}

std::optional<quint64> AudioSession::unsignedValue(const QVariantMap &userInfo,
                                                   const QString &key) {
    const auto found = userInfo.constFind(key);
    if (found == userInfo.constEnd()) {
        return std::nullopt;
    }
    // Only unsigned types pass: a value stored as a plain int 1 yields nothing, which is why
    // handleOutputsChanged() casts the reason to uint.
    switch (found->typeId()) {
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return found->toULongLong();
    default:
        return std::nullopt;
    }
}

void AudioSession::startWatchingOutputs() {
    m_devices = std::make_unique<QMediaDevices>();
    // The baseline must exist before the first change arrives, or that change would be compared
    // with an empty route.
    m_route = AudioRoute::current();
    connect(m_devices.get(), &QMediaDevices::audioOutputsChanged, this,
            &AudioSession::handleOutputsChanged);
}

void AudioSession::handleOutputsChanged() {
    AudioRoute route = AudioRoute::current();
    const std::optional<RouteChangeReason> reason = routeChangeReason(m_route, route);
    // Stored even when there is no reason to report, and before posting, so the next comparison
    // starts from the latest route.
    m_route = std::move(route);
    if (reason) {
        postRouteChange({{routeChangeReasonKey, static_cast<uint>(*reason)}});
    }
}

} // namespace Platform
