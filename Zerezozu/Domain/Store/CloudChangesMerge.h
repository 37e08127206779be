#pragma once

#include "Platform/Cloud/RecordID.h"
#include "Zerezozu/Domain/Store/LocalStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a batch of cloud changes does to the user's data, worked out from the data and the
// changes alone, beside the reducer that carries it out:
// - each record is applied to the model it names by the server-record rule (a later record of
//   the same id sees the earlier ones); a fetched record without a model makes one, a sent one
//   updates only a model still here;
// - the cleared records' models forget their system fields;
// - then the deleted ids' decisions and tags are removed;
// - the tag rule: a decision applied from the cloud drops the ids of tags deleted here or heard
//   deleted that the store does not hold (a tag that came back keeps its decisions), and a tag
//   this batch deletes is dropped from every decision naming it; each decision that loses a tag
//   this way is to be sent again, so the account drops it too.
struct CloudChangesMerge {
    // Where the models of the data being merged into are, by id.
    struct Lookup {
        std::function<const ZerezozuCore::Zerezozu *(std::string_view id)> decision;
        std::function<const ZerezozuCore::Tag *(std::string_view id)> tag;
    };

    // The store action that carries the merge out; none when nothing changes.
    std::optional<ZerezozuStoreAction> action;
    // The tags the action saves, in order (for the log).
    std::vector<std::string> savedTagIDs;
    // The tags the action removes.
    std::vector<std::string> removedTagIDs;
    // The decisions to send again, each once, none of them removed.
    std::vector<Platform::Cloud::RecordID> resend;

    static CloudChangesMerge make(const ZerezozuCore::UserData &data, const Lookup &lookup,
                                  const LocalStore::CloudChanges &changes);
};
