/*
 * Takes snapshots of the audio outputs and names the difference between two of them.
 */
#include "Platform/Audio/AudioRoute.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <algorithm>

namespace Platform {

AudioRoute AudioRoute::current() {
    AudioRoute route;
    for (const QAudioDevice &device : QMediaDevices::audioOutputs()) {
        route.outputIds.append(device.id());
    }
    const QAudioDevice defaultOutput = QMediaDevices::defaultAudioOutput();
    // With no default device the id stays empty.
    if (!defaultOutput.isNull()) {
        route.defaultOutputId = defaultOutput.id();
    }
    return route;
}

std::optional<RouteChangeReason> routeChangeReason(const AudioRoute &before,
                                                   const AudioRoute &after) {
    // Looks for membership only, so a mere change of order gives no reason, although operator==
    // calls such routes different.
    const auto missingFrom = [](const QList<QByteArray> &ids, const QList<QByteArray> &in) {
        return std::any_of(ids.begin(), ids.end(),
                           [&](const QByteArray &id) { return !in.contains(id); });
    };
    // Going from A, B to A, C both loses and gains a device; testing for losses first reports
    // oldDeviceUnavailable.
    if (missingFrom(before.outputIds, after.outputIds)) {
        return RouteChangeReason::oldDeviceUnavailable;
    }
    if (missingFrom(after.outputIds, before.outputIds)) {
        return RouteChangeReason::newDeviceAvailable;
    }
    if (before.defaultOutputId != after.defaultOutputId) {
        return RouteChangeReason::routeConfigurationChange;
    }
    return std::nullopt;
}

} // namespace Platform
