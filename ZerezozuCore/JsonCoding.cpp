/*
 * Reads JSON into typed values and writes them back. For reading, JsonDocument holds the text as
 * parsed by simdjson, with nlohmann's parser behind it for what simdjson refuses; JsonValue and
 * JsonObject are light views into that document, and the decode functions turn them into types or
 * throw a DecodingError that names the place. For writing there are two ways, a Json tree that is
 * dumped and a JsonWriter that appends text directly, and number and date rules are repeated in
 * both so that their output agrees. Views need their document, and for error paths their parent
 * values, to be still alive.
 */
#include "ZerezozuCore/JsonCoding.h"

#include "Platform/Defaults/JsonNesting.h"
#include "Platform/Defaults/LargeBuffers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <simdjson.h>
#include <system_error>

namespace ZerezozuCore {
namespace {

constexpr char base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Doubles that hold an integer in the exactly representable range are written as integers.
constexpr double maxExactInteger = 9007199254740992.0; // 2^53

namespace dom = simdjson::dom;

// elementOf and storageOf copy elements as raw bytes, which is valid only for a trivially copyable
// type that fits the storage. The storage runs no destructor of the element, so there must be none
// that matters.
static_assert(sizeof(dom::element) <= sizeof(JsonValue::Element) &&
                  std::is_trivially_copyable_v<dom::element> &&
                  std::is_trivially_destructible_v<dom::element>,
              "a document element must fit the opaque storage of a value");

// A plain dump throws on text that is not UTF-8, so pass numbers only, as the callers here do
// after checking the type.
std::string numberText(const Json &json) {
    return json.dump();
}

// The path is empty because the text as a whole failed, before there was a value to point at.
DecodingError corruptedText(std::string underlyingError) {
    return DecodingError(DecodingError::Kind::DataCorrupted, "", std::nullopt, CodingPath(),
                         "The given data was not valid JSON.", std::move(underlyingError));
}

// The parser's description of where and why the text is not JSON ("parse error at line 1,
// column 5: syntax error while parsing value - invalid literal"), without the fragment of the
// text it quotes: the text is the user's own words, and may be any bytes at all.
std::string parseErrorWithoutText(const Json::parse_error &error) {
    // The library's text starts with a tag in brackets such as "[json.exception.parse_error.101]
    // ", which goes first. Cutting at "; last read:" also drops what follows the fragment, such as
    // the list of what was expected.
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

void JsonEncoder::makeRoom(std::string &text, std::size_t size) {
    // Reserved first, because the next call takes the address and capacity of the buffer. Text
    // that outgrows `size` moves to another buffer, which that call did not cover.
    text.reserve(size);
    Platform::LargeBuffers::preferHugePages(text.data(), text.capacity());
}

// ---- Writer ----------------------------------------------------------------------------------

void JsonWriter::beforeValue() {
    // m_first has one flag for each open array or object, true until something is written in it.
    // For [1,2] the flag starts true, 1 clears it without a comma, and 2 finds it false and writes
    // one. At the top level there is no flag and so no comma.
    if (m_afterKey) {
        m_afterKey = false; // the key took care of the comma
    } else if (!m_first.empty()) {
        if (m_first.back()) {
            m_first.back() = false;
        } else {
            m_out += ',';
        }
    }
}

void JsonWriter::null() {
    beforeValue();
    m_out += "null";
}

void JsonWriter::boolean(bool value) {
    beforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::integer(std::int64_t value) {
    beforeValue();
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room and its error code needs no check.
    std::array<char, 24> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), written.ptr);
}

void JsonWriter::unsignedInteger(std::uint64_t value) {
    beforeValue();
    std::array<char, 24> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), written.ptr);
}

