#pragma once

#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Locale.h"

#include <string>
#include <string_view>
#include <vector>

namespace Intentra {

// A named part of the extension (a parameter, a property) with the title a person sees.
struct TitledName {
    static constexpr std::string_view typeName = "TitledName";

    std::string name;
    std::string title;

    friend bool operator==(const TitledName &, const TitledName &) = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
};

// A titled part of the extension with its named parts: the intent with its parameters, the
// entity type with its properties.
struct TitledPart {
    static constexpr std::string_view typeName = "TitledPart";

    std::string title;
    std::vector<TitledName> parts;
    // The key the parts are written under: "parameters", "properties".
    std::string_view partsKey;

    friend bool operator==(const TitledPart &, const TitledPart &) = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
};

// What a shortcut runner shows of the extension, in one language: the decide intent's title
// and its parameter's, and the entity type's title with its property's. Written as
// {"intent": {"title": ..., "parameters": [...]}, "entity": {"title": ..., "properties": [...]}}.
struct ExtensionDescription {
    static constexpr std::string_view typeName = "ExtensionDescription";

    TitledPart intent;
    TitledPart entity;

    // The extension's titles in the language of `locale`.
    static ExtensionDescription
    make(const ZerezozuCore::Locale &locale = ZerezozuCore::Locale::current());

    friend bool operator==(const ExtensionDescription &, const ExtensionDescription &) = default;

    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
};

} // namespace Intentra
