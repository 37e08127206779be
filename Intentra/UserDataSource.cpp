/*
 * Two ways to read the app group's copy, whole or one decision only, and an adapter that lets a
 * source of whole user data serve where a single decision is asked for.
 */
#include "Intentra/UserDataSource.h"

#include "ZerezozuCore/SessionIndex.h"
#include "ZerezozuCore/SharedAppGroup.h"

namespace Intentra {

std::optional<ZerezozuCore::UserData> readAppGroupUserData() {
    // Opening the app-group suite creates nothing, so a mistyped group folder stays untouched.
    return ZerezozuCore::UserData::sharedInGroup();
}

std::optional<ZerezozuCore::Zerezozu> readAppGroupDecision(const std::optional<std::string> &id) {
    const std::optional<Platform::UserDefaults> defaults =
        ZerezozuCore::SharedAppGroup::userDefaults();
    if (!defaults) {
        return std::nullopt;
    }
    return ZerezozuCore::readDecision(*defaults, id);
}

DecisionSource decisionsOf(UserDataSource source) {
    // The source is asked at each call, not when the adapter is made, so one kept closure still
    // sees later data.
    return [source = std::move(source)](const std::optional<std::string> &id) {
        const std::optional<ZerezozuCore::UserData> data = source();
        return data ? data->getZerezozu(id) : std::nullopt;
    };
}

} // namespace Intentra
