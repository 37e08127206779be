/*
 * Writes and reads the state of one gallery tab as a JSON object; encode() and decode() must agree
 * on the four keys.
 */
#include "Zerezozu/Domain/Services/Gallery/TabState.h"

using namespace ZerezozuCore;

Json TabState::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("decisions", decisions)
        .encodeIfPresent("cursor", cursor)
        .encode("hasMore", hasMore)
        .encode("cachedAt", cachedAt)
        .take();
}

// Only "cursor" is read as optional. The default member values play no part here, since all four
// members are set from the object.
TabState TabState::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    return TabState{
        .decisions = object.decode<std::vector<ZerezozuListItem>>("decisions"),
        .cursor = object.decodeIfPresent<std::string>("cursor"),
        .hasMore = object.decode<bool>("hasMore"),
        .cachedAt = object.decode<Date>("cachedAt"),
    };
}
