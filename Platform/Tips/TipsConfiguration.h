#pragma once

namespace Platform::Tips {

// How often tips may appear. `immediate`: a tip shows as soon as its rules hold, with no pause
// between one tip and the next.
enum class DisplayFrequency {
    immediate,
};

// The options the datastore is configured with, once per run.
struct TipsConfiguration {
    DisplayFrequency displayFrequency = DisplayFrequency::immediate;

    friend bool operator==(const TipsConfiguration &, const TipsConfiguration &) = default;
};

} // namespace Platform::Tips
