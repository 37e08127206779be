#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreActionSource.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreReducerOutput.h"
#include "ZerezozuCore/Date.h"

#include <functional>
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

    ZerezozuStoreReducerOutput reduce(const SharedUserData &userData,
                                      const ZerezozuStoreAction &action,
                                      ZerezozuStoreActionSource source) const;

    // The cloud record of a decision or tag: named by the item's id, in the current user's
    // "Zerezozu" zone, which decisions and tags share.
    static Platform::Cloud::RecordID recordID(std::string_view itemID);
    static constexpr std::string_view zoneName = "Zerezozu";

private:
    Clock m_now;
};
