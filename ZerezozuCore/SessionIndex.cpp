#include "ZerezozuCore/SessionIndex.h"

#include "Platform/Defaults/LargeBuffers.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/UserDataKeys.h"
#include "ZerezozuCore/Zerezozu.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <simdjson.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace ZerezozuCore {

namespace {

constexpr std::string_view sizeKey = "size";
constexpr std::string_view hashKey = "hash";
constexpr std::string_view decisionsKey = "decisions";
constexpr std::string_view digestKey = "digest";
// The session's own keys, as UserData reads them; the index names the selection as it does.
using UserDataKeys::selectedZerezozuIDKey;
using UserDataKeys::zerezozuListKey;

constexpr std::size_t hashDigits = 16;
constexpr std::size_t rangeDigits = 8;
constexpr std::size_t recordDigits = 2 * rangeDigits + hashDigits;
// What a range's digits can hold; a larger session gets no index.
constexpr std::uint64_t largestRange = 0xFFFFFFFFU;

void appendHex(std::string &text, std::uint64_t number, std::size_t digits) {
    for (std::size_t digit = digits; digit-- > 0;) {
        text.push_back("0123456789abcdef"[(number >> (4 * digit)) & 0xF]);
    }
}

// The only digits the index writes.
bool isLowerHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
}

// Lower-case hexadecimal digits only, at most 16 of them.
std::optional<std::uint64_t> numberOfHex(std::string_view text) {
    std::uint64_t number = 0;
    for (const char character : text) {
        if (!isLowerHexDigit(character)) {
            return std::nullopt;
        }
        const int digit = character <= '9' ? character - '0' : character - 'a' + 10;
        number = number << 4 | static_cast<std::uint64_t>(digit);
    }
    return number;
}

// A size or an offset.
std::uint64_t unsignedOf(const JsonValue &value) {
    const std::int64_t number = value.decode<std::int64_t>();
    if (number < 0) {
        value.throwDataCorrupted("A negative number in the session index");
    }
    return static_cast<std::uint64_t>(number);
}

// The text of each element of the list UserData reads (the last "zerezozuList" of the top
// object), pointing into `text`; none when the list is no array of objects or the text does
// not read. Only meant for text the full parser has already taken: the skipped parts are not
// checked here.
std::optional<std::vector<std::string_view>> decisionTexts(const simdjson::padded_string &text) {
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::object root;
    if (parser.iterate(text).get(document) || document.get_object().get(root)) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string_view>> texts;
    for (auto field : root) {
        std::string_view key;
        if (field.unescaped_key().get(key)) {
            return std::nullopt;
        }
        if (key != zerezozuListKey) {
            continue;
        }
        simdjson::ondemand::array list;
        if (field.value().get_array().get(list)) {
            return std::nullopt;
        }
        texts.emplace();
        for (auto element : list) {
            simdjson::ondemand::object decision;
            std::string_view decisionText;
            if (element.get_object().get(decision) || decision.raw_json().get(decisionText)) {
                return std::nullopt;
            }
            texts->push_back(decisionText);
        }
    }
    return texts;
}

using PieceReader = std::function<bool(const std::function<void(std::string_view)> &piece)>;

// Whole records of lower-case hexadecimal digits only.
bool wellFormedRecords(std::string_view records) {
    return records.size() % recordDigits == 0 &&
           std::all_of(records.begin(), records.end(), isLowerHexDigit);
}

// The record at `at` of well-formed records.
SessionIndex::Decision recordAt(std::string_view records, std::size_t at) {
    return {.idHash = *numberOfHex(records.substr(at + 2 * rangeDigits, hashDigits)),
            .offset = *numberOfHex(records.substr(at, rangeDigits)),
            .length = *numberOfHex(records.substr(at + rangeDigits, rangeDigits))};
}