void JsonWriter::real(double value) {
    // Has to come before beforeValue(), since json() calls that itself and a second call would
    // write a second comma. The dump writes such a number as null.
    if (!std::isfinite(value)) {
        json(Json(value)); // as the dump writes it
        return;
    }
    beforeValue();
    // The dump's own shortest form, so that the text is the same byte for byte.
    std::array<char, 64> buffer{};
    // std::to_chars would not do: it writes 1.0 as "1", where this writes "1.0". The function is
    // internal to nlohmann's library, so check it when the library is updated.
    char *const end =
        nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    m_out.append(buffer.data(), end);
}

// Writes no comma of its own, which lets both string() and key() use it after they have dealt with
// the separator.
void JsonWriter::quoted(std::string_view text) {
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        // What does not decode is replaced exactly as the dump replaces it.
        m_out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    m_out.reserve(m_out.size() + text.size() + 2);
    m_out += '"';
    // Start of the run of plain characters not yet copied; runs are appended whole. For a"b the
    // quote at index 1 copies "a", writes \" and moves the start to 2, and the append after the
    // loop adds "b".
    std::size_t plainFrom = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Unsigned, so that the bytes of a multi-byte UTF-8 character, 0x80 and up, compare as
        // larger than 0x20 and pass through. As a signed char they would be negative and be taken
        // for control characters.
        const auto character = static_cast<unsigned char>(text[index]);
        if (character >= 0x20 && character != '"' && character != '\\') {
            continue;
        }
        m_out.append(text.data() + plainFrom, index - plainFrom);
        plainFrom = index + 1;
        switch (character) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\b':
            m_out += "\\b";
            break;
        case '\f':
            m_out += "\\f";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default:
            m_out += "\\u00";
            m_out += hex[character >> 4];
            m_out += hex[character & 0xF];
            break;
        }
    }
    m_out.append(text.data() + plainFrom, text.size() - plainFrom);
    m_out += '"';
}

void JsonWriter::string(std::string_view text) {
    beforeValue();
    quoted(text);
}

