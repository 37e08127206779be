#pragma once

#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/Zerezozu.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZerezozuCore {

// The root record of everything the user keeps: the decisions, the tags, the key decision, the
// list's tag filter and one carried number. A plain value: it keeps no invariant of its own;
// keeping the two selections in step with the lists is the store's job.
class UserData {
public:
    static constexpr std::string_view typeName = "UserData";
    // Its encode() is one JsonObjectWriter chain, so its text is written without a tree.
    static constexpr bool encodesAsOneObject = true;

    // One persisted field that was present but could not be read, so decoding fell back to its
    // empty value. A key that is missing or null is not a fallback: there was nothing to lose.
    struct FieldFallback {
        std::string key;
        DecodingError error;
    };

    // Which fields fell back while decoding. Writing the record back over the text it came from
    // would lose exactly these fields, so a caller that writes back must look here first.
    struct DecodingReport {
        std::vector<FieldFallback> fallbacks;

        bool empty() const { return fallbacks.empty(); }
        bool fellBack(std::string_view key) const;
    };

    // Both lists empty, nothing selected, no spin offset.
    UserData() = default;

    // ---- Stored fields ----

    const std::vector<Zerezozu> &zerezozuList() const { return m_zerezozuList; }
    void setZerezozuList(std::vector<Zerezozu> zerezozuList) {
        m_zerezozuList = std::move(zerezozuList);
    }

    // Never holds Tag::all() unless a caller put it there.
    const std::vector<Tag> &tags() const { return m_tags; }
    void setTags(std::vector<Tag> tags) { m_tags = std::move(tags); }

    // The list's tag filter; held in memory only, never written.
    const std::optional<std::string> &selectedTagID() const { return m_selectedTagID; }
    void setSelectedTagID(std::optional<std::string> id) { m_selectedTagID = std::move(id); }

    const std::optional<std::string> &selectedZerezozuID() const { return m_selectedZerezozuID; }
    void setSelectedZerezozuID(std::optional<std::string> id) {
        m_selectedZerezozuID = std::move(id);
    }

    // Carried unchanged through every copy and coding; nothing reads its value.
    const std::optional<float> &spinOffset() const { return m_spinOffset; }
    void setSpinOffset(std::optional<float> spinOffset) { m_spinOffset = spinOffset; }

    // ---- Lookups ----
    // Ids compare as exact text. Each lookup scans the list in stored order; the first match
    // wins when two records share an id.

    // The first decision with the id.
    std::optional<Zerezozu> zerezozu(std::string_view id) const;
    // The decisions whose id is among `ids`, in list order, each at most once.
    std::vector<Zerezozu> decisions(const std::vector<std::string> &ids) const;
    // With an id exactly zerezozu(id), even when nothing matches; without one the key decision.
    std::optional<Zerezozu> getZerezozu(const std::optional<std::string> &id) const;

    const std::optional<std::string> &keyZerezozuID() const { return m_selectedZerezozuID; }
    // The decision the selection names; no fallback to any other decision.
    std::optional<Zerezozu> keyZerezozu() const;
    std::optional<Zerezozu> selectedZerezozu() const { return keyZerezozu(); }

    // The selected tag's id, else Tag::all()'s. It may name a tag that no longer exists.
    std::string keyTagID() const;
    // The tag keyTagID() names, else Tag::all().
    Tag keyTag() const;

    std::vector<Zerezozu> rankedZerezozus() const;
    std::vector<Tag> rankedTags() const;

    // The list sorted by `sortBy` (the user's own order when absent), then filtered:
    //  - a search text, even an empty one, wins over the tag filter; empty returns everything;
    //    otherwise a decision stays when its name or any option's name contains the text,
    //    ignoring case and diacritics. The text is used as given, without trimming;
    //  - else a tag id other than Tag::all()'s keeps the decisions that carry it.
    std::vector<Zerezozu> decisions(const std::optional<SortType> &sortBy,
                                    const std::optional<std::string> &matching,
                                    const std::optional<std::string> &tagID) const;

    // The first tag with the id among the user's tags followed by Tag::all().
    std::optional<Tag> tag(std::string_view id) const;
    // The user's tags, then Tag::all(), that have one of the ids; in that order.
    std::vector<Tag> tags(const std::vector<std::string> &ids) const;
    // So that tags({"A", "B"}) picks the ids and not the search text.
    std::vector<Tag> tags(std::initializer_list<std::string> ids) const;
    // The user's tags (never Tag::all()) whose name contains the text, ignoring case only.
    std::vector<Tag> tags(std::string_view matching) const;

    // The copy the app last mirrored into the app group, read afresh on every call; none when
    // the suite, the data or its decoding fails.
    static std::optional<UserData> sharedInGroup();

    friend bool operator==(const UserData &, const UserData &) = default;

    // ---- JSON ----

    // "zerezozuList" and "tags" always, "selectedZerezozuID" and "spinOffset" when present.
    Json encode(const JsonEncoder &encoder) const;
    // Each field falls back on its own: a list with any bad element is empty, a bad id or
    // number is absent. Only a top-level value that is not an object fails. When `report` is
    // given, every field that was present but unreadable is added to it.
    static UserData decode(const JsonValue &value, DecodingReport *report = nullptr);
    // Parses and decodes the text and says which fields fell back. Text that is not JSON, or
    // not an object, fails with the decoder's error.
    static std::pair<UserData, DecodingReport>
    decodeReporting(std::string_view text, const JsonDecoder &decoder = JsonDecoder());
    // The same from text already parsed (which a caller may then let go before the decode).
    static std::pair<UserData, DecodingReport>
    decodeReporting(const JsonDocument &document, const JsonDecoder &decoder = JsonDecoder());
    // Exactly what getZerezozu(id) gives on the user data the text decodes to, and none when
    // the text does not decode (a DecodingError, as decoding it in full would throw). Every
    // decision is still decoded, since any that does not leaves the whole list empty, but only
    // the one found is kept, and nothing else of the user data is built.
    static std::optional<Zerezozu> decodeDecision(std::string_view text,
                                                  const std::optional<std::string> &id,
                                                  const JsonDecoder &decoder = JsonDecoder());

private:
    std::vector<Zerezozu> m_zerezozuList;
    std::vector<Tag> m_tags;
    std::optional<std::string> m_selectedTagID;
    std::optional<std::string> m_selectedZerezozuID;
    std::optional<float> m_spinOffset;
};

} // namespace ZerezozuCore
