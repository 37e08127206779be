#include "Zerezozu/Domain/Extensions/UIUserInterfaceStyle+Utils.h"

#include <gtest/gtest.h>

using Platform::Appearance::UserInterfaceStyle;

TEST(UIUserInterfaceStyleUtilsTests, DescriptionNamesTheStyle) {
    struct Case {
        UserInterfaceStyle style;
        const char *key;
    };
    const Case cases[] = {
        {UserInterfaceStyle::dark, "settings_appearance_dark_mode"},
        {UserInterfaceStyle::light, "settings_appearance_normal_mode"},
        {UserInterfaceStyle::unspecified, "settings_appearance_follow_system"},
        // A stored raw value of no known style.
        {static_cast<UserInterfaceStyle>(7), "settings_appearance_follow_system"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(UIUserInterfaceStyle::description(c.style), qtTrId(c.key));
    }
}