void JsonWriter::json(const Json &json) {
    // The tree counts as one value here, whatever it holds; its own commas come from the dump,
    // which is compact like the rest of the writer's output.
    beforeValue();
    m_out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonWriter::beginObject() {
    // Settles the comma in the enclosing container, so it must run before the new flag is pushed;
    // afterwards it would clear the flag of the new object instead.
    beforeValue();
    m_out += '{';
    m_first.push_back(true);
}

void JsonWriter::key(std::string_view key) {
    // Needs an open object, as back() on an empty list is undefined. The comma between members is
    // written here, before the key, and m_afterKey then tells the value not to add another:
    // {"a":1,"b":2}.
    if (m_first.back()) {
        m_first.back() = false;
    } else {
        m_out += ',';
    }
    quoted(key);
    m_out += ':';
    m_afterKey = true;
}

void JsonWriter::endObject() {
    // Uncovers the flag of the enclosing container, which beginObject already cleared, so the next
    // sibling gets its comma. Begin and end calls must pair up; nothing here checks that.
    m_first.pop_back();
    m_out += '}';
}

void JsonWriter::beginArray() {
    beforeValue();
    m_out += '[';
    m_first.push_back(true);
}

void JsonWriter::endArray() {
    m_first.pop_back();
    m_out += ']';
}

void writeNumber(double value, JsonWriter &writer) {
    if (!std::isfinite(value)) {
        jsonNumber(value); // throws as the tree does
    }
    // Whole numbers up to 2^53 in size are written without a fraction: 3.0 gives 3, while 0.5
    // stays 0.5. Larger ones keep the form of a double, so 1e16 gives 1e+16. The bound also keeps
    // the cast within the 64-bit range. jsonNumber has the same test, and the two must change
    // together.
    if (value == std::floor(value) && std::fabs(value) <= maxExactInteger) {
        writer.integer(static_cast<std::int64_t>(value));
    } else {
        writer.real(value);
    }
}

void writeNumber(float value, JsonWriter &writer) {
    if (!std::isfinite(value)) {
        jsonNumber(static_cast<double>(value));
    }
    // Widening a float directly would show its rounding: 0.1f becomes 0.10000000149011612. Its
    // shortest text, "0.1", read back as a double, writes as 0.1.
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double shortest = 0;
    std::from_chars(buffer.data(), written.ptr, shortest);
    writeNumber(shortest, writer);
}

Json jsonNumber(double value) {
    if (!std::isfinite(value)) {
        throw EncodingError("Unable to encode " + std::to_string(value) +
                            " directly in JSON: the number is not finite.");
    }
    if (value == std::floor(value) && std::fabs(value) <= maxExactInteger) {
        // Stored as an integer so that the dump writes 3 and not 3.0.
        return static_cast<std::int64_t>(value);
    }
    return value;
}

Json jsonNumber(float value) {
    if (!std::isfinite(value)) {
        return jsonNumber(static_cast<double>(value));
    }
    // The same detour through the shortest text as in writeNumber for floats, so the tree and the
    // writer give the same digits.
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
    // The form chosen here has to match write() below and the decoder's switch. A date stored as
    // seconds goes through jsonNumber, so one on a whole second is written as an integer.
    switch (encoder.settings().dateForm) {
    case JsonCoderSettings::DateForm::Iso8601:
        return value.iso8601StringWithFractionalSeconds();
    case JsonCoderSettings::DateForm::SecondsSinceReferenceDate:
        break;
    }
    return jsonNumber(value.timeIntervalSinceReferenceDate());
}

void JsonCoding<Date>::write(const Date &value, JsonWriter &writer, const JsonEncoder &encoder) {
    // Mirrors encode(), case by case, without building a tree.
    switch (encoder.settings().dateForm) {
    case JsonCoderSettings::DateForm::Iso8601:
        writer.string(value.iso8601StringWithFractionalSeconds());
        return;
    case JsonCoderSettings::DateForm::SecondsSinceReferenceDate:
        break;
    }
    writeNumber(value.timeIntervalSinceReferenceDate(), writer);
}

Json JsonCoding<Bytes>::encode(const Bytes &value, const JsonEncoder &) {
    return base64Encode(value);
}

void JsonCoding<Bytes>::write(const Bytes &value, JsonWriter &writer, const JsonEncoder &) {
    writer.string(base64Encode(value));
}

// ---- Documents -------------------------------------------------------------------------------

namespace {

dom::element elementOf(const JsonValue::Element &storage) {
    // The result still refers to the document it came from, so it may be used only while that
    // document lives.
    dom::element element;
    std::memcpy(static_cast<void *>(&element), storage.bytes, sizeof element);
    return element;
}

JsonValue::Element storageOf(const dom::element &element) {
    JsonValue::Element storage{};
    std::memcpy(storage.bytes, static_cast<const void *>(&element), sizeof element);
    return storage;
}

// The later of the values a key has (nlohmann's parser keeps the last one).
std::optional<dom::element> lastValueOf(const dom::object &object, std::string_view key,
                                        std::string_view *storedKey = nullptr) {
    // Does not stop at the first match: {"a":1,"a":2} has to give 2. The stored key is a view into
    // the document, unlike `key`, which may belong to the caller.
    std::optional<dom::element> found;
    for (const dom::key_value_pair field : object) {
        if (field.key == key) {
            found = field.value;
            if (storedKey) {
                *storedKey = field.key;
            }
        }
    }
    return found;
}

// Copies a part of the document into a tree that no longer depends on it. Recurses once per level,
// which the depth limit of the parser that read the document keeps bounded.
Json treeOf(const dom::element &element) {
    switch (element.type()) {
    case dom::element_type::ARRAY: {
        Json array = Json::array();
        for (const dom::element item : dom::array(element)) {
            array.push_back(treeOf(item));
        }
        return array;
    }
    case dom::element_type::OBJECT: {
        Json object = Json::object();
        for (const dom::key_value_pair field : dom::object(element)) {
            // A repeated key keeps its first place and its last value, as the parser reads it.
            object[std::string(field.key)] = treeOf(field.value);
        }
        return object;
    }
    case dom::element_type::INT64: {
        const auto number = std::int64_t(element);
        // nlohmann's parser holds a number without a minus sign as unsigned, while simdjson
        // reports it as signed when it fits; converting gives the tree the type the other parser
        // would have chosen.
        if (number >= 0) {
            return static_cast<std::uint64_t>(number);
        }
        return number;
    }
    case dom::element_type::UINT64:
        return std::uint64_t(element);
    case dom::element_type::DOUBLE:
        return double(element);
    case dom::element_type::STRING:
        return std::string(std::string_view(element));
    case dom::element_type::BOOL:
        return bool(element);
    case dom::element_type::NULL_VALUE:
        break;
    }
    return nullptr;
}

} // namespace

// The parsed text alone: the parser's working memory (an index of every structural character,
// about half the text's size again) goes as soon as the parse is over.
struct JsonDocument::Parsed {
    // The root refers to the document beside it, so the two are kept and destroyed together.
    dom::document document;
    dom::element root;
};

// The parsed data sits behind a pointer, so moving a JsonDocument leaves it at its address and
// values already taken from it stay usable.
JsonDocument::JsonDocument(std::unique_ptr<Parsed> parsed)
    : m_parsed(std::move(parsed)) {}
JsonDocument::JsonDocument(JsonDocument &&) noexcept = default;
JsonDocument &JsonDocument::operator=(JsonDocument &&) noexcept = default;
JsonDocument::~JsonDocument() = default;

// The same checks as JsonDecoder::parse, with the same outcome. simdjson refuses text nested
// as deep as the limit, which spares the nesting scan on text it reads: it counts every level
// but an innermost empty array or object, so whatever it reads is within the limit, and text
// right at the limit goes the longer way below. What it refuses goes to JsonDecoder::parse for
// the exact error, nesting first, then the text; what nlohmann reads all the same (an integer
// beyond 64 bits, read as a double) is read from its compact text.
JsonDocument JsonDocument::parse(std::string_view text, std::size_t readableBeyond) {
    // simdjson may read that many bytes past the end of the text, and callers state their readable
    // bytes against parserPadding, so the two numbers must agree.
    static_assert(parserPadding == simdjson::SIMDJSON_PADDING);
    auto parsed = std::make_unique<Parsed>();
    {
        // Lives in an inner block so that its working memory is gone before the longer way below
        // starts building a tree.
        dom::parser parser;
        // With too few readable bytes after the text, the parser works on a padded copy of its
        // own. A caller that overstates `readableBeyond` lets it read outside its buffer.
        const bool copy = readableBeyond < parserPadding;
        // Allocated by hand, ahead of the parse, because the buffers must exist before
        // preferHugePages can be given their addresses. If either allocation fails, the text takes
        // the longer way instead.
        const bool allocated = parser.allocate(text.size(), Platform::JsonNesting::maximumDepth) ==
                                   simdjson::SUCCESS &&
                               parsed->document.allocate(text.size()) == simdjson::SUCCESS;
        if (allocated) {
            // The parser's index of the text and the document's tape and strings are each
            // filled from their start, several times the text's size at most.
            Platform::LargeBuffers::preferHugePages(parser.implementation->structural_indexes.get(),
                                                    text.size() * sizeof(std::uint32_t));
            Platform::LargeBuffers::preferHugePages(parsed->document.tape.get(),
                                                    text.size() * sizeof(std::uint64_t));
            Platform::LargeBuffers::preferHugePages(parsed->document.string_buf.get(), text.size());
        }
        // The document keeps its own copy of the strings, so the text may go once this has
        // returned.
        if (allocated &&
            parser.parse_into_document(parsed->document, text.data(), text.size(), copy)
                    .get(parsed->root) == simdjson::SUCCESS) {
            return JsonDocument(std::move(parsed));
        }
    }
    const Json json = JsonDecoder().parse(text); // throws the error nlohmann gives
    // Reached when nlohmann accepts what simdjson did not: 100000000000000000000 is beyond 64
    // bits, becomes the double 1e20 in the tree, is dumped as 1e+20 and is then readable by
    // simdjson.
    return fromJson(json);
}

JsonDocument JsonDocument::fromJson(const Json &json) {
    // Goes through text because simdjson builds documents only by parsing. Bytes that are not
    // UTF-8 are replaced, as simdjson would refuse them.
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    auto parsed = std::make_unique<Parsed>();
    dom::parser parser;
    if (const simdjson::error_code error =
            parser.parse_into_document(parsed->document, text.data(), text.size())
                .get(parsed->root)) {
        throw corruptedText(std::string("JSON error: ") + simdjson::error_message(error));
    }
    return JsonDocument(std::move(parsed));
}

// The settings go along with the value, which is where the date decoder finds them. The value is a
// view and must not outlive this document.
JsonValue JsonDocument::root(const JsonCoderSettings &settings) const {
    return JsonValue(storageOf(m_parsed->root), settings);
}

// ---- Values being read -----------------------------------------------------------------------

CodingPath JsonValue::codingPath() const {
    // Collected from this value up to the root, then walked backwards. For a name in the first
    // item of a list the chain is "name", 0, "list" and the path ["list", "Index 0", "name"]. The
    // parents are followed by plain pointers, so they must still exist when an error is raised.
    std::vector<const JsonValue *> chain;
    for (const JsonValue *value = this; value && value->m_step != Step::root;
         value = value->m_parent) {
        chain.push_back(value);
    }
    CodingPath path;
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        path = (*step)->m_step == Step::key ? path.appending(std::string((*step)->m_key))
                                            : path.appending((*step)->m_index);
    }
    return path;
}

