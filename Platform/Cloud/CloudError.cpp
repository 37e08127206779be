#include "Platform/Cloud/CloudError.h"

#include <utility>

namespace Platform::Cloud {

namespace {

std::string describe(CloudError::Code code, const std::string &message) {
    std::string text = "CloudError(code: " + std::to_string(static_cast<int>(code)) + ", " +
                       std::string(CloudError::name(code)) + ")";
    if (!message.empty()) {
        text += ": " + message;
    }
    return text;
}

} // namespace

CloudError::CloudError(Code code, std::string message, std::optional<Record> serverRecord)
    : std::runtime_error(describe(code, message))
    , m_code(code)
    , m_serverRecord(std::move(serverRecord)) {}

std::string_view CloudError::name(Code code) {
    switch (code) {
    case Code::internalError:
        return "internalError";
    case Code::networkUnavailable:
        return "networkUnavailable";
    case Code::networkFailure:
        return "networkFailure";
    case Code::serviceUnavailable:
        return "serviceUnavailable";
    case Code::notAuthenticated:
        return "notAuthenticated";
    case Code::unknownItem:
        return "unknownItem";
    case Code::serverRecordChanged:
        return "serverRecordChanged";
    case Code::operationCancelled:
        return "operationCancelled";
    case Code::zoneBusy:
        return "zoneBusy";
    case Code::quotaExceeded:
        return "quotaExceeded";
    case Code::zoneNotFound:
        return "zoneNotFound";
    }
    return "unknown";
}

bool CloudError::isRetryable(Code code) {
    switch (code) {
    case Code::networkUnavailable:
    case Code::networkFailure:
    case Code::serviceUnavailable:
    case Code::notAuthenticated:
    case Code::operationCancelled:
    case Code::zoneBusy:
        return true;
    default:
        return false;
    }
}

} // namespace Platform::Cloud
