#pragma once

#include "Platform/Cloud/Record.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Cloud {

// A failure of the record database or the sync engine, with the code the callers act on. The
// numbers are the service's own and are stable: the sync side compares the raw values.
class CloudError : public std::runtime_error {
public:
    enum class Code : int {
        internalError = 1,
        networkUnavailable = 3,
        networkFailure = 4,
        serviceUnavailable = 6,
        notAuthenticated = 9,
        unknownItem = 11,
        serverRecordChanged = 14,
        operationCancelled = 20,
        zoneBusy = 23,
        quotaExceeded = 25,
        zoneNotFound = 26,
    };

    explicit CloudError(Code code, std::string message = {},
                        std::optional<Record> serverRecord = std::nullopt);

    Code code() const { return m_code; }
    int rawCode() const { return static_cast<int>(m_code); }
    // The server's copy of the record, for serverRecordChanged.
    const std::optional<Record> &serverRecord() const { return m_serverRecord; }

    // "networkFailure" for Code::networkFailure.
    static std::string_view name(Code code);
    // Failures that go away by themselves (no network, a busy zone, no account yet): the change
    // stays pending and is tried again later.
    static bool isRetryable(Code code);

private:
    Code m_code;
    std::optional<Record> m_serverRecord;
};

} // namespace Platform::Cloud
