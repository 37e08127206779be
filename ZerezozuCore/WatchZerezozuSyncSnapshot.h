#pragma once

#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SortType.h"
#include "ZerezozuCore/UserData.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class UserDefaults;
}

namespace ZerezozuCore {

// What the app pushes to the companion watch app: the whole user data and the list's sort
// type, so the watch shows the same decisions in the same order. The reading side (payload and
// defaults) is here for a receiver; the app itself only builds and sends.
class WatchZerezozuSyncSnapshot {
public:
    static constexpr std::string_view typeName = "WatchZerezozuSyncSnapshot";
    // Its encode() is one JsonObjectWriter chain, so its text is written without a tree.
    static constexpr bool encodesAsOneObject = true;
    // The message key under which the snapshot's JSON bytes travel.
    static constexpr std::string_view payloadKey = "watchZerezozuSyncSnapshot";

    // A watch message: text keys, values of any type. The snapshot travels as Bytes.
    using Payload = std::map<std::string, std::any>;

    WatchZerezozuSyncSnapshot(UserData userData, SortType wheelSortBy);
    // Shares the user data instead of copying it: a snapshot of a large store is kept, handed
    // to the debounced send and to the encoder, and none of them copies its decisions.
    WatchZerezozuSyncSnapshot(std::shared_ptr<const UserData> userData, SortType wheelSortBy);

    const UserData &userData() const { return *m_userData; }
    const std::shared_ptr<const UserData> &sharedUserData() const { return m_userData; }
    const SortType &wheelSortBy() const { return m_wheelSortBy; }

    // The snapshot in a message; none when the entry is missing, is not bytes, or does not
    // decode.
    static std::optional<WatchZerezozuSyncSnapshot>
    fromPayload(const Payload &payload, const JsonDecoder &decoder = JsonDecoder());
    // The snapshot kept by persist(); none unless both entries are there and decode.
    static std::optional<WatchZerezozuSyncSnapshot>
    fromUserDefaults(const Platform::UserDefaults &defaults,
                     const JsonDecoder &decoder = JsonDecoder());
    // Writes the user data under "session" and the sort type under "wheelSortBy", each as the
    // bytes of its JSON alone. Both are encoded first, so a failure writes nothing; the two
    // writes themselves are not one atomic step. Never fails to the caller.
    void persist(Platform::UserDefaults &defaults,
                 const JsonEncoder &encoder = JsonEncoder()) const;

    // {"userData": ..., "wheelSortBy": ...}; both keys are required when reading.
    Json encode(const JsonEncoder &encoder) const;
    static WatchZerezozuSyncSnapshot decode(const JsonValue &value);

private:
    // Never null.
    std::shared_ptr<const UserData> m_userData;
    SortType m_wheelSortBy;
};

} // namespace ZerezozuCore
