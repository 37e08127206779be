/*
 * Answers queries on a user's decisions and tags and turns their JSON into a record. The lookups
 * scan the two stored lists and hand back copies, so changing a result leaves the record as it
 * was. Decoding passes each field through one lenient reader: an unreadable value becomes absent,
 * is noted if a report was supplied, and leaves the other fields alone. Reading from the app group
 * and decodeDecision() turn a DecodingError into no result, while decode() and decodeReporting()
 * let a top-level failure reach the caller. No lock is taken here, so a record must not be changed
 * during a lookup on another thread.
 */
#include "ZerezozuCore/UserData.h"

#include "ZerezozuCore/RankOrder.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/StableSort.h"
#include "ZerezozuCore/Text.h"
#include "ZerezozuCore/UserDataKeys.h"

#include <algorithm>
#include <unordered_set>

namespace ZerezozuCore {
namespace {

using namespace UserDataKeys;

// One field read on its own: missing or null is simply absent, a value that does not read is
// absent too but goes into the report, so that a caller can keep the text it could not read.
template<class T>
std::optional<T> decodeLeniently(const JsonObject &object, std::string_view key,
                                 UserData::DecodingReport *report) {
    // Just DecodingError is caught, so another exception, such as a failed allocation, still
    // leaves decode() instead of passing for a bad field.
    try {
        return object.decodeIfPresent<T>(key);
    } catch (const DecodingError &error) {
        if (report) {
            // The key is copied into a string because the report can outlive the view passed in.
            report->fallbacks.push_back({std::string(key), error});
        }
        return std::nullopt;
    }
}

bool containsID(const std::vector<std::string> &ids, const std::string &id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One prepared search serves every name of a query.
bool matchesSearch(const Zerezozu &zerezozu, Text::StandardSearch &search) {
    // The name is tried first, and any_of stops at the first option that matches, so a hit costs
    // no further searches.
    if (search.isFoundIn(zerezozu.name())) {
        return true;
    }
    // Every option counts, valid or not, enabled or not.
    return std::any_of(zerezozu.options().begin(), zerezozu.options().end(),
                       [&search](const Option &option) { return search.isFoundIn(option.name()); });
}

// Takes the list by value so a caller can move its sorted copy in. Removing elements keeps the
// survivors in their relative order, so a sort done beforehand still holds.
template<class Keep>
std::vector<Zerezozu> filtered(std::vector<Zerezozu> list, Keep keep) {
    std::erase_if(list, [&keep](const Zerezozu &zerezozu) { return !keep(zerezozu); });
    return list;
}

} // namespace

// With no report to write to, an unreadable selection looks the same to the caller as a missing
// one.
std::optional<std::string> UserDataKeys::selection(const JsonObject &userData) {
    return decodeLeniently<std::string>(userData, selectedZerezozuIDKey, nullptr);
}

bool UserData::DecodingReport::fellBack(std::string_view key) const {
    return std::any_of(fallbacks.begin(), fallbacks.end(),
                       [key](const FieldFallback &fallback) { return fallback.key == key; });
}

// ---- Lookups ---------------------------------------------------------------------------------

std::optional<Zerezozu> UserData::zerezozu(std::string_view id) const {
    for (const Zerezozu &zerezozu : m_zerezozuList) {
        if (zerezozu.id() == id) {
            return zerezozu;
        }
    }
    return std::nullopt;
}

// The set absorbs repeated ids, and the stored order decides the result: a list A, B, C asked for
// {C, A, C} gives A, C. Records sharing a wanted id all come back, since each is tested
// separately.
std::vector<Zerezozu> UserData::decisions(const std::vector<std::string> &ids) const {
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<Zerezozu> result;
    for (const Zerezozu &zerezozu : m_zerezozuList) {
        if (wanted.contains(zerezozu.id())) {
            result.push_back(zerezozu);
        }
    }
    return result;
}

// decodeDecision() makes the same choice directly on JSON text, so a change to this rule has to be
// made there too.
std::optional<Zerezozu> UserData::getZerezozu(const std::optional<std::string> &id) const {
    if (id) {
        return zerezozu(*id);
    }
    return keyZerezozu();
}

std::optional<Zerezozu> UserData::keyZerezozu() const {
    if (!m_selectedZerezozuID) {
        return std::nullopt;
    }
    return zerezozu(*m_selectedZerezozuID);
}

std::string UserData::keyTagID() const {
    return m_selectedTagID.value_or(std::string(Tag::allID));
}

Tag UserData::keyTag() const {
    const std::string id = keyTagID();
    for (const Tag &tag : m_tags) {
        if (tag.id() == id) {
            return tag;
        }
    }
    // Reached when no stored tag has the id. With "x" selected and only "a" stored, keyTagID()
    // still says "x" while this gives Tag::all(). A stored tag bearing the id takes precedence.
    return Tag::all();
}

std::vector<Zerezozu> UserData::rankedZerezozus() const {
    return rankOrdered(m_zerezozuList);
}

std::vector<Tag> UserData::rankedTags() const {
    return rankOrdered(m_tags);
}

std::vector<Zerezozu> UserData::decisions(const std::optional<SortType> &sortBy,
                                          const std::optional<std::string> &matching,
                                          const std::optional<std::string> &tagID) const {
    const SortType sortType = sortBy.value_or(SortType::custom());
    std::vector<Zerezozu> sorted = Zerezozu::sorted(m_zerezozuList, sortType);

    // A search, even an empty one, replaces the tag filter.
    if (matching) {
        // Needed because StandardSearch never finds an empty text: without this return, an empty
        // search would filter out the whole list instead of keeping it.
        if (matching->empty()) {
            return sorted;
        }
        // Captured by reference below, which is sound because filtering finishes before this
        // function returns.
        Text::StandardSearch search(*matching);
        return filtered(std::move(sorted), [&search](const Zerezozu &zerezozu) {
            return matchesSearch(zerezozu, search);
        });
    }
    if (tagID && *tagID != Tag::allID) {
        return filtered(std::move(sorted), [&tagID](const Zerezozu &zerezozu) {
            // A decision without a tag list matches no tag; testing for it first also guards the
            // dereference.
            return zerezozu.tags() && containsID(*zerezozu.tags(), *tagID);
        });
    }
    return sorted;
}

std::optional<Tag> UserData::tag(std::string_view id) const {
    for (const Tag &tag : m_tags) {
        if (tag.id() == id) {
            return tag;
        }
    }
    if (Tag::all().id() == id) {
        return Tag::all();
    }
    return std::nullopt;
}

std::vector<Tag> UserData::tags(const std::vector<std::string> &ids) const {
    const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<Tag> result;
    for (const Tag &tag : m_tags) {
        if (wanted.contains(tag.id())) {
            result.push_back(tag);
        }
    }
    // Appended last even if a stored tag has the same id, in which case both are returned, whereas
    // tag() returns just the stored one.
    if (wanted.contains(Tag::all().id())) {
        result.push_back(Tag::all());
    }
    return result;
}

std::vector<Tag> UserData::tags(std::initializer_list<std::string> ids) const {
    // The explicit vector selects the other overload; passing `ids` straight on would call this
    // same function without end.
    return tags(std::vector<std::string>(ids));
}

std::vector<Tag> UserData::tags(std::string_view matching) const {
    std::vector<Tag> result;
    for (const Tag &tag : m_tags) {
        // An empty text matches no tag here, unlike an empty search over decisions. Diacritics
        // count as well: "cafe" misses a tag named "Café", though it would find a decision of that
        // name.
        if (Text::localizedCaseInsensitiveContains(tag.name(), matching)) {
            result.push_back(tag);
        }
    }
    return result;
}

// ---- App group -------------------------------------------------------------------------------

std::optional<UserData> UserData::sharedInGroup() {
    // A new suite object each time, so the read sees what the app wrote last.
    const std::optional<Platform::UserDefaults> defaults = SharedAppGroup::userDefaults();
    if (!defaults) {
        return std::nullopt;
    }
    const std::optional<Bytes> data = defaults->data(SharedAppGroup::Key::userData);
    if (!data) {
        return std::nullopt;
    }
    try {
        return JsonDecoder().decode<UserData>(*data);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

// ---- JSON ------------------------------------------------------------------------------------

Json UserData::encode(const JsonEncoder &encoder) const {
    // The tag filter is a choice of this session only, so it is never written.
    return JsonObjectWriter(encoder)
        .encode(zerezozuListKey, m_zerezozuList)
        .encode(tagsKey, m_tags)
        .encodeIfPresent(selectedZerezozuIDKey, m_selectedZerezozuID)
        .encodeIfPresent(spinOffsetKey, m_spinOffset)
        .take();
}

UserData UserData::decode(const JsonValue &value, DecodingReport *report) {
    // Outside the lenient reader, so a top level that is not an object throws. If just "tags" is
    // unreadable, the decisions and selection survive, the tags are empty and the report gains one
    // entry.
    const JsonObject object = value.object();
    UserData data;
    data.m_zerezozuList = decodeLeniently<std::vector<Zerezozu>>(object, zerezozuListKey, report)
                              .value_or(std::vector<Zerezozu>{});
    data.m_tags =
        decodeLeniently<std::vector<Tag>>(object, tagsKey, report).value_or(std::vector<Tag>{});
    data.m_selectedZerezozuID = decodeLeniently<std::string>(object, selectedZerezozuIDKey, report);
    data.m_spinOffset = decodeLeniently<float>(object, spinOffsetKey, report);
    return data;
}

std::pair<UserData, UserData::DecodingReport>
UserData::decodeReporting(std::string_view text, const JsonDecoder &decoder) {
    return decodeReporting(JsonDocument::parse(text), decoder);
}

std::pair<UserData, UserData::DecodingReport>
UserData::decodeReporting(const JsonDocument &document, const JsonDecoder &decoder) {
    DecodingReport report;
    UserData data = decode(document.root(decoder.settings()), &report);
    return {std::move(data), std::move(report)};
}

} // namespace ZerezozuCore

namespace ZerezozuCore {

std::optional<Zerezozu> UserData::decodeDecision(std::string_view text,
                                                 const std::optional<std::string> &id,
                                                 const JsonDecoder &decoder) {
    try {
        const JsonDocument document = JsonDocument::parse(text);
        const JsonValue root = document.root(decoder.settings());
        const JsonObject object = root.object();
        // As getZerezozu(): the chosen id, else the selection (read leniently, as decode()).
        const std::optional<std::string> wanted = id ? id : UserDataKeys::selection(object);
        // Leaving before the list is decoded gives the same answer, since getZerezozu() finds
        // nothing without an id or a selection.
        if (!wanted) {
            return std::nullopt;
        }
        const std::optional<JsonValue> list = object.at(zerezozuListKey);
        if (!list || list->type() != JsonValue::Type::array) {
            return std::nullopt; // missing, null or of another type: an empty list
        }
        std::optional<Zerezozu> found;
        for (const JsonValue &element : list->array()) {
            // Decoded before the id is tested, and the loop runs on after a match. For A, B and a
            // broken third element with A wanted, A is found first, then the third throws and the
            // answer is none, just as decode() would leave the list empty. Stopping at A would
            // return it.
            Zerezozu decision = element.decode<Zerezozu>();
            // Testing `found` keeps the first of several decisions sharing an id, matching the
            // scan in zerezozu().
            if (!found && decision.id() == *wanted) {
                found = std::move(decision);
            }
        }
        return found;
    } catch (const DecodingError &) {
        // The document, or one decision of the list: either way no decision answers.
        return std::nullopt;
    }
}

} // namespace ZerezozuCore
