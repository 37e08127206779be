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
// A record whose encode() is one JsonObjectWriter chain (and nothing else builds JSON objects
// through the encoder) may also declare `static constexpr bool encodesAsOneObject = true;`:
// compact text is then written straight from the chain, without a tree in between.
//
// Text is read with simdjson into a document that the values point into; nlohmann's parser
// only gives the exact error of text simdjson refuses (and reads what only it accepts).

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/DecodingError.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

    // What a text from outside the app may hold at most: shared decision files, archives and
    // the backend's replies are read with `outsideLimits`, the app's own files (which hold
    // whatever the user made) without limits. A record that meets one fails with dataCorrupted
    // before the elements are read.
    struct Limits {
        // Options of one decision.
        std::size_t maximumOptions = 0;
        // Decisions of one file or reply.
        std::size_t maximumDecisions = 0;
    };
    // Far beyond what anyone keeps (the editor itself has no limit, but a wheel of ten thousand
    // slices is a line per option, and the app is built and measured for tens of thousands of
    // decisions), so only a file made to exhaust the app's memory meets them.
    static constexpr Limits outsideLimits{.maximumOptions = 10'000, .maximumDecisions = 100'000};

    DateForm dateForm = DateForm::SecondsSinceReferenceDate;
    DataForm dataForm = DataForm::Base64;
    bool prettyPrinted = false;
    std::optional<Limits> limits;

    static JsonCoderSettings iso8601() {
        JsonCoderSettings settings;
        settings.dateForm = DateForm::Iso8601;
        return settings;
    }
    // These settings, for text from outside the app.
    JsonCoderSettings fromOutside() const {
        JsonCoderSettings settings = *this;
        settings.limits = outsideLimits;
        return settings;
    }
};

class JsonEncoder;
class JsonValue;
class JsonWriter;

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
    static void write(const T &value, JsonWriter &writer, const JsonEncoder &encoder);
    static T decode(const JsonValue &value) { return T::decode(value); }
};

// Raised when a value cannot be written (a number that is not finite, text that is not UTF-8).
class EncodingError : public std::runtime_error {
public:
    explicit EncodingError(const std::string &description)
        : std::runtime_error(description) {}
};

// Compact JSON text appended to a string, byte for byte what nlohmann's compact dump of the same
// tree gives (text that is not UTF-8 has U+FFFD in place of what does not decode).
class JsonWriter {
public:
    explicit JsonWriter(std::string &out)
        : m_out(out) {}

    void null();
    void boolean(bool value);
    void integer(std::int64_t value);
    void unsignedInteger(std::uint64_t value);
    // A finite number as nlohmann writes a double (0.1, 1e+20, 4.0).
    void real(double value);
    void string(std::string_view text);
    void json(const Json &json);

    void beginObject();
    void key(std::string_view key);
    void endObject();
    void beginArray();
    void endArray();

private:
    void beforeValue();
    void quoted(std::string_view text);

    std::string &m_out;
    // One entry per open object or array: whether nothing was written in it yet.
    std::vector<bool> m_first;
    bool m_afterKey = false;
};

// Writes values with one set of settings.
class JsonEncoder {
public:
    explicit JsonEncoder(JsonCoderSettings settings = {})
        : m_settings(settings) {}

    const JsonCoderSettings &settings() const { return m_settings; }

    template<class T>
    Json toJson(const T &value) const {
        // A tree is a tree all the way down, whatever is being written around it.
        const StreamScope scope(*this, nullptr);
        return JsonCoding<T>::encode(value, *this);
    }

    // The UTF-8 text of the value: compact unless the settings ask for pretty printing. Given the
    // size the compact text is expected to have (an earlier text of the same data, say), room
    // for a little more is made at once, so a large text is not copied as it grows.
    template<class T>
    std::string encode(const T &value, std::size_t expectedSize = 0) const {
        if (m_settings.prettyPrinted) {
            return dump(toJson(value));
        }
        std::string text;
        makeRoom(text, expectedSize + expectedSize / 16);
        JsonWriter writer(text);
        write(value, writer);
        return text;
    }

    template<class T>
    Bytes encodeToBytes(const T &value) const {
        const std::string text = encode(value);
        return Bytes(text.begin(), text.end());
    }

