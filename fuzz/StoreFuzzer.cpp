// The store file as the app reads it at start: field by field, with what does not read
// reported. Any input must end in user data or a DecodingError, nothing else. The same text as
// the session the app mirrors, and as the index beside it: an index is read or refused without
// throwing, and the index made of the text answers as the full decode of it does.

#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SessionIndex.h"
#include "ZerezozuCore/UserData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void checkIndex(std::string_view text) {
    using ZerezozuCore::SessionIndex;
    using ZerezozuCore::UserData;
    if (const std::optional<SessionIndex> read = SessionIndex::decode(text)) {
        if (SessionIndex::decode(read->encode()) != read) {
            std::abort();
        }
    }
    const std::optional<SessionIndex> made = ZerezozuCore::SessionIndexer().index(text);
    if (!made) {
        return;
    }
    const std::string index = made->encode();
    // Every decision decoded when the index was made, so the full decode has them all.
    std::vector<std::optional<std::string>> ids = {std::nullopt, std::string()};
    const UserData decoded = ZerezozuCore::JsonDecoder().decode<UserData>(text);
    for (const ZerezozuCore::Zerezozu &decision : decoded.zerezozuList()) {
        ids.push_back(decision.id());
    }
    for (const std::optional<std::string> &id : ids) {
        // Options without an id get a new one at each decode, so only the decision's own id
        // and name are compared.
        const auto fast = ZerezozuCore::decodeDecisionWithIndex(text, index, id);
        const auto full = UserData::decodeDecision(text, id);
        if (fast.has_value() != full.has_value() ||
            (fast && (fast->id() != full->id() || fast->name() != full->name()))) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const auto decoded = ZerezozuCore::UserData::decodeReporting(text);
        // What was read is written back at once.
        (void)ZerezozuCore::JsonEncoder().encode(decoded.first);
    } catch (const ZerezozuCore::DecodingError &) {
    } catch (const ZerezozuCore::EncodingError &) {
    }
    checkIndex(text);
    return 0;
}
