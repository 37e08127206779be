#include "ZerezozuCore/JsonCoding.h"

#include "Platform/Defaults/JsonNesting.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace ZerezozuCore {
namespace {

constexpr char base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Doubles that hold an integer in the exactly representable range are written as integers.
constexpr double maxExactInteger = 9007199254740992.0; // 2^53

std::string numberText(const Json &json) {
    return json.dump();
}

// The parser's description of where and why the text is not JSON ("parse error at line 1,
// column 5: syntax error while parsing value - invalid literal"), without the fragment of the
// text it quotes: the text is the user's own words, and may be any bytes at all.
std::string parseErrorWithoutText(const Json::parse_error &error) {
    std::string_view description = error.what();
    if (const auto tag = description.find("] "); tag != std::string_view::npos) {
        description.remove_prefix(tag + 2);
    }
    if (const auto fragment = description.find("; last read:");
        fragment != std::string_view::npos) {
        description = description.substr(0, fragment);
    }
    return std::string(description);
}

} // namespace

// ---- Encoder ---------------------------------------------------------------------------------

std::string JsonEncoder::dump(const Json &json) const {
    try {
        return json.dump(m_settings.prettyPrinted ? 2 : -1, ' ', false,
                         Json::error_handler_t::replace);
    } catch (const Json::type_error &e) {
        throw EncodingError(std::string("Invalid UTF-8 text: ") + e.what());
    }
}

Json jsonNumber(double value) {
    if (!std::isfinite(value)) {
        throw EncodingError("Unable to encode " + std::to_string(value) +
                            " directly in JSON: the number is not finite.");
    }
    if (value == std::floor(value) && std::fabs(value) <= maxExactInteger) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

Json jsonNumber(float value) {
    if (!std::isfinite(value)) {
        return jsonNumber(static_cast<double>(value));
    }
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double shortest = 0;
    std::from_chars(buffer.data(), written.ptr, shortest);
    return jsonNumber(shortest);
}

Json JsonCoding<std::string>::encode(const std::string &value, const JsonEncoder &) {
    return value;
}

Json JsonCoding<Date>::encode(const Date &value, const JsonEncoder &encoder) {
    switch (encoder.settings().dateForm) {
    case JsonCoderSettings::DateForm::Iso8601:
        return value.iso8601StringWithFractionalSeconds();
    case JsonCoderSettings::DateForm::SecondsSinceReferenceDate:
        break;
    }
    return jsonNumber(value.timeIntervalSinceReferenceDate());
}

Json JsonCoding<Bytes>::encode(const Bytes &value, const JsonEncoder &) {
    return base64Encode(value);
}

// ---- Values being read -----------------------------------------------------------------------

std::string JsonValue::foundDescription() const {
    switch (m_json->type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "a dictionary";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "number " + numberText(*m_json);
    case Json::value_t::binary:
    case Json::value_t::discarded:
        break;
    }
    return "an unknown value";
}

void JsonValue::throwTypeMismatch(std::string_view expectedType) const {
    throw DecodingError(DecodingError::Kind::TypeMismatch, std::string(expectedType), std::nullopt,
                        m_path,
                        "Expected to decode " + std::string(expectedType) + " but found " +
                            foundDescription() + " instead.");
}

void JsonValue::throwDataCorrupted(std::string description) const {
    throw DecodingError(DecodingError::Kind::DataCorrupted, "", std::nullopt, m_path,
                        std::move(description));
}

JsonObject JsonValue::object() const {
    if (!m_json->is_object()) {
        throwTypeMismatch("Dictionary<String, Any>");
    }
    return JsonObject(*this);
}

std::vector<JsonValue> JsonValue::array() const {
    if (!m_json->is_array()) {
        throwTypeMismatch("Array<Any>");
    }
    std::vector<JsonValue> elements;
    elements.reserve(m_json->size());
    for (std::size_t index = 0; index < m_json->size(); ++index) {
        elements.emplace_back((*m_json)[index], *m_settings, m_path.appending(index));
    }
    return elements;
}

bool JsonObject::contains(std::string_view key) const {
    return m_value.json().contains(key);
}

bool JsonObject::hasValue(std::string_view key) const {
    const auto found = m_value.json().find(key);
    return found != m_value.json().end() && !found->is_null();
}

std::optional<JsonValue> JsonObject::at(std::string_view key) const {
    const auto found = m_value.json().find(key);
    if (found == m_value.json().end()) {
        return std::nullopt;
    }
    return JsonValue(*found, m_value.settings(), m_value.codingPath().appending(std::string(key)));
}

void JsonObject::throwKeyNotFound(std::string_view key) const {
    const std::string name(key);
    throw DecodingError(DecodingError::Kind::KeyNotFound, "", name, codingPath(),
                        "No value associated with key \"" + name + "\".");
}

void JsonObject::throwValueNotFound(std::string_view key, std::string_view type) const {
    throw DecodingError(DecodingError::Kind::ValueNotFound, std::string(type), std::nullopt,
                        codingPath().appending(std::string(key)),
                        "Expected " + std::string(type) + " value but found null instead.");
}

// ---- Decoder ---------------------------------------------------------------------------------

// Every failure of the JSON library is a DecodingError (dataCorrupted), so callers that catch
// only that are never bypassed: text that is not JSON, text nested deeper than
// Platform::JsonNesting::maximumDepth, a number beyond double. The error tells where and why,
// never quoting the text.
Json JsonDecoder::parse(std::string_view text) const {
    const auto corrupted = [](std::string underlyingError) {
        return DecodingError(DecodingError::Kind::DataCorrupted, "", std::nullopt, CodingPath(),
                             "The given data was not valid JSON.", std::move(underlyingError));
    };
    // The parser recurses once per level; refused before it starts.
    if (const std::optional<std::size_t> offset = Platform::JsonNesting::firstTooDeep(text)) {
        throw corrupted("nested more than " + std::to_string(Platform::JsonNesting::maximumDepth) +
                        " levels deep at byte " + std::to_string(*offset + 1));
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error &e) {
        throw corrupted(parseErrorWithoutText(e));
    } catch (const Json::out_of_range &) {
        // A number beyond double ("1e400").
        throw corrupted("a number is out of range");
    } catch (const Json::exception &e) {
        throw corrupted("JSON error " + std::to_string(e.id));
    }
}

bool JsonCoding<bool>::decode(const JsonValue &value) {
    if (!value.json().is_boolean()) {
        value.throwTypeMismatch("Bool");
    }
    return value.json().get<bool>();
}

std::string JsonCoding<std::string>::decode(const JsonValue &value) {
    if (!value.json().is_string()) {
        value.throwTypeMismatch("String");
    }
    return value.json().get<std::string>();
}

double JsonCoding<double>::decode(const JsonValue &value) {
    if (!value.json().is_number()) {
        value.throwTypeMismatch("Double");
    }
    return value.json().get<double>();
}

float JsonCoding<float>::decode(const JsonValue &value) {
    if (!value.json().is_number()) {
        value.throwTypeMismatch("Float");
    }
    const double number = value.json().get<double>();
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        value.throwDataCorrupted("Parsed JSON number <" + numberText(value.json()) +
                                 "> does not fit in Float.");
    }
    return static_cast<float>(number);
}

