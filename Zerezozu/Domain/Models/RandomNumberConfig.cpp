/*
 * Keeps the settings of a random draw and converts them to and from JSON. Decoding passes numbers
 * and the id through two strict local helpers, gathers the results in an Init whose defaults stand
 * in for absent keys, and hands that to the constructor. Neither step rejects an unusable range or
 * count, so isValid has to be asked before the values are relied on.
 */
#include "Zerezozu/Domain/Models/RandomNumberConfig.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

using ZerezozuCore::Json;
using ZerezozuCore::JsonObject;

namespace {

constexpr std::uint32_t maximumCount = 100;

// The coding layer reads signed integers only; a bound or count is an unsigned 32-bit value,
// so anything negative, fractional or above 4294967295 fails here.
std::optional<std::uint32_t> decodeUInt32IfPresent(const JsonObject &object, std::string_view key) {
    const auto found = object.at(key);
    if (!found || found->isNull()) {
        return std::nullopt;
    }
    const Json &json = found->json();
    constexpr auto maximum = std::numeric_limits<std::uint32_t>::max();
    // Each kind of number is read in its own type, so the comparison with the maximum sees the
    // real value. Unsigned comes first because is_number_integer is true for unsigned numbers as
    // well.
    if (json.is_number_unsigned()) {
        if (const auto number = json.get<std::uint64_t>(); number <= maximum) {
            return static_cast<std::uint32_t>(number);
        }
    } else if (json.is_number_integer()) {
        if (const auto number = json.get<std::int64_t>(); number >= 0 && number <= maximum) {
            return static_cast<std::uint32_t>(number);
        }
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        // A whole number written as a float is accepted: 1e2 gives 100, while 1.5 fails the floor
        // test. The range is tested before the cast, since converting a double that does not fit
        // is undefined.
        if (number == std::floor(number) && number >= 0 && number <= maximum) {
            return static_cast<std::uint32_t>(number);
        }
    } else {
        found->throwTypeMismatch("UInt32");
    }
    found->throwDataCorrupted("Parsed JSON number <" + json.dump() + "> does not fit in UInt32.");
}

// The canonical 8-4-4-4-12 form in either case, given back in upper case; none otherwise.
std::optional<std::string> canonicalUuid(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string result(text);
    for (std::size_t index = 0; index < result.size(); ++index) {
        // The positions follow from the group lengths: 8, then 8 + 1 + 4 = 13, then 18 and 23,
        // which leaves twelve digits up to 36.
        const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
        const auto character = static_cast<unsigned char>(result[index]);
        if (dash ? character != '-' : !std::isxdigit(character)) {
            return std::nullopt;
        }
        result[index] = static_cast<char>(std::toupper(character));
    }
    return result;
}

} // namespace

// The id only has its case changed here; the check for UUID form is made in decode.
RandomNumberConfig::RandomNumberConfig(Init init)
    : m_id(std::move(init.id))
    , m_lowBound(init.lowBound)
    , m_highBound(init.highBound)
    , m_count(init.count)
    , m_allowRepeat(init.allowRepeat) {
    // UUID text is upper case wherever it is written.
    for (char &character : m_id) {
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    }
}

std::uint64_t RandomNumberConfig::rangeSize() const {
    // Tested first because the subtraction below is unsigned: 5 to 3 would wrap to a huge size.
    if (m_highBound < m_lowBound) {
        return 0;
    }
    return std::uint64_t{m_highBound} - std::uint64_t{m_lowBound} + 1;
}

bool RandomNumberConfig::isValid() const {
    if (m_count < 1 || m_count > maximumCount) {
        return false;
    }
    if (m_highBound < m_lowBound) {
        return false;
    }
    if (m_allowRepeat) {
        return true;
    }
    // Without repeats each number can be used once: 1 to 5 allows a count of 5 but not 6.
    return rangeSize() >= m_count;
}

std::string RandomNumberConfig::description() const {
    return "RandomNumberConfig(id: " + m_id + ", lowBound: " + std::to_string(m_lowBound) +
           ", highBound: " + std::to_string(m_highBound) + ", count: " + std::to_string(m_count) +
           ", allowRepeat: " + (m_allowRepeat ? "true" : "false") + ")";
}

Json RandomNumberConfig::encode(const ZerezozuCore::JsonEncoder &encoder) const {
    return ZerezozuCore::JsonObjectWriter(encoder)
        .encode("id", m_id)
        .encode("lowBound", std::int64_t{m_lowBound})
        .encode("highBound", std::int64_t{m_highBound})
        .encode("count", std::int64_t{m_count})
        .encode("allowRepeat", m_allowRepeat)
        .take();
}

RandomNumberConfig RandomNumberConfig::decode(const ZerezozuCore::JsonValue &value) {
    const JsonObject object = value.object();
    Init init;
    if (const auto id = object.decodeIfPresent<std::string>("id")) {
        const std::optional<std::string> uuid = canonicalUuid(*id);
        if (!uuid) {
            object.at("id")->throwDataCorrupted(
                "Attempted to decode UUID from invalid UUID string.");
        }
        init.id = *uuid;
    }
    // A bad number throws before value_or is reached; only an absent or null one takes the
    // default. A lone lowBound of 200 therefore decodes to the range 200 to 100, which isValid
    // then refuses.
    init.lowBound = decodeUInt32IfPresent(object, "lowBound").value_or(init.lowBound);
    init.highBound = decodeUInt32IfPresent(object, "highBound").value_or(init.highBound);
    init.count = decodeUInt32IfPresent(object, "count").value_or(init.count);
    init.allowRepeat = object.decodeIfPresent<bool>("allowRepeat").value_or(init.allowRepeat);
    return RandomNumberConfig(std::move(init));
}