JsonValue::Type JsonValue::type() const {
    switch (elementOf(m_element).type()) {
    case dom::element_type::ARRAY:
        return Type::array;
    case dom::element_type::OBJECT:
        return Type::object;
    // simdjson reports this type for whatever integer fits in 64 signed bits, and the unsigned one
    // only above 9223372036854775807.
    case dom::element_type::INT64:
        return Type::integer;
    case dom::element_type::UINT64:
        return Type::unsignedInteger;
    case dom::element_type::DOUBLE:
        return Type::real;
    case dom::element_type::STRING:
        return Type::string;
    case dom::element_type::BOOL:
        return Type::boolean;
    case dom::element_type::NULL_VALUE:
        break;
    }
    return Type::null;
}

bool JsonValue::isNumber() const {
    const Type held = type();
    return held == Type::integer || held == Type::unsignedInteger || held == Type::real;
}

bool JsonValue::boolValue() const {
    // Check type() before this and the getters below: on another type the conversion throws
    // simdjson's own exception, which is not a DecodingError.
    return bool(elementOf(m_element));
}

std::int64_t JsonValue::integerValue() const {
    return std::int64_t(elementOf(m_element));
}

std::uint64_t JsonValue::unsignedValue() const {
    return std::uint64_t(elementOf(m_element));
}

