#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreActionSource.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreReducerOutput.h"
#include "ZerezozuCore/Date.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

// Applies one action to the user data. Pure: it reads nothing but its arguments and its clock,
// and never changes the state it is given. The source decides three things: `sync` changes are
// not stamped and queue no sync effects, and only `user` selects a decision it adds.
//
// Only rank computations fail: saving a new unranked decision or tag, reordering, and ranking
// from scratch throw the rank key's LexoRankError (a stored rank text that does not parse,
// say), and then nothing changes. An id that matches nothing is no failure; such an action
// just has no effect.
class ZerezozuStoreReducer {
public:
    using Clock = std::function<ZerezozuCore::Date()>;

    // The app's clock is Date::now.
    explicit ZerezozuStoreReducer(Clock now = &ZerezozuCore::Date::now);

    // Where each decision and tag of the state being reduced stands in its list, by id (the
    // first one with the id; none when no item has it). A batch of the cloud's changes finds its
    // items through them instead of indexing a large list anew for every batch.
    struct Positions {
        std::function<std::optional<std::size_t>(std::string_view id)> decision;
        std::function<std::optional<std::size_t>(std::string_view id)> tag;
    };

    ZerezozuStoreReducerOutput reduce(const SharedUserData &userData,
                                      const ZerezozuStoreAction &action,
                                      ZerezozuStoreActionSource source,
                                      const Positions &positions = {}) const;

    // The cloud record of a decision or tag: named by the item's id, in the current user's
    // "Zerezozu" zone, which decisions and tags share.
    static Platform::Cloud::RecordID recordID(std::string_view itemID);
    static constexpr std::string_view zoneName = "Zerezozu";

private:
    Clock m_now;
};
