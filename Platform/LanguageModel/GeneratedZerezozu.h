#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The structured answer a generation asks for: an icon and options, nothing else. No limit on
// the number of options or their length is given or applied.
struct GeneratedZerezozu {
    static constexpr std::string_view typeName = "GeneratedZerezozu";
    static constexpr std::string_view iconDescription =
        "The icon of the decision, should be an emoji";
    static constexpr std::string_view optionsDescription = "The options of random choice wheels";

    std::string icon;
    std::vector<std::string> options;

    // The generation schema as JSON text: the type without a description of its own, and its
    // two properties in this order, each with its description and no further guides.
    static std::string schema();

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    static GeneratedZerezozu decode(const ZerezozuCore::JsonValue &value);

    friend bool operator==(const GeneratedZerezozu &, const GeneratedZerezozu &) = default;
};

} // namespace Platform