double JsonValue::numberValue() const {
    const dom::element element = elementOf(m_element);
    switch (element.type()) {
    // Integers beyond 2^53 are rounded to a double here, so code that needs them exact must use
    // integerValue() or unsignedValue().
    case dom::element_type::INT64:
        return static_cast<double>(std::int64_t(element));
    case dom::element_type::UINT64:
        return static_cast<double>(std::uint64_t(element));
    default:
        return double(element);
    }
}

std::string_view JsonValue::stringValue() const {
    // A view into the document's strings; copy it to keep it longer than the document.
    return std::string_view(elementOf(m_element));
}

Json JsonValue::json() const {
    return treeOf(elementOf(m_element));
}

// Gives the value itself only for numbers, as in "number 5"; for a string just its kind is named,
// not its content.
std::string JsonValue::foundDescription() const {
    switch (type()) {
    case Type::null:
        return "null";
    case Type::object:
        return "a dictionary";
    case Type::array:
        return "an array";
    case Type::string:
        return "a string";
    case Type::boolean:
        return "bool";
    case Type::integer:
    case Type::unsignedInteger:
    case Type::real:
        return "number " + numberText(json());
    }
    return "an unknown value";
}

void JsonValue::throwTypeMismatch(std::string_view expectedType) const {
    throw DecodingError(DecodingError::Kind::TypeMismatch, std::string(expectedType), std::nullopt,
                        codingPath(),
                        "Expected to decode " + std::string(expectedType) + " but found " +
                            foundDescription() + " instead.");
}

