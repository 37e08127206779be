/*
 * Creates label records, compares them and converts them to and from JSON. The public constructor
 * supplies a missing id and both dates, while decoding starts from an empty record and takes its
 * values from the object, so a missing date stays absent. Equality and ordering read different
 * fields, so two tags can be equal and still sort apart.
 */
#include "ZerezozuCore/Tag.h"

#include "ZerezozuCore/Rankable.h"
#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/Uuid.h"

namespace ZerezozuCore {

static_assert(Rankable<Tag>);

// Only an absent id is replaced; an empty string passed in is kept as the id.
Tag::Tag(std::optional<std::string> id, std::string name, std::optional<std::string> colorHex,
         std::optional<std::string> rank)
    : m_id(id ? std::move(*id) : makeUuidString())
    , m_name(std::move(name))
    , m_color(std::move(colorHex))
    , m_rank(std::move(rank)) {
    const Date now = Date::now();
    m_createdAt = now;
    m_updatedAt = now;
}

const Tag &Tag::all() {
    // A function-local static is made once, safely against concurrent first use.
    static const Tag tag(std::string(allID), "All");
    return tag;
}

std::string Tag::description() const {
    // The prefix clamps its count, so a shorter id appears whole; "4a9_1d_411" gives "[Tag id:
    // 4a9_1d]".
    return "[Tag id: " + Text::prefix(m_id, 6) + "]";
}

bool operator==(const Tag &lhs, const Tag &rhs) {
    return lhs.m_id == rhs.m_id && lhs.m_name == rhs.m_name && lhs.m_color == rhs.m_color;
}

bool operator<(const Tag &lhs, const Tag &rhs) {
    // Two undated tags tie here and fall through to their names.
    const Date lhsDate = lhs.m_updatedAt.value_or(Date::distantPast());
    const Date rhsDate = rhs.m_updatedAt.value_or(Date::distantPast());
    if (lhsDate != rhsDate) {
        return lhsDate < rhsDate;
    }
    return Text::localizedCompare(lhs.m_name, rhs.m_name) < 0;
}

Json Tag::encode(const JsonEncoder &encoder) const {
    // These keys must match the first key of each read in decode, or saved values are lost on
    // reload.
    return JsonObjectWriter(encoder)
        .encode("id", m_id)
        .encode("name", m_name)
        .encodeIfPresent("color", m_color)
        .encodeIfPresent("rank", m_rank)
        .encodeIfPresent("created_at", m_createdAt)
        .encodeIfPresent("updated_at", m_updatedAt)
        .encodeIfPresent("record_data", m_recordData)
        .take();
}

Tag Tag::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    Tag tag;
    tag.m_id = object.decode<std::string>("id");
    tag.m_name = object.decode<std::string>("name");
    tag.m_color = object.decodeIfPresent<std::string>("color");
    tag.m_rank = object.decodeIfPresent<std::string>("rank");
    // Older files wrote camelCase keys; they count only when the current key yields nothing.
    tag.m_createdAt = object.decodeIfPresent<Date>("created_at", "createdAt");
    tag.m_updatedAt = object.decodeIfPresent<Date>("updated_at", "updatedAt");
    tag.m_recordData = object.decodeIfPresent<Bytes>("record_data", "recordData");
    return tag;
}

} // namespace ZerezozuCore
