/*
 * Carries user data and a sort type together, either as one JSON object inside a message or as two
 * separate entries in user defaults. encode() and decode() handle the single object, which
 * fromPayload() reads from the message's bytes. persist() and fromUserDefaults() are the other
 * pair and must agree on the two defaults keys. Both readers turn a decoding error into an empty
 * result, so a caller gets a complete snapshot or none.
 */
#include "ZerezozuCore/WatchZerezozuSyncSnapshot.h"

#include "Platform/Defaults/UserDefaults.h"
#include "ZerezozuCore/SharedAppGroup.h"

namespace ZerezozuCore {
namespace {

// The same names as the app group's keys, so a receiver's suite reads like the app group.
constexpr std::string_view userDataDefaultsKey = SharedAppGroup::Key::userData;
constexpr std::string_view wheelSortByDefaultsKey = SharedAppGroup::Key::wheelSortBy;

} // namespace

WatchZerezozuSyncSnapshot::WatchZerezozuSyncSnapshot(UserData userData, SortType wheelSortBy)
    : m_userData(std::make_shared<const UserData>(std::move(userData)))
    , m_wheelSortBy(std::move(wheelSortBy)) {}

// A null pointer is replaced by default user data, which lets userData() and the encoders
// dereference the field without a check.
WatchZerezozuSyncSnapshot::WatchZerezozuSyncSnapshot(std::shared_ptr<const UserData> userData,
                                                     SortType wheelSortBy)
    : m_userData(userData ? std::move(userData) : std::make_shared<const UserData>())
    , m_wheelSortBy(std::move(wheelSortBy)) {}

std::optional<WatchZerezozuSyncSnapshot>
WatchZerezozuSyncSnapshot::fromPayload(const Payload &payload, const JsonDecoder &decoder) {
    const auto found = payload.find(std::string(payloadKey));
    if (found == payload.end()) {
        return std::nullopt;
    }
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: the same JSON held as a std::string is not found.
    const Bytes *bytes = std::any_cast<Bytes>(&found->second);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return decoder.decode<WatchZerezozuSyncSnapshot>(*bytes);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

std::optional<WatchZerezozuSyncSnapshot>
WatchZerezozuSyncSnapshot::fromUserDefaults(const Platform::UserDefaults &defaults,
                                            const JsonDecoder &decoder) {
    const std::optional<Bytes> userDataBytes = defaults.data(userDataDefaultsKey);
    if (!userDataBytes) {
        return std::nullopt;
    }
    const std::optional<Bytes> sortTypeBytes = defaults.data(wheelSortByDefaultsKey);
    if (!sortTypeBytes) {
        return std::nullopt;
    }
    // Both values are decoded before a snapshot is built, so good user data beside a broken sort
    // type still gives none.
    try {
        UserData userData = decoder.decode<UserData>(*userDataBytes);
        SortType sortType = decoder.decode<SortType>(*sortTypeBytes);
        return WatchZerezozuSyncSnapshot(std::move(userData), std::move(sortType));
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

void WatchZerezozuSyncSnapshot::persist(Platform::UserDefaults &defaults,
                                        const JsonEncoder &encoder) const {
    // Declared outside the try block so that the writes come after both encodings; when either
    // fails, the entries from an earlier persist() stay as they were.
    Bytes userDataBytes;
    Bytes sortTypeBytes;
    try {
        userDataBytes = encoder.encodeToBytes(*m_userData);
        sortTypeBytes = encoder.encodeToBytes(m_wheelSortBy);
    } catch (const EncodingError &) {
        return;
    }
    defaults.set(userDataDefaultsKey, std::move(userDataBytes));
    defaults.set(wheelSortByDefaultsKey, std::move(sortTypeBytes));
}

// These key names belong to the message form and are separate from the defaults keys; decode()
// must use the same ones.
Json WatchZerezozuSyncSnapshot::encode(const JsonEncoder &encoder) const {
    return JsonObjectWriter(encoder)
        .encode("userData", *m_userData)
        .encode("wheelSortBy", m_wheelSortBy)
        .take();
}

WatchZerezozuSyncSnapshot WatchZerezozuSyncSnapshot::decode(const JsonValue &value) {
    const JsonObject object = value.object();
    UserData userData = object.decode<UserData>("userData");
    SortType sortType = object.decode<SortType>("wheelSortBy");
    return WatchZerezozuSyncSnapshot(std::move(userData), std::move(sortType));
}

} // namespace ZerezozuCore
