#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

// Something a change of the user data must cause outside the store: the reducer lists them,
// the executor carries them out in list order. `userDataChanged` leads every non-empty list.
class ZerezozuStoreEffect {
public:
    // These records were created or changed here and must be sent.
    struct SyncSavedRecordIDs {
        ZerezozuStoreRecordIDs recordIDs;
        friend bool operator==(const SyncSavedRecordIDs &, const SyncSavedRecordIDs &) = default;
    };
    // These records were deleted here and must be deleted in the cloud.
    struct SyncDeletedRecordIDs {
        ZerezozuStoreRecordIDs recordIDs;
        friend bool operator==(const SyncDeletedRecordIDs &,
                               const SyncDeletedRecordIDs &) = default;
    };
    // The decision is gone; its saved user activities go too.
    struct DeleteUserActivity {
        std::string zerezozuID;
        friend bool operator==(const DeleteUserActivity &, const DeleteUserActivity &) = default;
    };
    // Publish, push to the watch, persist.
    struct UserDataChanged {
        friend bool operator==(const UserDataChanged &, const UserDataChanged &) = default;
    };

    using Value =
        std::variant<SyncSavedRecordIDs, SyncDeletedRecordIDs, DeleteUserActivity, UserDataChanged>;

    static ZerezozuStoreEffect syncSavedRecordIDs(ZerezozuStoreRecordIDs recordIDs);
    static ZerezozuStoreEffect syncDeletedRecordIDs(ZerezozuStoreRecordIDs recordIDs);
    static ZerezozuStoreEffect deleteUserActivity(std::string zerezozuID);
    static ZerezozuStoreEffect userDataChanged();

    // From one of the cases, or a variant holding one.
    template<class Case>
    requires std::is_constructible_v<Value, Case &&> ZerezozuStoreEffect(Case &&value)
        : m_value(std::forward<Case>(value)) {}

    const Value &value() const { return m_value; }

    // "userDataChanged", "syncSavedRecordIDs [A, B]", "deleteUserActivity A": for test output.
    std::string description() const;

    // The same case with equal payloads.
    friend bool operator==(const ZerezozuStoreEffect &, const ZerezozuStoreEffect &) = default;

private:
    Value m_value;
};

// The record names, "[A, B]".
std::string describeRecordIDs(const ZerezozuStoreRecordIDs &recordIDs);
