#pragma once

#include <optional>
#include <string_view>

namespace Platform::Tips {

// Where a tip stands: waiting for its rules (or for the datastore to be configured), ready to be
// shown, or closed for good.
enum class TipStatus {
    pending,
    available,
    invalidated,
};

// Why a tip was closed for good. Kept in the datastore, so it survives relaunches.
enum class InvalidationReason {
    actionPerformed,      // the user did what the tip suggests
    displayCountExceeded, // the tip was shown its maximum number of times
    tipClosed,            // the user closed the tip
};

// "actionPerformed", "displayCountExceeded", "tipClosed": the datastore file's text.
std::string_view rawValue(InvalidationReason reason);
std::optional<InvalidationReason> invalidationReasonFromRawValue(std::string_view rawValue);

} // namespace Platform::Tips
