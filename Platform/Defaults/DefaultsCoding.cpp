#include "Platform/Defaults/DefaultsCoding.h"

#include "Platform/Defaults/JsonNesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace Platform::DefaultsCoding {

namespace {

using nlohmann::json;

constexpr std::string_view base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

json encodeReal(double real) {
    if (std::isfinite(real)) {
        return real;
    }
    const char *spelling = std::isnan(real) ? "nan" : (real > 0 ? "inf" : "-inf");
    return json::object({{"real", spelling}});
}

json encodeValue(const DefaultsValue &value) {
    return value.visit([](const auto &held) -> json {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, DefaultsValue::Bytes>) {
            return json::object({{"data", encodeBase64(held)}});
        } else if constexpr (std::is_same_v<Held, double>) {
            return encodeReal(held);
        } else if constexpr (std::is_same_v<Held, DefaultsValue::List>) {
            json list = json::array();
            for (const DefaultsValue &element : held) {
                list.push_back(encodeValue(element));
            }
            return list;
        } else if constexpr (std::is_same_v<Held, DefaultsValue::Map>) {
            json map = json::object();
            for (const auto &[key, element] : held) {
                map[key] = encodeValue(element);
            }
            return json::object({{"map", std::move(map)}});
        } else {
            return held; // a string, an integer or a boolean: plain JSON
        }
    });
}

std::optional<DefaultsValue::Map> decodeMap(const json &object);

std::optional<DefaultsValue> decodeTagged(const json &object) {
    if (object.size() != 1) {
        return std::nullopt;
    }
    const auto entry = object.begin();
    const std::string &tag = entry.key();
    const json &content = entry.value();
    if (tag == "data" && content.is_string()) {
        if (auto bytes = decodeBase64(content.get_ref<const std::string &>())) {
            return DefaultsValue(std::move(*bytes));
        }
    } else if (tag == "map" && content.is_object()) {
        if (auto map = decodeMap(content)) {
            return DefaultsValue(std::move(*map));
        }
    } else if (tag == "real" && content.is_string()) {
        const auto &spelling = content.get_ref<const std::string &>();
        constexpr double infinity = std::numeric_limits<double>::infinity();
        if (spelling == "nan") {
            return DefaultsValue(std::numeric_limits<double>::quiet_NaN());
        }
        if (spelling == "inf" || spelling == "-inf") {
            return DefaultsValue(spelling == "inf" ? infinity : -infinity);
        }
    }
    return std::nullopt;
}

std::optional<DefaultsValue> decodeValue(const json &value) {
    switch (value.type()) {
    case json::value_t::string:
        return DefaultsValue(value.get<std::string>());
    case json::value_t::boolean:
        return DefaultsValue(value.get<bool>());
    case json::value_t::number_integer:
        return DefaultsValue(value.get<std::int64_t>());
    case json::value_t::number_unsigned: {
        // The parser reads every non-negative integer as unsigned.
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return DefaultsValue(static_cast<std::int64_t>(number));
    }
    case json::value_t::number_float:
        return DefaultsValue(value.get<double>());
    case json::value_t::array: {
        DefaultsValue::List list;
        list.reserve(value.size());
        for (const json &element : value) {
            auto decoded = decodeValue(element);
            if (!decoded) {
                return std::nullopt;
            }
            list.push_back(std::move(*decoded));
        }
        return DefaultsValue(std::move(list));
    }
    case json::value_t::object:
        return decodeTagged(value);
    default:
        return std::nullopt;
    }
}

std::optional<DefaultsValue::Map> decodeMap(const json &object) {
    DefaultsValue::Map map;
    for (const auto &[key, element] : object.items()) {
        auto decoded = decodeValue(element);
        if (!decoded) {
            return std::nullopt;
        }
        map.emplace(key, std::move(*decoded));
    }
    return map;
}

int base64Digit(char character) {
    const auto position = base64Alphabet.find(character);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

} // namespace

std::optional<std::string> encodeSuite(const DefaultsValue::Map &values) {
    return encodeSuiteFile(SuiteFile{values, {}});
}

std::optional<DefaultsValue::Map> decodeSuite(std::string_view text) {
    std::optional<SuiteFile> suite = decodeSuiteFile(text);
    if (!suite || !suite->beside.empty()) {
        return std::nullopt;
    }
    return std::move(suite->values);
}

std::optional<std::string> encodeSuiteFile(const SuiteFile &suite) {
    json object = json::object();
    for (const auto &[key, value] : suite.values) {
        object[key] = encodeValue(value);
    }
    for (const auto &[key, name] : suite.beside) {
        object[key] = json::object({{"file", name}});
    }
    try {
        return object.dump();
    } catch (const json::type_error &) {
        return std::nullopt;
    }
}

std::optional<SuiteFile> decodeSuiteFile(std::string_view text) {
    // The parser and decodeValue() recurse once per level.
    if (JsonNesting::firstTooDeep(text)) {
        return std::nullopt;
    }
    const json object = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    SuiteFile suite;
    for (const auto &[key, element] : object.items()) {
        if (element.is_object() && element.size() == 1 && element.contains("file")) {
            const json &name = element.at("file");
            if (!name.is_string() || !isBesideFileName(name.get_ref<const std::string &>())) {
                return std::nullopt;
            }
            suite.beside.emplace(key, name.get<std::string>());
            continue;
        }
        auto decoded = decodeValue(element);
        if (!decoded) {
            return std::nullopt;
        }
        suite.values.emplace(key, std::move(*decoded));
    }
    return suite;
}

bool isBesideFileName(std::string_view name) {
    return name.size() == 16 && std::all_of(name.begin(), name.end(), [](char character) {
               return (character >= '0' && character <= '9') ||
                      (character >= 'a' && character <= 'f');
           });
}

std::string encodeBase64(const DefaultsValue::Bytes &bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t index = 0; index < bytes.size(); index += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - index);
        std::uint32_t group = std::uint32_t{bytes[index]} << 16;
        if (count > 1) {
            group |= std::uint32_t{bytes[index + 1]} << 8;
        }
        if (count > 2) {
            group |= bytes[index + 2];
        }
        for (std::size_t digit = 0; digit < 4; ++digit) {
            text += digit <= count ? base64Alphabet[(group >> (18 - 6 * digit)) & 0x3F] : '=';
        }
    }
    return text;
}

std::optional<DefaultsValue::Bytes> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    DefaultsValue::Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t index = 0; index < text.size(); index += 4) {
        const bool last = index + 4 == text.size();
        const std::size_t padding =
            !last ? 0 : (text[index + 3] != '=' ? 0 : (text[index + 2] == '=' ? 2 : 1));
        std::uint32_t group = 0;
        for (std::size_t digit = 0; digit < 4 - padding; ++digit) {
            const int value = base64Digit(text[index + digit]);
            if (value < 0) {
                return std::nullopt;
            }
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * digit);
        }
        // Bits below the last byte must be zero, so every byte sequence has one spelling.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) {
            return std::nullopt;
        }
        const std::array<std::uint8_t, 3> decoded{static_cast<std::uint8_t>(group >> 16),
                                                  static_cast<std::uint8_t>(group >> 8),
                                                  static_cast<std::uint8_t>(group)};
        bytes.insert(bytes.end(), decoded.begin(),
                     decoded.begin() + static_cast<std::ptrdiff_t>(3 - padding));
    }
    return bytes;
}

} // namespace Platform::DefaultsCoding
