#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/Tag.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// One change of the user's decisions and tags, as the store's dispatch takes it. Made with the
// factories (ZerezozuStoreAction::saveZerezozu(decision)); the reducer visits value().
class ZerezozuStoreAction {
public:
    struct SaveZerezozu {
        ZerezozuCore::Zerezozu zerezozu;
    };
    struct RemoveZerezozu {
        std::string id;
    };
    struct ReorderZerezozu {
        std::string id;
        std::optional<std::string> before;
    };
    struct MakeKeyZerezozu {
        std::string id;
    };
    struct MarkZerezozuUsed {
        std::string id;
        ZerezozuCore::Date at;
    };
    struct SaveTag {
        ZerezozuCore::Tag tag;
    };
    struct RemoveTag {
        std::string id;
    };
    struct ReorderTag {
        std::string id;
        std::optional<std::string> before;
    };
    struct MakeKeyTag {
        std::optional<std::string> id;
    };
    struct ReplaceUserData {
        // Taken by the store as it is: installing it copies nothing, however large it is.
        SharedUserData userData;
        ZerezozuStoreRecordIDs savedRecordIDs;
    };
    struct InitializeRanksIfNeeded {};
    struct ClearAllRecordData {};
    struct ClearUserData {};
    // What one report of the cloud changed, as one change however many records it holds: each
    // saved decision or tag, in order, replaces the first one with its id or is added (as
    // saveZerezozu and saveTag would, so a later one sees the earlier ones); then each removed
    // id removes the decisions and the tag with that id (as removeZerezozu and removeTag would).
    struct ApplySyncChanges {
        std::vector<ZerezozuCore::Zerezozu> savedZerezozus;
        std::vector<ZerezozuCore::Tag> savedTags;
        std::vector<std::string> removedIDs;
    };

    using Value =
        std::variant<SaveZerezozu, RemoveZerezozu, ReorderZerezozu, MakeKeyZerezozu,
                     MarkZerezozuUsed, SaveTag, RemoveTag, ReorderTag, MakeKeyTag, ReplaceUserData,
                     InitializeRanksIfNeeded, ClearAllRecordData, ClearUserData, ApplySyncChanges>;

    static ZerezozuStoreAction saveZerezozu(ZerezozuCore::Zerezozu zerezozu);
    static ZerezozuStoreAction removeZerezozu(std::string id);
    static ZerezozuStoreAction reorderZerezozu(std::string id, std::optional<std::string> before);
    static ZerezozuStoreAction makeKeyZerezozu(std::string id);
    static ZerezozuStoreAction markZerezozuUsed(std::string id, ZerezozuCore::Date at);
    static ZerezozuStoreAction saveTag(ZerezozuCore::Tag tag);
    static ZerezozuStoreAction removeTag(std::string id);
    static ZerezozuStoreAction reorderTag(std::string id, std::optional<std::string> before);
    static ZerezozuStoreAction makeKeyTag(std::optional<std::string> id);
    static ZerezozuStoreAction replaceUserData(ZerezozuCore::UserData userData,
                                               ZerezozuStoreRecordIDs savedRecordIDs);
    static ZerezozuStoreAction initializeRanksIfNeeded();
    static ZerezozuStoreAction clearAllRecordData();
    static ZerezozuStoreAction clearUserData();
    static ZerezozuStoreAction applySyncChanges(std::vector<ZerezozuCore::Zerezozu> savedZerezozus,
                                                std::vector<ZerezozuCore::Tag> savedTags,
                                                std::vector<std::string> removedIDs);

    // From one of the cases, or a variant holding one.
    template<class Case>
    requires std::is_constructible_v<Value, Case &&> ZerezozuStoreAction(Case &&value)
        : m_value(std::forward<Case>(value)) {}

    const Value &value() const { return m_value; }

    // The case name ("saveZerezozu"), for log lines and test output.
    std::string_view caseName() const;

private:
    Value m_value;
};
