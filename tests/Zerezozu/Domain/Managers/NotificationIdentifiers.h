/*
 * Reduces notification requests to their identifiers, so a test can compare content and order with
 * a plain list of strings.
 */
#pragma once

#include "Platform/Notifications/NotificationRequest.h"

#include <string>
#include <vector>

// The identifiers of `requests`, in their order.
inline std::vector<std::string>
identifiers(const std::vector<Platform::Notifications::NotificationRequest> &requests) {
    std::vector<std::string> result;
    for (const Platform::Notifications::NotificationRequest &request : requests) {
        result.push_back(request.identifier);
    }
    return result;
}
