#pragma once

// The JSON coding layer every record of the app is written and read through, so that one set of
// rules holds for every file, payload and request:
// - keys are written in the order a record declares them; absent optionals are left out and
//   never written as null; null reads as absent;
// - an integral number is written without a fraction (4, not 4.0) and a single-precision number
//   by its shortest float text (0.1, not 0.10000000149011612);
// - types are strict: a present value of the wrong JSON type fails with a typed DecodingError;
// - dates and bytes take the form the coder is set to (seconds since 2001-01-01 and Base64 by
//   default; ISO 8601 dates for archives and the backend).
//
// A record opts in with two members:
//     ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
//     static Record decode(const ZerezozuCore::JsonValue &value);

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/DecodingError.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZerezozuCore {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

struct JsonCoderSettings {
    enum class DateForm {
        SecondsSinceReferenceDate, // a JSON number of seconds since 2001-01-01T00:00:00Z
        // Internet date-time text in UTC with milliseconds (the archives and the backend);
        // read with or without fractional seconds and with any zone offset.
        Iso8601,
    };
    enum class DataForm {
        Base64,
    };

    DateForm dateForm = DateForm::SecondsSinceReferenceDate;
    DataForm dataForm = DataForm::Base64;
    bool prettyPrinted = false;

    static JsonCoderSettings iso8601() {
        JsonCoderSettings settings;
        settings.dateForm = DateForm::Iso8601;
        return settings;
    }
};

class JsonEncoder;
class JsonValue;

// The unqualified type name that error texts use ("String", "Option"). A record names itself
// with `static constexpr std::string_view typeName = "Option";`.
template<class T>
struct JsonTypeName {
    static std::string name() {
        if constexpr (requires { T::typeName; }) {
            return std::string(T::typeName);
        } else {
            return "Dictionary<String, Any>";
        }
    }
};
template<>
struct JsonTypeName<bool> {
    static std::string name() { return "Bool"; }
};
template<>
struct JsonTypeName<std::string> {
    static std::string name() { return "String"; }
};
template<>
struct JsonTypeName<double> {
    static std::string name() { return "Double"; }
};
template<>
struct JsonTypeName<float> {
    static std::string name() { return "Float"; }
};
template<>
struct JsonTypeName<std::int64_t> {
    static std::string name() { return "Int64"; }
};
template<>
struct JsonTypeName<int> {
    static std::string name() { return "Int"; }
};
template<>
struct JsonTypeName<Date> {
    static std::string name() { return "Date"; }
};
template<>
struct JsonTypeName<Bytes> {
    static std::string name() { return "Data"; }
};
template<class T>
struct JsonTypeName<std::vector<T>> {
    static std::string name() { return "Array<" + JsonTypeName<T>::name() + ">"; }
};

// How one type is turned into JSON and back. Specialised below for the plain types; records use
// their own encode/decode members through the primary template.
template<class T, class = void>
struct JsonCoding {
    static Json encode(const T &value, const JsonEncoder &encoder) { return value.encode(encoder); }
    static T decode(const JsonValue &value) { return T::decode(value); }
};

// Raised when a value cannot be written (a number that is not finite, text that is not UTF-8).
class EncodingError : public std::runtime_error {
public:
    explicit EncodingError(const std::string &description)
        : std::runtime_error(description) {}
};

// Writes values with one set of settings.
class JsonEncoder {
public:
    explicit JsonEncoder(JsonCoderSettings settings = {})
        : m_settings(settings) {}

    const JsonCoderSettings &settings() const { return m_settings; }

    template<class T>
    Json toJson(const T &value) const {
        return JsonCoding<T>::encode(value, *this);
    }

    // The UTF-8 text of the value: compact unless the settings ask for pretty printing.
    template<class T>
    std::string encode(const T &value) const {
        return dump(toJson(value));
    }

    template<class T>
    Bytes encodeToBytes(const T &value) const {
        const std::string text = encode(value);
        return Bytes(text.begin(), text.end());
    }

    std::string dump(const Json &json) const;

private:
    JsonCoderSettings m_settings;
};

// Builds one JSON object in declared key order.
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(const JsonEncoder &encoder)
        : m_encoder(encoder)
        , m_object(Json::object()) {}

    template<class T>
    JsonObjectWriter &encode(std::string_view key, const T &value) {
        m_object[std::string(key)] = m_encoder.toJson(value);
        return *this;
    }

    // Leaves the key out when the value is absent.
    template<class T>
    JsonObjectWriter &encodeIfPresent(std::string_view key, const std::optional<T> &value) {
        if (value) {
            encode(key, *value);
        }
        return *this;
    }

    Json take() { return std::move(m_object); }

private:
    const JsonEncoder &m_encoder;
    Json m_object;
};

class JsonObject;

// A JSON value being read: the value, where it sits in the document and the decoder's settings.
class JsonValue {
public:
    JsonValue(const Json &json, const JsonCoderSettings &settings, CodingPath path = {})
        : m_json(&json)
        , m_settings(&settings)
        , m_path(std::move(path)) {}

    const Json &json() const { return *m_json; }
    const JsonCoderSettings &settings() const { return *m_settings; }
    const CodingPath &codingPath() const { return m_path; }

    bool isNull() const { return m_json->is_null(); }

    // This value as T; a value of the wrong type fails with a typed DecodingError.
    template<class T>
    T decode() const {
        return JsonCoding<T>::decode(*this);
    }

