#pragma once

#include <stdexcept>
#include <string>

// A failure of the user data archive that has no more specific error: reported with the
// domain "ZerezozuStore" and code -1, and its localised description as the text.
class ZerezozuStoreError : public std::runtime_error {
public:
    static constexpr const char *domain = "ZerezozuStore";
    static constexpr int code = -1;

    explicit ZerezozuStoreError(const std::string &description)
        : std::runtime_error(description) {}
};
