#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

namespace Platform {

// Why the audio route changed, as a route-change notification reports it.
enum class RouteChangeReason : unsigned {
    unknown = 0,
    newDeviceAvailable = 1,
    oldDeviceUnavailable = 2,
    routeConfigurationChange = 8, // the same devices, another one chosen as the default
};

// The audio outputs that are there and the one sounds go to.
struct AudioRoute {
    QList<QByteArray> outputIds;
    QByteArray defaultOutputId;

    friend bool operator==(const AudioRoute &, const AudioRoute &) = default;

    // The outputs Qt Multimedia reports now.
    static AudioRoute current();
};

// How `after` differs from `before`, or nothing when it does not. A device that went away wins
// over one that came (sounds may have lost their device), which wins over a new default.
std::optional<RouteChangeReason> routeChangeReason(const AudioRoute &before,
                                                   const AudioRoute &after);

} // namespace Platform
