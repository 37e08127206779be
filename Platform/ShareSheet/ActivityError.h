#pragma once

#include <stdexcept>
#include <string>

namespace Platform::ShareSheet {

// Why a system activity of the desktop sheet did not complete.
class ActivityError : public std::runtime_error {
public:
    enum class Code {
        // Nothing among the items suits the activity (no file to save, no link to open).
        nothingToShare = 1,
        // The chosen name is not one plain file name, or the folder does not exist.
        invalidDestination = 2,
        // A file of that name is already there; it is never replaced.
        fileExists = 3,
        // The file could not be written.
        writeFailed = 4,
        // No program of the desktop takes the link or file.
        noHandler = 5,
        // There is no mail program (xdg-email) on this desktop.
        noMailClient = 6,
        // The mail program did not take the message.
        mailFailed = 7,
    };
    static constexpr const char *domain = "ShareSheet.ActivityError";

    ActivityError(Code code, const std::string &message)
        : std::runtime_error(message)
        , m_code(code) {}
    Code code() const { return m_code; }

private:
    Code m_code;
};

} // namespace Platform::ShareSheet
