#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Ads {

// A failure of an ad network's client; its text is the localised description.
class AdsError : public std::runtime_error {
public:
    explicit AdsError(const std::string &description)
        : std::runtime_error(description) {}
};

} // namespace Platform::Ads
