#pragma once

#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZerezozuCore {

// A named, coloured label that decisions carry by id, kept in the user's own order by its rank.
class Tag {
public:
    static constexpr std::string_view typeName = "Tag";
    // Its encode() is one JsonObjectWriter chain, so its text is written without a tree.
    static constexpr bool encodesAsOneObject = true;

    // A missing id becomes a new upper-case UUID; both dates are the same reading of the clock.
    // The colour is kept exactly as given: no normalisation, no validation.
    explicit Tag(std::optional<std::string> id, std::string name,
                 std::optional<std::string> colorHex = {}, std::optional<std::string> rank = {});

    // The pseudo-tag that stands for every decision in the list's tag filter. Made once, on
    // first use, and never stored.
    static const Tag &all();
    static constexpr std::string_view allID = "4a9_1d_411";

    const std::string &id() const { return m_id; }

    const std::string &name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const std::optional<std::string> &color() const { return m_color; }
    void setColor(std::optional<std::string> color) { m_color = std::move(color); }

    // Setting a field stamps nothing: changing updatedAt is the caller's job.
    const std::optional<Date> &createdAt() const { return m_createdAt; }
    void setCreatedAt(std::optional<Date> createdAt) { m_createdAt = createdAt; }

    const std::optional<Date> &updatedAt() const { return m_updatedAt; }
    void setUpdatedAt(std::optional<Date> updatedAt) { m_updatedAt = updatedAt; }

    const std::optional<std::string> &rank() const { return m_rank; }
    void setRank(std::optional<std::string> rank) { m_rank = std::move(rank); }

    // The sync record's archived system fields: carried and coded, never read here.
    const std::optional<Bytes> &recordData() const { return m_recordData; }
    void setRecordData(std::optional<Bytes> recordData) { m_recordData = std::move(recordData); }

    // "[Tag id: ABCDEF]": the first six characters of the id, for log lines.
    std::string description() const;

    // Id, name and colour only, so a tag that was merely re-ranked or re-synced stays equal.
    friend bool operator==(const Tag &lhs, const Tag &rhs);

    // By change date (absent counts as the distant past), then by the locale's order of names.
    // Not a total order: tags with equal dates and names compare neither way.
    friend bool operator<(const Tag &lhs, const Tag &rhs);
    friend bool operator>(const Tag &lhs, const Tag &rhs) { return rhs < lhs; }
    friend bool operator<=(const Tag &lhs, const Tag &rhs) { return !(rhs < lhs); }
    friend bool operator>=(const Tag &lhs, const Tag &rhs) { return !(lhs < rhs); }

    Json encode(const JsonEncoder &encoder) const;
    static Tag decode(const JsonValue &value);

private:
    // Decoding fills in nothing, so it starts from an empty record.
    Tag() = default;

    std::string m_id;
    std::string m_name;
    std::optional<std::string> m_color;
    std::optional<Date> m_createdAt;
    std::optional<Date> m_updatedAt;
    std::optional<std::string> m_rank;
    std::optional<Bytes> m_recordData;
};

} // namespace ZerezozuCore

// Hashes by id alone: equal tags have equal ids.
template<>
struct std::hash<ZerezozuCore::Tag> {
    std::size_t operator()(const ZerezozuCore::Tag &tag) const noexcept {
        return std::hash<std::string>{}(tag.id());
    }
};