    // This value as an object; anything else fails with a type mismatch.
    JsonObject object() const;
    // This value as an array of elements, each with its index in the coding path.
    std::vector<JsonValue> array() const;

    [[noreturn]] void throwTypeMismatch(std::string_view expectedType) const;
    [[noreturn]] void throwDataCorrupted(std::string description) const;

    // What was found, as the error texts name it: "a string", "a number", "null" ...
    std::string foundDescription() const;

private:
    const Json *m_json;
    const JsonCoderSettings *m_settings;
    CodingPath m_path;
};

// A JSON object being read, with the keyed reads records need.
class JsonObject {
public:
    explicit JsonObject(JsonValue value)
        : m_value(std::move(value)) {}

    const JsonValue &value() const { return m_value; }
    const CodingPath &codingPath() const { return m_value.codingPath(); }

    bool contains(std::string_view key) const;
    // Present and not null.
    bool hasValue(std::string_view key) const;

    // The value under the key, or nothing when the key is missing.
    std::optional<JsonValue> at(std::string_view key) const;

    // A required value: a missing key fails with keyNotFound, null with valueNotFound.
    template<class T>
    T decode(std::string_view key) const {
        const std::optional<JsonValue> found = at(key);
        if (!found) {
            throwKeyNotFound(key);
        }
        if (found->isNull()) {
            throwValueNotFound(key, JsonTypeName<T>::name());
        }
        return found->template decode<T>();
    }

    // An optional value: missing or null gives nothing, a wrong type still fails.
    template<class T>
    std::optional<T> decodeIfPresent(std::string_view key) const {
        const std::optional<JsonValue> found = at(key);
        if (!found || found->isNull()) {
            return std::nullopt;
        }
        return found->template decode<T>();
    }

    // The current key, or the older key when the current one is missing or null.
    template<class T>
    std::optional<T> decodeIfPresent(std::string_view key, std::string_view legacyKey) const {
        if (hasValue(key)) {
            return decodeIfPresent<T>(key);
        }
        return decodeIfPresent<T>(legacyKey);
    }

    [[noreturn]] void throwKeyNotFound(std::string_view key) const;
    [[noreturn]] void throwValueNotFound(std::string_view key, std::string_view type) const;

private:
    JsonValue m_value;
};

// Reads values with one set of settings.
class JsonDecoder {
public:
    explicit JsonDecoder(JsonCoderSettings settings = {})
        : m_settings(settings) {}

    const JsonCoderSettings &settings() const { return m_settings; }

    // Parses the text and decodes it; text that is not JSON fails with dataCorrupted.
    template<class T>
    T decode(std::string_view text) const {
        const Json json = parse(text);
        return fromJson<T>(json);
    }

    template<class T>
    T decode(const Bytes &bytes) const {
        return decode<T>(
            std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    }

    template<class T>
    T fromJson(const Json &json) const {
        return JsonValue(json, m_settings).decode<T>();
    }

    Json parse(std::string_view text) const;

private:
    JsonCoderSettings m_settings;
};

// Base64 of the standard alphabet with padding.
std::string base64Encode(const Bytes &bytes);
std::optional<Bytes> base64Decode(std::string_view text);

// The JSON number for a single-precision value: its shortest float text read back as a double,
// so 0.1f is written as 0.1. Integral values become JSON integers.
Json jsonNumber(float value);
Json jsonNumber(double value);

// ---- The plain types -------------------------------------------------------------------------

template<>
struct JsonCoding<bool> {
    static Json encode(bool value, const JsonEncoder &) { return value; }
    static bool decode(const JsonValue &value);
};

template<>
struct JsonCoding<std::string> {
    static Json encode(const std::string &value, const JsonEncoder &);
    static std::string decode(const JsonValue &value);
};

template<>
struct JsonCoding<double> {
    static Json encode(double value, const JsonEncoder &) { return jsonNumber(value); }
    static double decode(const JsonValue &value);
};

template<>
struct JsonCoding<float> {
    static Json encode(float value, const JsonEncoder &) { return jsonNumber(value); }
    static float decode(const JsonValue &value);
};

template<>
struct JsonCoding<std::int64_t> {
    static Json encode(std::int64_t value, const JsonEncoder &) { return value; }
    static std::int64_t decode(const JsonValue &value);
};

template<>
struct JsonCoding<int> {
    static Json encode(int value, const JsonEncoder &) { return value; }
    static int decode(const JsonValue &value);
};

template<>
struct JsonCoding<Date> {
    static Json encode(const Date &value, const JsonEncoder &encoder);
    static Date decode(const JsonValue &value);
};

template<>
struct JsonCoding<Bytes> {
    static Json encode(const Bytes &value, const JsonEncoder &encoder);
    static Bytes decode(const JsonValue &value);
};

// A JSON value kept as it is (for payloads this layer only carries).
template<>
struct JsonCoding<Json> {
    static Json encode(const Json &value, const JsonEncoder &) { return value; }
    static Json decode(const JsonValue &value) { return value.json(); }
};

template<class T>
struct JsonCoding<std::vector<T>, std::enable_if_t<!std::is_same_v<T, std::uint8_t>>> {
    static Json encode(const std::vector<T> &values, const JsonEncoder &encoder) {
        Json array = Json::array();
        for (const T &element : values) {
            array.push_back(encoder.toJson(element));
        }
        return array;
    }
    static std::vector<T> decode(const JsonValue &value) {
        std::vector<T> result;
        for (const JsonValue &element : value.array()) {
            result.push_back(element.decode<T>());
        }
        return result;
    }
};

} // namespace ZerezozuCore