void JsonValue::throwDataCorrupted(std::string description) const {
    throw DecodingError(DecodingError::Kind::DataCorrupted, "", std::nullopt, codingPath(),
                        std::move(description));
}

JsonObject JsonValue::object() const {
    if (type() != Type::object) {
        throwTypeMismatch("Dictionary<String, Any>");
    }
    // The object holds its own copy of this value, and fields read from it take that copy as their
    // parent.
    return JsonObject(*this);
}

std::vector<JsonValue> JsonValue::array() const {
    if (type() != Type::array) {
        throwTypeMismatch("Array<Any>");
    }
    const dom::array array(elementOf(m_element));
    std::vector<JsonValue> elements;
    // simdjson's count stops at 16777215, so for a longer array this is only a starting size and
    // push_back grows the list.
    elements.reserve(array.size());
    std::size_t index = 0;
    for (const dom::element element : array) {
        // Each element links back to this value for its coding path, so this value has to stay
        // alive and in place while the elements are in use.
        elements.push_back(JsonValue(storageOf(element), *this, index++));
    }
    return elements;
}

std::size_t JsonValue::arraySize() const {
    // Another type counts as empty instead of throwing, so a limit check lets it through and the
    // type is judged where the value is decoded. Counts stop at 16777215, so a limit has to lie
    // below that.
    if (type() != Type::array) {
        return 0;
    }
    return dom::array(elementOf(m_element)).size();
}

JsonObject::JsonObject(JsonValue value)
    : m_value(std::move(value)) {
    if (m_value.type() != JsonValue::Type::object) {
        return;
    }
    const dom::object object(elementOf(m_value.m_element));
    // A small object is copied into a fixed table, and this check keeps the loop below within it.
    // A larger one is left unindexed, and find() then walks the document on each lookup.
    if (object.size() > indexedFields) {
        return;
    }
    std::size_t count = 0;
    for (const dom::key_value_pair field : object) {
        // Key and value are stored as references into the document, not as copies of the text.
        m_fields[count++] = Field{field.key.data(), field.key.size(), storageOf(field.value)};
    }
    m_fieldCount = count;
}

std::optional<JsonObject::Field> JsonObject::find(std::string_view key) const {
    // Both ways of searching must agree on repeated keys: this one scans forward and keeps the
    // last match, the table below is scanned from its end and stops at the first.
    if (m_fieldCount == notIndexed) {
        std::string_view storedKey;
        const std::optional<dom::element> found =
            lastValueOf(dom::object(elementOf(m_value.m_element)), key, &storedKey);
        if (!found) {
            return std::nullopt;
        }
        return Field{storedKey.data(), storedKey.size(), storageOf(*found)};
    }
    // From the end: the later of two fields of one key counts.
    for (std::size_t index = m_fieldCount; index > 0; --index) {
        const Field &field = m_fields[index - 1];
        if (std::string_view(field.key, field.keySize) == key) {
            return field;
        }
    }
    return std::nullopt;
}

