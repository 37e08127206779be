#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Analytics {

// One parameter value: a flag, a whole number, a real number or a text.
using ParameterValue = std::variant<bool, std::int64_t, double, std::string>;
// The parameters in the order the caller gave them.
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

// One named event with its parameters, as the app reports it.
struct AnalyticsEvent {
    std::string name;
    Parameters parameters;

    // The value of the first parameter with the key, or none.
    const ParameterValue *parameter(const std::string &key) const;

    friend bool operator==(const AnalyticsEvent &, const AnalyticsEvent &) = default;
};

} // namespace Platform::Analytics