// The digest of an index's contents, its records as their text: every field in a form that
// cannot be read as another (the selection with its length), so that a change to any of them
// changes it.
std::uint64_t contentDigest(std::uint64_t size, std::uint64_t hash,
                            const std::optional<std::string> &selectedZerezozuID,
                            std::string_view records) {
    std::string fields;
    fields.reserve(3 * hashDigits + 1 + (selectedZerezozuID ? selectedZerezozuID->size() : 0));
    appendHex(fields, size, hashDigits);
    appendHex(fields, hash, hashDigits);
    if (selectedZerezozuID) {
        fields.push_back('1');
        appendHex(fields, selectedZerezozuID->size(), hashDigits);
        fields.append(*selectedZerezozuID);
    } else {
        fields.push_back('0');
    }
    // On the stack: the state needs no allocation, and nothing here can fail.
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    XXH3_64bits_update(&state, fields.data(), fields.size());
    XXH3_64bits_update(&state, records.data(), records.size());
    return XXH3_64bits_digest(&state);
}

// Reads the index's text as SessionIndex::decode does and hands what it read to `use`, with the
// decisions left out of the index and their records as text (well formed); none for text of any
// other form, or whose digest is not that of what it holds (another writer changed it, or the
// disk did).
// `readableBeyond`: how many bytes past the text's end may be read (JsonDocument::parse).
template<class Use>
auto readIndex(std::string_view text, std::size_t readableBeyond, const Use &use)
    -> std::optional<std::invoke_result_t<const Use &, SessionIndex, std::string_view>> {
    try {
        const JsonDocument document = JsonDocument::parse(text, readableBeyond);
        const JsonDecoder decoder;
        const JsonObject object = document.root(decoder.settings()).object();
        SessionIndex index;
        const std::optional<JsonValue> size = object.at(sizeKey);
        const std::optional<JsonValue> list = object.at(decisionsKey);
        if (!size || !list) {
            return std::nullopt;
        }
        index.size = unsignedOf(*size);
        const std::string hash = object.decode<std::string>(hashKey);
        const std::optional<std::uint64_t> hashNumber = numberOfHex(hash);
        if (hash.size() != hashDigits || !hashNumber || list->type() != JsonValue::Type::string) {
            return std::nullopt;
        }
        index.hash = *hashNumber;
        index.selectedZerezozuID = object.decodeIfPresent<std::string>(selectedZerezozuIDKey);
        const std::string_view records = list->stringValue();
        if (!wellFormedRecords(records)) {
            return std::nullopt;
        }
        const std::optional<std::string> digest = object.decodeIfPresent<std::string>(digestKey);
        const std::optional<std::uint64_t> digestNumber =
            digest ? numberOfHex(*digest) : std::nullopt;
        if (!digestNumber || digest->size() != hashDigits ||
            *digestNumber !=
                contentDigest(index.size, index.hash, index.selectedZerezozuID, records)) {
            return std::nullopt;
        }
        return use(std::move(index), records);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

// The decision an answer is about: the one asked about, else the selected one.
const std::optional<std::string> &wantedOf(const std::optional<std::string> &id,
                                           const SessionIndex &index) {
    return id ? id : index.selectedZerezozuID;
}

// The index read from its text, with only the decision an answer about `id` needs: the first
// whose id hashes as the wanted one does.
struct IndexedDecision {
    SessionIndex index;
    std::optional<SessionIndex::Decision> decision;
};

std::optional<IndexedDecision> findInIndex(std::string_view text, std::size_t readableBeyond,
                                           const std::optional<std::string> &id) {
    return readIndex(text, readableBeyond, [&id](SessionIndex index, std::string_view records) {
        IndexedDecision found{std::move(index), std::nullopt};
        if (const std::optional<std::string> &wanted = wantedOf(id, found.index)) {
            // Compared as text: the digits are fixed in width and case, so equal text is an
            // equal hash. No record but the one found is read as numbers.
            std::string wantedHash;
            appendHex(wantedHash, SessionIndex::hashOf(*wanted), hashDigits);
            for (std::size_t at = 0; at < records.size(); at += recordDigits) {
                if (records.substr(at + 2 * rangeDigits, hashDigits) == wantedHash) {
                    found.decision = recordAt(records, at);
                    break;
                }
            }
        }
        return found;
    });
}

// What the index answers once `read` has handed over the session's bytes, in pieces: none
// when it cannot answer (it does not describe the bytes read, or its decision's text is not
// that decision), and the full decode must. The bytes it describes decoded in full when it was
// made, so a decision it does not name is one the list does not hold.
std::optional<std::optional<Zerezozu>> answerByIndex(const IndexedDecision &found,
                                                     const std::optional<std::string> &id,
                                                     const PieceReader &read,
                                                     const JsonDecoder &decoder) {
    const SessionIndex &index = found.index;
    const std::optional<std::string> &wanted = wantedOf(id, index);
    const SessionIndex::Decision *decision = found.decision ? &*found.decision : nullptr;
    const bool inRange = decision && decision->length <= index.size &&
                         decision->offset <= index.size - decision->length;
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                         &XXH3_freeState);
    if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) {
        return std::nullopt;
    }
    std::string text;
    std::uint64_t size = 0;
    const bool whole = read([&](std::string_view piece) {
        XXH3_64bits_update(state.get(), piece.data(), piece.size());
        if (inRange) {
            const std::uint64_t start = std::max(size, decision->offset);
            const std::uint64_t end =
                std::min<std::uint64_t>(size + piece.size(), decision->offset + decision->length);
            if (start < end) {
                text.append(piece.substr(start - size, end - start));
            }
        }
        size += piece.size();
    });
    if (!whole || size != index.size || XXH3_64bits_digest(state.get()) != index.hash) {
        return std::nullopt;
    }
    if (!decision) {
        return std::optional<Zerezozu>();
    }
    if (!inRange) {
        return std::nullopt;
    }
    try {
        Zerezozu decoded = decoder.decode<Zerezozu>(text);
        if (decoded.id() == *wanted) {
            return std::optional<Zerezozu>(std::move(decoded));
        }
    } catch (const DecodingError &) {
    }
    return std::nullopt;
}