    // The value's compact text, appended to the writer.
    template<class T>
    void write(const T &value, JsonWriter &writer) const {
        // A coding of the app's own that only builds trees is written through its tree.
        if constexpr (requires { JsonCoding<T>::write(value, writer, *this); }) {
            JsonCoding<T>::write(value, writer, *this);
        } else {
            writer.json(toJson(value));
        }
    }

    // A record: streamed through its JsonObjectWriter when it says it can be, else its tree.
    template<class T>
    void writeRecord(const T &value, JsonWriter &writer) const {
        if constexpr (requires { T::encodesAsOneObject; }) {
            bool streamed = false;
            Json json;
            {
                const StreamScope scope(*this, &writer);
                json = value.encode(*this);
                streamed = m_streamTaken;
            }
            if (!streamed) {
                writer.json(json);
            }
        } else {
            writer.json(toJson(value));
        }
    }

    std::string dump(const Json &json) const;

private:
    friend class JsonObjectWriter;

    // Reserves `size` bytes of `text`; a large text's pages are asked to be huge ones, as it is
    // then filled from its start.
    static void makeRoom(std::string &text, std::size_t size);

    // Sets where a record's JsonObjectWriter writes for one encode, and restores what was.
    class StreamScope {
    public:
        StreamScope(const JsonEncoder &encoder, JsonWriter *stream)
            : m_encoder(encoder)
            , m_stream(std::exchange(encoder.m_stream, stream))
            , m_taken(std::exchange(encoder.m_streamTaken, false)) {}
        ~StreamScope() {
            m_encoder.m_stream = m_stream;
            m_encoder.m_streamTaken = m_taken;
        }
        StreamScope(const StreamScope &) = delete;
        StreamScope &operator=(const StreamScope &) = delete;

    private:
        const JsonEncoder &m_encoder;
        JsonWriter *m_stream;
        bool m_taken;
    };

    JsonCoderSettings m_settings;
    // While a record that writes as one object is encoded: where its JsonObjectWriter writes.
    mutable JsonWriter *m_stream = nullptr;
    mutable bool m_streamTaken = false;
};

// Builds one JSON object in declared key order; for a record that writes as one object, writes
// the object's text instead (take() then gives null).
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(const JsonEncoder &encoder)
        : m_encoder(encoder)
        , m_stream(std::exchange(encoder.m_stream, nullptr))
        , m_object(m_stream ? Json() : Json::object()) {
        if (m_stream) {
            encoder.m_streamTaken = true;
            m_stream->beginObject();
        }
    }

    template<class T>
    JsonObjectWriter &encode(std::string_view key, const T &value) {
        if (m_stream) {
            m_stream->key(key);
            m_encoder.write(value, *m_stream);
        } else {
            m_object[std::string(key)] = m_encoder.toJson(value);
        }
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

    Json take() {
        if (m_stream) {
            m_stream->endObject();
            m_stream = nullptr;
        }
        return std::move(m_object);
    }

private:
    const JsonEncoder &m_encoder;
    JsonWriter *m_stream;
    Json m_object;
};

template<class T, class U>
void JsonCoding<T, U>::write(const T &value, JsonWriter &writer, const JsonEncoder &encoder) {
    encoder.writeRecord(value, writer);
}

class JsonObject;
class JsonDocument;

// A JSON value being read: the value, where it sits in the document and the decoder's settings.
// It points into its document and at the value it was read from (its parent), so it must not
// outlive either; the coding path is built from that chain only when asked for (an error).
class JsonValue {
public:
    enum class Type { null, boolean, integer, unsignedInteger, real, string, array, object };
    // The element of the parsed document (a simdjson::dom::element, kept opaque here).
    struct Element {
        alignas(void *) unsigned char bytes[2 * sizeof(void *)];
    };

    const JsonCoderSettings &settings() const { return *m_settings; }
    // The keys and indices from the top of the document to this value.
    CodingPath codingPath() const;

    Type type() const;
    bool isNull() const { return type() == Type::null; }
    bool isNumber() const;

