/*
 * Packs the arguments of each kind of store change into its own case struct and wraps that in an
 * action, without checking ids or touching the user data. A caller builds an action here and
 * passes it on; the reducer then reads the case back through value(), while caseName() turns the
 * same variant's index into text for logs.
 */
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"

#include <array>
#include <memory>
#include <utility>

using ZerezozuCore::Date;
using ZerezozuCore::Tag;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

ZerezozuStoreAction ZerezozuStoreAction::saveZerezozu(Zerezozu zerezozu) {
    // The braces build the case struct, and the implicit constructor template then moves it into
    // the variant. Naming the struct matters: RemoveZerezozu and RemoveTag both hold just an id,
    // so only the type tells them apart.
    return SaveZerezozu{std::move(zerezozu)};
}

ZerezozuStoreAction ZerezozuStoreAction::removeZerezozu(std::string id) {
    return RemoveZerezozu{std::move(id)};
}

ZerezozuStoreAction ZerezozuStoreAction::reorderZerezozu(std::string id,
                                                         std::optional<std::string> before) {
    return ReorderZerezozu{std::move(id), std::move(before)};
}

ZerezozuStoreAction ZerezozuStoreAction::makeKeyZerezozu(std::string id) {
    return MakeKeyZerezozu{std::move(id)};
}

ZerezozuStoreAction ZerezozuStoreAction::markZerezozuUsed(std::string id, Date at) {
    return MarkZerezozuUsed{std::move(id), at};
}

ZerezozuStoreAction ZerezozuStoreAction::saveTag(Tag tag) {
    return SaveTag{std::move(tag)};
}

ZerezozuStoreAction ZerezozuStoreAction::removeTag(std::string id) {
    return RemoveTag{std::move(id)};
}

ZerezozuStoreAction ZerezozuStoreAction::reorderTag(std::string id,
                                                    std::optional<std::string> before) {
    return ReorderTag{std::move(id), std::move(before)};
}

ZerezozuStoreAction ZerezozuStoreAction::makeKeyTag(std::optional<std::string> id) {
    return MakeKeyTag{std::move(id)};
}

ZerezozuStoreAction ZerezozuStoreAction::replaceUserData(UserData userData,
                                                         ZerezozuStoreRecordIDs savedRecordIDs) {
    // The user data is moved once into a shared, immutable object, so later copies of this action
    // share that object instead of duplicating its lists.
    return ReplaceUserData{std::make_shared<const UserData>(std::move(userData)),
                           std::move(savedRecordIDs)};
}

ZerezozuStoreAction ZerezozuStoreAction::initializeRanksIfNeeded() {
    return InitializeRanksIfNeeded{};
}

ZerezozuStoreAction ZerezozuStoreAction::clearAllRecordData() {
    return ClearAllRecordData{};
}

ZerezozuStoreAction ZerezozuStoreAction::clearUserData() {
    return ClearUserData{};
}

ZerezozuStoreAction ZerezozuStoreAction::applySyncChanges(std::vector<Zerezozu> savedZerezozus,
                                                          std::vector<Tag> savedTags,
                                                          std::vector<std::string> removedIDs) {
    // Order and duplicates in the lists are kept as given, since a later record may replace an
    // earlier one with the same id.
    return ApplySyncChanges{std::move(savedZerezozus), std::move(savedTags), std::move(removedIDs)};
}

std::string_view ZerezozuStoreAction::caseName() const {
    // In the order of the variant's alternatives.
    static constexpr std::array<std::string_view, std::variant_size_v<Value>> names{
        "saveZerezozu",
        "removeZerezozu",
        "reorderZerezozu",
        "makeKeyZerezozu",
        "markZerezozuUsed",
        "saveTag",
        "removeTag",
        "reorderTag",
        "makeKeyTag",
        "replaceUserData",
        "initializeRanksIfNeeded",
        "clearAllRecordData",
        "clearUserData",
        "applySyncChanges",
    };
    // A SaveTag action has index 5 and so gives "saveTag". A new alternative needs its name at the
    // same position: the array's size follows the variant, so a forgotten name compiles, shifts
    // those after it and leaves the last one empty. The view points at a literal and outlives the
    // action.
    return names[m_value.index()];
}