void JsonObject::limitArraySize(std::string_view key, std::size_t maximum,
                                std::string_view what) const {
    const std::optional<JsonValue> found = at(key);
    if (!found) {
        return;
    }
    // Exactly `maximum` entries are still allowed. A missing key passes too, and the error carries
    // the path of the list itself, not of the object around it.
    if (const std::size_t size = found->arraySize(); size > maximum) {
        found->throwDataCorrupted("The list holds " + std::to_string(size) + " " +
                                  std::string(what) + "; a file from outside the app holds " +
                                  std::to_string(maximum) + " at most.");
    }
}

bool JsonObject::contains(std::string_view key) const {
    return find(key).has_value();
}

bool JsonObject::hasValue(std::string_view key) const {
    const std::optional<Field> found = find(key);
    // False both for a missing key and for an explicit null, where contains() is true for the
    // null.
    return found && !elementOf(found->element).is_null();
}

std::size_t JsonObject::size() const {
    std::vector<std::string_view> keys;
    for (const dom::key_value_pair field : dom::object(elementOf(m_value.m_element))) {
        keys.push_back(field.key);
    }
    // Repeated keys count once, and sorting puts them side by side for unique: {"a":1,"b":2,"a":3}
    // has three fields but a size of 2.
    std::sort(keys.begin(), keys.end());
    return static_cast<std::size_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
}

std::optional<JsonValue> JsonObject::at(std::string_view key) const {
    // A null field comes back as a value of type null; only a missing key gives none. The result
    // takes m_value as its parent, so this object must outlive it for error paths to work.
    const std::optional<Field> found = find(key);
    if (!found) {
        return std::nullopt;
    }
    // The key as the document holds it, which lives as long as the document.
    return JsonValue(found->element, m_value, std::string_view(found->key, found->keySize));
}

void JsonObject::throwKeyNotFound(std::string_view key) const {
    const std::string name(key);
    // The path ends at the object that lacks the key, and the key travels separately in the error.
    // In throwValueNotFound the field does exist, so there the key is part of the path.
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
    // The parser recurses once per level; refused before it starts.
    if (const std::optional<std::size_t> offset = Platform::JsonNesting::firstTooDeep(text)) {
        // The offset counts from 0, the message from 1.
        throw corruptedText("nested more than " +
                            std::to_string(Platform::JsonNesting::maximumDepth) +
                            " levels deep at byte " + std::to_string(*offset + 1));
    }
    // nlohmann's parser takes a NUL byte for the end of the text and ignores whatever follows
    // it; JSON has no place for one (inside a string it is written \u0000).
    if (const void *nul = std::memchr(text.data(), '\0', text.size())) {
        throw corruptedText("a NUL byte at byte " +
                            std::to_string(static_cast<const char *>(nul) - text.data() + 1));
    }
    // Json::exception is the base class of the other two and has to be caught last; placed first,
    // it would take their errors and their more exact messages would be lost.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error &e) {
        throw corruptedText(parseErrorWithoutText(e));
    } catch (const Json::out_of_range &) {
        // A number beyond double ("1e400").
        throw corruptedText("a number is out of range");
    } catch (const Json::exception &e) {
        // Only the number of the error is passed on, in keeping with the rule that the text is not
        // quoted.
        throw corruptedText("JSON error " + std::to_string(e.id));
    }
}

bool JsonCoding<bool>::decode(const JsonValue &value) {
    // No conversion from 0, 1 or "true". throwTypeMismatch does not return, so the code after such
    // a check may rely on the type.
    if (value.type() != JsonValue::Type::boolean) {
        value.throwTypeMismatch("Bool");
    }
    return value.boolValue();
}

std::string JsonCoding<std::string>::decode(const JsonValue &value) {
    if (value.type() != JsonValue::Type::string) {
        value.throwTypeMismatch("String");
    }
    return std::string(value.stringValue());
}

double JsonCoding<double>::decode(const JsonValue &value) {
    // Integers are accepted as well: 3 reads as 3.0.
    if (!value.isNumber()) {
        value.throwTypeMismatch("Double");
    }
    return value.numberValue();
}