std::string_view textOf(const Bytes &bytes) {
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

} // namespace

std::uint64_t SessionIndex::hashOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

bool SessionIndex::describes(std::string_view session) const {
    return size == session.size() && hash == hashOf(session);
}

std::string SessionIndex::encode() const {
    std::string records;
    records.reserve(decisions.size() * recordDigits);
    for (const Decision &decision : decisions) {
        appendHex(records, decision.offset, rangeDigits);
        appendHex(records, decision.length, rangeDigits);
        appendHex(records, decision.idHash, hashDigits);
    }
    std::string hashText;
    appendHex(hashText, hash, hashDigits);
    Json json = Json::object();
    json[sizeKey] = size;
    json[hashKey] = std::move(hashText);
    if (selectedZerezozuID) {
        json[selectedZerezozuIDKey] = *selectedZerezozuID;
    }
    std::string digestText;
    appendHex(digestText, contentDigest(size, hash, selectedZerezozuID, records), hashDigits);
    json[decisionsKey] = std::move(records);
    json[digestKey] = std::move(digestText);
    return json.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::optional<SessionIndex> SessionIndex::decode(std::string_view text) {
    return readIndex(text, 0, [](SessionIndex index, std::string_view records) {
        index.decisions.reserve(records.size() / recordDigits);
        for (std::size_t at = 0; at < records.size(); at += recordDigits) {
            index.decisions.push_back(recordAt(records, at));
        }
        return index;
    });
}

std::optional<SessionIndex> SessionIndexer::index(std::string_view session) {
    SessionIndex index;
    try {
        // As every read of the session parses it: what this takes is JSON within the nesting
        // limit, so the texts found below are exactly those of the list's elements. One padded
        // copy serves both passes.
        simdjson::padded_string padded(session.size());
        Platform::LargeBuffers::preferHugePages(padded.data(), session.size());
        std::copy(session.begin(), session.end(), padded.data());
        const JsonDecoder decoder;
        std::size_t listSize = 0;
        {
            // The parsed tree takes several times the session's size: let go of before the
            // second pass makes its own index of the text.
            const JsonDocument document = JsonDocument::parse(
                std::string_view(padded.data(), padded.size()), JsonDocument::parserPadding);
            const JsonObject object = document.root(decoder.settings()).object();
            const std::optional<JsonValue> list = object.at(zerezozuListKey);
            if (!list || list->type() != JsonValue::Type::array || session.size() > largestRange) {
                return std::nullopt;
            }
            listSize = list->array().size();
            index.selectedZerezozuID = UserDataKeys::selection(object);
        }
        const std::optional<std::vector<std::string_view>> texts = decisionTexts(padded);
        if (!texts || texts->size() != listSize) {
            return std::nullopt;
        }
        index.size = session.size();
        index.hash = SessionIndex::hashOf(session);
        index.decisions.reserve(texts->size());

        // Decoded alone, with the decoder that decodes it in the list: a decision's text means
        // the same wherever it stands.
        const std::lock_guard lock(m_mutex);
        std::unordered_map<std::uint64_t, std::uint64_t> decoded;
        decoded.reserve(texts->size());
        for (const std::string_view text : *texts) {
            const std::uint64_t hash = SessionIndex::hashOf(text);
            const auto known = m_decoded.find(hash);
            const std::uint64_t idHash =
                known != m_decoded.end()
                    ? known->second
                    : SessionIndex::hashOf(decoder.decode<Zerezozu>(text).id());
            decoded.insert_or_assign(hash, idHash);
            index.decisions.push_back(
                {.idHash = idHash,
                 .offset = static_cast<std::uint64_t>(text.data() - padded.data()),
                 .length = text.size()});
        }
        // Only the decisions of the newest session are kept in mind.
        m_decoded = std::move(decoded);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
    return index;
}

bool SessionIndexer::writeIndex(Platform::UserDefaults &group, std::string_view session) {
    const std::optional<SessionIndex> made = index(session);
    if (!made) {
        return group.remove(SharedAppGroup::Key::userDataIndex);
    }
    const std::string text = made->encode();
    return group.set(SharedAppGroup::Key::userDataIndex, Bytes(text.begin(), text.end()));
}

bool SessionIndexer::hasIndexOf(const Platform::UserDefaults &group, std::string_view session) {
    const std::optional<Bytes> text = group.data(SharedAppGroup::Key::userDataIndex);
    if (!text) {
        return false;
    }
    const std::optional<SessionIndex> index = SessionIndex::decode(textOf(*text));
    return index && index->describes(session);
}

std::optional<Zerezozu> decodeDecisionWithIndex(std::string_view session, std::string_view index,
                                                const std::optional<std::string> &id,
                                                const JsonDecoder &decoder) {
    if (const std::optional<IndexedDecision> found =
            index.empty() ? std::nullopt : findInIndex(index, 0, id)) {
        const PieceReader read = [session](const std::function<void(std::string_view)> &piece) {
            piece(session);
            return true;
        };
        if (auto answered = answerByIndex(*found, id, read, decoder)) {
            return std::move(*answered);
        }
    }
    return UserData::decodeDecision(session, id, decoder);
}

std::optional<Zerezozu> readDecision(const Platform::UserDefaults &group,
                                     const std::optional<std::string> &id) {
    const JsonDecoder decoder;
    if (const std::optional<Bytes> index = group.data(SharedAppGroup::Key::userDataIndex)) {
        // Parsed where it was read, in the room the read leaves past its end.
        if (const std::optional<IndexedDecision> found =
                findInIndex(textOf(*index), index->capacity() - index->size(), id)) {
            const PieceReader read = [&group](const std::function<void(std::string_view)> &piece) {
                return group.readData(SharedAppGroup::Key::userData, piece);
            };
            if (auto answered = answerByIndex(*found, id, read, decoder)) {
                return std::move(*answered);
            }
        }
    }
    const std::optional<Bytes> session = group.data(SharedAppGroup::Key::userData);
    if (!session) {
        return std::nullopt;
    }
    return UserData::decodeDecision(textOf(*session), id, decoder);
}

} // namespace ZerezozuCore