std::int64_t JsonCoding<std::int64_t>::decode(const JsonValue &value) {
    const Json &json = value.json();
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(number);
        }
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        if (number == std::floor(number) && std::fabs(number) <= maxExactInteger) {
            return static_cast<std::int64_t>(number);
        }
    } else {
        value.throwTypeMismatch("Int64");
    }
    value.throwDataCorrupted("Parsed JSON number <" + numberText(json) +
                             "> does not fit in Int64.");
}

int JsonCoding<int>::decode(const JsonValue &value) {
    if (!value.json().is_number()) {
        value.throwTypeMismatch("Int");
    }
    const std::int64_t number = JsonCoding<std::int64_t>::decode(value);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        value.throwDataCorrupted("Parsed JSON number <" + numberText(value.json()) +
                                 "> does not fit in Int.");
    }
    return static_cast<int>(number);
}

Date JsonCoding<Date>::decode(const JsonValue &value) {
    switch (value.settings().dateForm) {
    case JsonCoderSettings::DateForm::Iso8601: {
        const std::string text = JsonCoding<std::string>::decode(value);
        const std::optional<Date> date = Date::fromIso8601(text);
        if (!date) {
            value.throwDataCorrupted("Expected date string to be ISO8601-formatted, but '" + text +
                                     "' does not match any supported format.");
        }
        return *date;
    }
    case JsonCoderSettings::DateForm::SecondsSinceReferenceDate:
        break;
    }
    return Date::fromTimeIntervalSinceReferenceDate(JsonCoding<double>::decode(value));
}

Bytes JsonCoding<Bytes>::decode(const JsonValue &value) {
    const std::string text = JsonCoding<std::string>::decode(value);
    std::optional<Bytes> bytes = base64Decode(text);
    if (!bytes) {
        value.throwDataCorrupted("Encountered Data is not valid Base64.");
    }
    return std::move(*bytes);
}

// ---- Base64 ----------------------------------------------------------------------------------

std::string base64Encode(const Bytes &bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned chunk = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += base64Alphabet[(chunk >> 18) & 63];
        text += base64Alphabet[(chunk >> 12) & 63];
        text += base64Alphabet[(chunk >> 6) & 63];
        text += base64Alphabet[chunk & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const unsigned chunk = bytes[i] << 16;
        text += base64Alphabet[(chunk >> 18) & 63];
        text += base64Alphabet[(chunk >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const unsigned chunk = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += base64Alphabet[(chunk >> 18) & 63];
        text += base64Alphabet[(chunk >> 12) & 63];
        text += base64Alphabet[(chunk >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    auto valueOf = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + static_cast<std::size_t>(j)];
            if (c == '=' && last && j >= 2) {
                values[j] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) {
                return std::nullopt; // data after padding
            }
            values[j] = valueOf(c);
            if (values[j] < 0) {
                return std::nullopt;
            }
        }
        const unsigned chunk =
            (static_cast<unsigned>(values[0]) << 18) | (static_cast<unsigned>(values[1]) << 12) |
            (static_cast<unsigned>(values[2]) << 6) | static_cast<unsigned>(values[3]);
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(chunk));
        }
    }
    return bytes;
}

} // namespace ZerezozuCore