float JsonCoding<float>::decode(const JsonValue &value) {
    if (!value.isNumber()) {
        value.throwTypeMismatch("Float");
    }
    const double number = value.numberValue();
    // Checked before the cast, whose result is undefined for a value outside the range of float:
    // 1e39 is refused. Loss of precision is accepted, so 0.1 becomes the nearest float.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        value.throwDataCorrupted("Parsed JSON number <" + numberText(value.json()) +
                                 "> does not fit in Float.");
    }
    return static_cast<float>(number);
}

std::int64_t JsonCoding<std::int64_t>::decode(const JsonValue &value) {
    switch (value.type()) {
    case JsonValue::Type::integer:
        return value.integerValue();
    case JsonValue::Type::unsignedInteger: {
        // Only beyond the signed range: such a number does not fit.
        const std::uint64_t number = value.unsignedValue();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(number);
        }
        break;
    }
    case JsonValue::Type::real: {
        const double number = value.numberValue();
        // A whole number written with a fraction or exponent is accepted, so 5.0 reads as 5, but
        // 5.5 is refused. So is anything beyond 2^53, where a double can no longer tell
        // neighbouring integers apart.
        if (number == std::floor(number) && std::fabs(number) <= maxExactInteger) {
            return static_cast<std::int64_t>(number);
        }
        break;
    }
    default:
        // Does not return, so only numbers that do not fit reach the error below the switch.
        value.throwTypeMismatch("Int64");
    }
    value.throwDataCorrupted("Parsed JSON number <" + numberText(value.json()) +
                             "> does not fit in Int64.");
}

int JsonCoding<int>::decode(const JsonValue &value) {
    // Tested here first so that the error for a string or null names Int; the 64-bit decoder would
    // name Int64.
    if (!value.isNumber()) {
        value.throwTypeMismatch("Int");
    }
    const std::int64_t number = JsonCoding<std::int64_t>::decode(value);
    // Compared while still 64 bits wide, as a narrowing cast would silently change the value: with
    // a 32-bit int, 2147483648 is refused.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        value.throwDataCorrupted("Parsed JSON number <" + numberText(value.json()) +
                                 "> does not fit in Int.");
    }
    return static_cast<int>(number);
}

Date JsonCoding<Date>::decode(const JsonValue &value) {
    switch (value.settings().dateForm) {
    case JsonCoderSettings::DateForm::Iso8601: {
        // A number in this place fails as a String mismatch, while a string that is no date fails
        // below as corrupted data.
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
    // Moved out of the optional; returning *bytes directly would copy the whole buffer.
    return std::move(*bytes);
}

// ---- Base64 ----------------------------------------------------------------------------------

std::string base64Encode(const Bytes &bytes) {
    std::string text;
    // Four characters for each started group of three bytes: 5 bytes give (5 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for fewer than two bytes. The
    // bytes 77, 97, 110 form one 24-bit chunk, which splits into 19, 22, 5, 46 and gives "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned chunk = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += base64Alphabet[(chunk >> 18) & 63];
        text += base64Alphabet[(chunk >> 12) & 63];
        text += base64Alphabet[(chunk >> 6) & 63];
        text += base64Alphabet[chunk & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte fills two characters, the second padded with zero bits: 77 gives 19 and 16, so
    // "TQ==". Two bytes fill three: 77 and 97 give "TWE=".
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
    // Padding is required and line breaks or spaces are not skipped. Empty text passes and gives
    // an empty result, not a failure.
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
            // Padding counts only in the last two places of the last group; anywhere else "=" goes
            // on to valueOf, which refuses it.
            if (c == '=' && last && j >= 2) {
                values[j] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) {
                // "TQ=A" stops here: the "=" in third place sets the padding, and a character
                // follows it.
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
        // The first byte is there in any group; each padding character takes one of the other two
        // away. "TQ==" gives the chunk 0x4D0000 with a padding of 2, so just the byte 77, and the
        // bits below it are dropped.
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
