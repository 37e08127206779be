#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Watch {

// Why the session could not hand something to the watch.
class WatchSessionError : public std::runtime_error {
public:
    enum class Code {
        sessionNotActivated,     // the session has not (yet) been activated
        notReachable,            // a message needs the watch app running and in range
        payloadUnsupportedTypes, // a value of a type a watch cannot receive
        deliveryFailed,          // the transfer itself failed
    };

    WatchSessionError(Code code, const std::string &description);

    Code code() const { return m_code; }

    // "sessionNotActivated", "notReachable" ...
    static std::string_view codeName(Code code);

private:
    Code m_code;
};

} // namespace Platform::Watch
