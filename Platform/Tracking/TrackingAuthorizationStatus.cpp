#include "Platform/Tracking/TrackingAuthorizationStatus.h"

#include <QByteArray>
#include <QtGlobal>

namespace Platform::Tracking {

std::string_view caseName(TrackingAuthorizationStatus status) {
    switch (status) {
    case TrackingAuthorizationStatus::notDetermined:
        return "notDetermined";
    case TrackingAuthorizationStatus::restricted:
        return "restricted";
    case TrackingAuthorizationStatus::denied:
        return "denied";
    case TrackingAuthorizationStatus::authorized:
        return "authorized";
    }
    return "notDetermined";
}

std::optional<TrackingAuthorizationStatus> statusFromCaseName(std::string_view name) {
    for (const TrackingAuthorizationStatus status :
         {TrackingAuthorizationStatus::notDetermined, TrackingAuthorizationStatus::restricted,
          TrackingAuthorizationStatus::denied, TrackingAuthorizationStatus::authorized}) {
        if (caseName(status) == name) {
            return status;
        }
    }
    return std::nullopt;
}

std::optional<TrackingAuthorizationStatus> presetAnswer() {
    if (!qEnvironmentVariableIsSet("WHEELWISE_TRACKING")) {
        return std::nullopt;
    }
    const QByteArray text = qgetenv("WHEELWISE_TRACKING").trimmed();
    const std::optional<TrackingAuthorizationStatus> status =
        statusFromCaseName(std::string_view(text.constData(), std::size_t(text.size())));
    if (!status || *status == TrackingAuthorizationStatus::notDetermined) {
        qWarning("WHEELWISE_TRACKING is none of authorized, denied, restricted; ignored");
        return std::nullopt;
    }
    return status;
}

} // namespace Platform::Tracking
