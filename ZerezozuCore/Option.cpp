#include "ZerezozuCore/Option.h"

#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/Uuid.h"
#include "ZerezozuCore/Weightable.h"

#include <array>
#include <charconv>

namespace ZerezozuCore {

// Options are drawn directly, by their effective weight and flag.
static_assert(Weightable<Option>);

namespace {

// Shortest text that reads back as the same float ("1", "0.5"), for log lines.
std::string floatText(float value) {
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

} // namespace

Option::Option(Init init)
    : m_id(init.id ? std::move(*init.id) : Text::prefix(makeUuidString(), 8))
    , m_name(std::move(init.name))
    , m_enabled(init.enabled)
    , m_weight(init.weight)
    , m_color(normalizedColor(std::move(init.color))) {}

std::optional<Option> Option::fromJson(std::string_view json) {
    try {
        return JsonDecoder{}.decode<Option>(json);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

std::optional<std::string> Option::toJson() const {
    try {
        return JsonEncoder{}.encode(*this);
    } catch (const EncodingError &) {
        return std::nullopt;
    }
}

void Option::setColor(std::optional<std::string> color) {
    m_color = normalizedColor(std::move(color));
}

bool Option::isValid() const {
    if (m_name.empty()) {
        return false;
    }
    // Written so that a weight that is not a number fails the range test.
    return !m_weight || (*m_weight >= minWeight && *m_weight <= maxWeight);
}

std::string Option::description() const {
    return "[Option " + Text::prefix(m_id, 6) + " weight: " + floatText(weight()) + "]";
}

bool operator==(const Option &lhs, const Option &rhs) {
    return lhs.m_id == rhs.m_id && lhs.m_name == rhs.m_name && lhs.weight() == rhs.weight() &&
           lhs.enabled() == rhs.enabled() && lhs.m_color == rhs.m_color;
}

std::optional<std::string> Option::normalizedColor(std::optional<std::string> color) {
    if (!color) {
        return std::nullopt;
    }
    const std::string &text = *color;
    const std::size_t first = text.find_first_not_of('#');
    const std::string trimmed = first == std::string::npos
                                    ? std::string()
                                    : text.substr(first, text.find_last_not_of('#') - first + 1);

    // Texts with a leading alpha channel (ARGB, AARRGGBB) keep only their colour digits.
    switch (Text::characterCount(trimmed)) {
    case 3:
    case 6:
        return "#" + trimmed;
    case 4:
        return "#" + Text::dropFirst(trimmed, 1);
    case 8:
        return "#" + Text::dropFirst(trimmed, 2);
    default:
        return color;
    }
}

Json Option::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("id", m_id)
        .encode("name", m_name)
        .encodeIfPresent("color", m_color)
        .encodeIfPresent("enabled", m_enabled)
        .encodeIfPresent("weight", m_weight)
        .take();
}

Option Option::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    Option option;
    // Options from older files may lack an id; they get a full UUID so they stay distinct.
    std::optional<std::string> id = object.decodeIfPresent<std::string>("id");
    option.m_id = id ? std::move(*id) : makeUuidString();
    option.m_name = object.decode<std::string>("name");
    option.m_color = normalizedColor(object.decodeIfPresent<std::string>("color"));
    option.m_enabled = object.decodeIfPresent<bool>("enabled");
    option.m_weight = object.decodeIfPresent<float>("weight");
    return option;
}

} // namespace ZerezozuCore
