#pragma once

#include <functional>
#include <optional>
#include <string>

// The backend client of the process. Every request asks sessionIDProvider for the session that
// its authorization header carries; none sends the request without one.
class ZerezozuService {
public:
    static ZerezozuService &shared();

    std::function<std::optional<std::string>()> sessionIDProvider = [] {
        return std::optional<std::string>();
    };

    // The session id for the next request, as the provider says now.
    std::optional<std::string> currentSessionID() const;
};