    // The plain content; each only for a value of its own type.
    bool boolValue() const;
    std::int64_t integerValue() const;
    std::uint64_t unsignedValue() const;
    // Any number, as a double.
    double numberValue() const;
    std::string_view stringValue() const;

    // The value as an nlohmann tree (for payloads this layer only carries), typed as nlohmann's
    // parser types it: a non-negative integer is unsigned.
    Json json() const;

    // This value as T; a value of the wrong type fails with a typed DecodingError.
    template<class T>
    T decode() const {
        return JsonCoding<T>::decode(*this);
    }

    // This value as an object; anything else fails with a type mismatch.
    JsonObject object() const;
    // This value as an array of elements, each with its index in the coding path.
    std::vector<JsonValue> array() const;
    // How many elements an array holds, without reading them; 0 for any other value.
    std::size_t arraySize() const;

    [[noreturn]] void throwTypeMismatch(std::string_view expectedType) const;
    [[noreturn]] void throwDataCorrupted(std::string description) const;

    // What was found, as the error texts name it: "a string", "a number", "null" ...
    std::string foundDescription() const;

private:
    friend class JsonDocument;
    friend class JsonObject;

    enum class Step : unsigned char { root, key, index };

    JsonValue(Element element, const JsonCoderSettings &settings)
        : m_element(element)
        , m_settings(&settings) {}
    JsonValue(Element element, const JsonValue &parent, std::string_view key)
        : m_element(element)
        , m_settings(parent.m_settings)
        , m_parent(&parent)
        , m_key(key)
        , m_step(Step::key) {}
    JsonValue(Element element, const JsonValue &parent, std::size_t index)
        : m_element(element)
        , m_settings(parent.m_settings)
        , m_parent(&parent)
        , m_index(index)
        , m_step(Step::index) {}

    Element m_element;
    const JsonCoderSettings *m_settings;
    const JsonValue *m_parent = nullptr;
    std::string_view m_key;
    std::size_t m_index = 0;
    Step m_step = Step::root;
};

// A JSON object being read, with the keyed reads records need. When the object holds a key
// twice, the later value counts (as nlohmann's parser reads it).
class JsonObject {
public:
    explicit JsonObject(JsonValue value);

    const JsonValue &value() const { return m_value; }
    CodingPath codingPath() const { return m_value.codingPath(); }

    bool contains(std::string_view key) const;
    // Present and not null.
    bool hasValue(std::string_view key) const;
    // How many distinct keys it holds.
    std::size_t size() const;

    // The value under the key, or nothing when the key is missing. It points at this object.
    std::optional<JsonValue> at(std::string_view key) const;

    // Fails with dataCorrupted at the key when it holds an array of more than `maximum`
    // elements (named `what` in the error), before any of them is read.
    void limitArraySize(std::string_view key, std::size_t maximum, std::string_view what) const;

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
    // A key and its value. The fields of an object of up to `indexedFields` are read out of the
    // document once, so that each lookup only compares keys; a larger one is looked up in the
    // document itself.
    struct Field {
        const char *key;
        std::size_t keySize;
        JsonValue::Element element;
    };
    static constexpr std::size_t indexedFields = 32;
    static constexpr std::size_t notIndexed = static_cast<std::size_t>(-1);

    // The later field of the key, when the object holds it twice.
    std::optional<Field> find(std::string_view key) const;

    JsonValue m_value;
    std::size_t m_fieldCount = notIndexed;
    std::array<Field, indexedFields> m_fields;
};

// Parsed text that values are read from. Move-only; values read from it must not outlive it.
class JsonDocument {
public:
    // Text that is not JSON fails with dataCorrupted, as JsonDecoder::parse describes.
    // `readableBeyond`: how many bytes past the text's end belong to its buffer and may be
    // read; with at least `parserPadding` of them the text is parsed where it is, else copied.
    static JsonDocument parse(std::string_view text, std::size_t readableBeyond = 0);
    // What the parser reads past the end of a text at most.
    static constexpr std::size_t parserPadding = 64;
    // The same value as a document (through its compact text).
    static JsonDocument fromJson(const Json &json);

    JsonDocument(JsonDocument &&) noexcept;
    JsonDocument &operator=(JsonDocument &&) noexcept;
    ~JsonDocument();

