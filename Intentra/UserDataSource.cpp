#include "Intentra/UserDataSource.h"

namespace Intentra {

std::optional<ZerezozuCore::UserData> readAppGroupUserData() {
    // Opening the app-group suite creates nothing, so a mistyped group folder stays untouched.
    return ZerezozuCore::UserData::sharedInGroup();
}

} // namespace Intentra
