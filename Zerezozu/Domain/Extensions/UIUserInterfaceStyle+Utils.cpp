/*
 * Maps an interface style to its translated name, with the system-following text as the answer for
 * whatever the switch does not return.
 */
#include "Zerezozu/Domain/Extensions/UIUserInterfaceStyle+Utils.h"

namespace UIUserInterfaceStyle {

QString description(Platform::Appearance::UserInterfaceStyle style) {
    using Platform::Appearance::UserInterfaceStyle;
    switch (style) {
    case UserInterfaceStyle::dark:
        //% "Dark"
        return qtTrId("settings_appearance_dark_mode");
    case UserInterfaceStyle::light:
        //% "Light"
        return qtTrId("settings_appearance_normal_mode");
    // Shares the return below with values outside the enumerators.
    case UserInterfaceStyle::unspecified:
        break;
    }
    //% "Follow System"
    return qtTrId("settings_appearance_follow_system");
}

} // namespace UIUserInterfaceStyle
