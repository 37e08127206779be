/*
 * Builds the effects and turns them into text. Each factory moves its argument into a case struct,
 * which the converting constructor wraps in the variant; description() visits that variant and
 * leaves id lists to describeRecordIDs().
 */
#include "Zerezozu/Domain/Store/ZerezozuStoreEffect.h"

#include <utility>

ZerezozuStoreEffect ZerezozuStoreEffect::syncSavedRecordIDs(ZerezozuStoreRecordIDs recordIDs) {
    return SyncSavedRecordIDs{std::move(recordIDs)};
}

ZerezozuStoreEffect ZerezozuStoreEffect::syncDeletedRecordIDs(ZerezozuStoreRecordIDs recordIDs) {
    return SyncDeletedRecordIDs{std::move(recordIDs)};
}

ZerezozuStoreEffect ZerezozuStoreEffect::deleteUserActivity(std::string zerezozuID) {
    return DeleteUserActivity{std::move(zerezozuID)};
}

ZerezozuStoreEffect ZerezozuStoreEffect::userDataChanged() {
    return UserDataChanged{};
}

std::string ZerezozuStoreEffect::description() const {
    // One overload for each case of the variant: std::visit does not compile while a case lacks
    // one, so a new effect cannot go without a text.
    struct Describe {
        std::string operator()(const SyncSavedRecordIDs &effect) const {
            return "syncSavedRecordIDs " + describeRecordIDs(effect.recordIDs);
        }
        std::string operator()(const SyncDeletedRecordIDs &effect) const {
            return "syncDeletedRecordIDs " + describeRecordIDs(effect.recordIDs);
        }
        std::string operator()(const DeleteUserActivity &effect) const {
            return "deleteUserActivity " + effect.zerezozuID;
        }
        std::string operator()(const UserDataChanged &) const { return "userDataChanged"; }
    };
    return std::visit(Describe{}, m_value);
}

std::string describeRecordIDs(const ZerezozuStoreRecordIDs &recordIDs) {
    std::string text = "[";
    // The separator goes before each name but the first, so an empty list gives "[]" and a single
    // name "[A]".
    for (std::size_t i = 0; i < recordIDs.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += recordIDs[i].recordName;
    }
    return text + "]";
}