    // The top value, read with `settings` (which must outlive what is read).
    JsonValue root(const JsonCoderSettings &settings) const;

private:
    struct Parsed;
    explicit JsonDocument(std::unique_ptr<Parsed> parsed);

    std::unique_ptr<Parsed> m_parsed;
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
        const JsonDocument document = JsonDocument::parse(text);
        return document.root(m_settings).decode<T>();
    }

    template<class T>
    T decode(const Bytes &bytes) const {
        return decode<T>(
            std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    }

    template<class T>
    T fromJson(const Json &json) const {
        const JsonDocument document = JsonDocument::fromJson(json);
        return document.root(m_settings).decode<T>();
    }

    // The text as an nlohmann tree, with the same checks and errors as every read: nesting
    // deeper than Platform::JsonNesting::maximumDepth and anything the parser refuses fail
    // with dataCorrupted, without quoting the text.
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

// The number text jsonNumber() gives, written straight.
void writeNumber(double value, JsonWriter &writer);
void writeNumber(float value, JsonWriter &writer);

template<>
struct JsonCoding<bool> {
    static Json encode(bool value, const JsonEncoder &) { return value; }
    static void write(bool value, JsonWriter &writer, const JsonEncoder &) {
        writer.boolean(value);
    }
    static bool decode(const JsonValue &value);
};

template<>
struct JsonCoding<std::string> {
    static Json encode(const std::string &value, const JsonEncoder &);
    static void write(const std::string &value, JsonWriter &writer, const JsonEncoder &) {
        writer.string(value);
    }
    static std::string decode(const JsonValue &value);
};

template<>
struct JsonCoding<double> {
    static Json encode(double value, const JsonEncoder &) { return jsonNumber(value); }
    static void write(double value, JsonWriter &writer, const JsonEncoder &) {
        writeNumber(value, writer);
    }
    static double decode(const JsonValue &value);
};

template<>
struct JsonCoding<float> {
    static Json encode(float value, const JsonEncoder &) { return jsonNumber(value); }
    static void write(float value, JsonWriter &writer, const JsonEncoder &) {
        writeNumber(value, writer);
    }
    static float decode(const JsonValue &value);
};

template<>
struct JsonCoding<std::int64_t> {
    static Json encode(std::int64_t value, const JsonEncoder &) { return value; }
    static void write(std::int64_t value, JsonWriter &writer, const JsonEncoder &) {
        writer.integer(value);
    }
    static std::int64_t decode(const JsonValue &value);
};

template<>
struct JsonCoding<int> {
    static Json encode(int value, const JsonEncoder &) { return value; }
    static void write(int value, JsonWriter &writer, const JsonEncoder &) { writer.integer(value); }
    static int decode(const JsonValue &value);
};

template<>
struct JsonCoding<Date> {
    static Json encode(const Date &value, const JsonEncoder &encoder);
    static void write(const Date &value, JsonWriter &writer, const JsonEncoder &encoder);
    static Date decode(const JsonValue &value);
};

template<>
struct JsonCoding<Bytes> {
    static Json encode(const Bytes &value, const JsonEncoder &encoder);
    static void write(const Bytes &value, JsonWriter &writer, const JsonEncoder &encoder);
    static Bytes decode(const JsonValue &value);
};

// A JSON value kept as it is (for payloads this layer only carries).
template<>
struct JsonCoding<Json> {
    static Json encode(const Json &value, const JsonEncoder &) { return value; }
    static void write(const Json &value, JsonWriter &writer, const JsonEncoder &) {
        writer.json(value);
    }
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
    static void write(const std::vector<T> &values, JsonWriter &writer,
                      const JsonEncoder &encoder) {
        writer.beginArray();
        for (const T &element : values) {
            encoder.write(element, writer);
        }
        writer.endArray();
    }
    static std::vector<T> decode(const JsonValue &value) {
        const std::vector<JsonValue> elements = value.array();
        // Exactly as many as there are: a large store keeps every list it reads.
        std::vector<T> result;
        result.reserve(elements.size());
        for (const JsonValue &element : elements) {
            result.push_back(element.decode<T>());
        }
        return result;
    }
};

} // namespace ZerezozuCore
