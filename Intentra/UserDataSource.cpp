#include "Intentra/UserDataSource.h"

#include "ZerezozuCore/SharedAppGroup.h"

#include <string_view>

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
    const std::optional<ZerezozuCore::Bytes> data =
        defaults->data(ZerezozuCore::SharedAppGroup::Key::userData);
    if (!data) {
        return std::nullopt;
    }
    return ZerezozuCore::UserData::decodeDecision(
        std::string_view(reinterpret_cast<const char *>(data->data()), data->size()), id);
}

DecisionSource decisionsOf(UserDataSource source) {
    return [source = std::move(source)](const std::optional<std::string> &id) {
        const std::optional<ZerezozuCore::UserData> data = source();
        return data ? data->getZerezozu(id) : std::nullopt;
    };
}

} // namespace Intentra
