#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Zerezozu.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZerezozuCore {

// Where each decision of the session the app mirrors into the app group sits in its bytes, so
// that the extension can decode the one it is asked about alone and still answer exactly what
// decoding the whole session would. The app writes it under SharedAppGroup::Key::userDataIndex
// only for bytes whose every decision it has decoded, and it names those bytes by their size
// and hash: an index of other bytes (an older session, a write cut short between the two keys,
// a damaged file) describes nothing and is never used.
//
// Text: {"size": <bytes>, "hash": "<hash>", "selectedZerezozuID": "<id>", "decisions":
// "<offset><length><id hash>...", "digest": "<digest>"}: hashes are XXH3-64 in 16 lower-case
// hexadecimal digits, an offset and a length 8 of them, the decisions in list order, each id
// hashed as it decodes, and the selection as UserData::decode reads it (left out when it reads
// as absent). Fixed-width records in one string, so the extension reads the whole index in one
// short step. The digest (XXH3-64 of the other four) vouches for the index itself: size and hash
// only say which bytes it was made for, and an index changed since it was written (by another
// writer, or a damaged disk) could otherwise send the extension to another decision.
struct SessionIndex {
    struct Decision {
        std::uint64_t idHash = 0;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;

        friend bool operator==(const Decision &, const Decision &) = default;
    };

    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    std::optional<std::string> selectedZerezozuID;
    std::vector<Decision> decisions;

    static std::uint64_t hashOf(std::string_view bytes);
    // Whether it was made for exactly these bytes.
    bool describes(std::string_view session) const;

    std::string encode() const;
    // None for text of any other form or with a digest that is not its own; nothing in it is
    // checked against a session.
    static std::optional<SessionIndex> decode(std::string_view text);

    friend bool operator==(const SessionIndex &, const SessionIndex &) = default;
};

// Makes the index of each session the app mirrors. It remembers which decisions' texts it has
// seen decode, so a session that differs from the last one in a few decisions costs the
// decoding of those only. Safe to use from any thread.
class SessionIndexer {
public:
    // None when the bytes do not read as a JSON object (as every read of the session reads
    // them), the list is not an array of objects, the bytes pass 4 GiB, or any decision does
    // not decode: the extension then decodes the session in full, as without an index.
    std::optional<SessionIndex> index(std::string_view session);

    // Writes the index of `session`, the bytes the group now holds under Key::userData; when
    // they get none, removes any older index. False when the suite was not written.
    bool writeIndex(Platform::UserDefaults &group, std::string_view session);

    // Whether the group holds an index that describes `session`.
    static bool hasIndexOf(const Platform::UserDefaults &group, std::string_view session);

private:
    std::mutex m_mutex;
    // The hash of a decision's text that decoded, to the hash of the id it decoded with.
    std::unordered_map<std::uint64_t, std::uint64_t> m_decoded;
};

// Exactly UserData::decodeDecision(session, id), from the one decision's text alone when
// `index` is the text of a SessionIndex that describes `session`. Any other index (none, of
// other bytes, of another form, with a range outside the session or one that does not decode
// to the decision it names) leaves the answer to the full decode.
std::optional<Zerezozu> decodeDecisionWithIndex(std::string_view session, std::string_view index,
                                                const std::optional<std::string> &id,
                                                const JsonDecoder &decoder = JsonDecoder());

// The same answer over the app group's session and the index beside it: the session is read
// once, in pieces (hashed as they come, only the one decision's text kept), rather than whole.
std::optional<Zerezozu> readDecision(const Platform::UserDefaults &group,
                                     const std::optional<std::string> &id);

} // namespace ZerezozuCore
