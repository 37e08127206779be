/*
 * Converts invalidation reasons to and from the text kept in the datastore file; reading searches
 * allReasons through rawValue(), so both directions share one spelling.
 */
#include "Platform/Tips/TipStatus.h"

#include <array>

namespace Platform::Tips {

namespace {

// A new reason must be added here as well as to the switch. Otherwise it would be written but not
// recognised when FileDatastore loads the file.
constexpr std::array allReasons = {InvalidationReason::actionPerformed,
                                   InvalidationReason::displayCountExceeded,
                                   InvalidationReason::tipClosed};

} // namespace

std::string_view rawValue(InvalidationReason reason) {
    switch (reason) {
    case InvalidationReason::actionPerformed:
        return "actionPerformed";
    case InvalidationReason::displayCountExceeded:
        return "displayCountExceeded";
    case InvalidationReason::tipClosed:
        return "tipClosed";
    }
    return {};
}

std::optional<InvalidationReason> invalidationReasonFromRawValue(std::string_view text) {
    for (const InvalidationReason reason : allReasons) {
        if (rawValue(reason) == text) {
            return reason;
        }
    }
    return std::nullopt;
}

} // namespace Platform::Tips
