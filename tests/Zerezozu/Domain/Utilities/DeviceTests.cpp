/*
 * Checks how a hardware identifier becomes a marketing name: exact matches, unknown identifiers
 * that pass through, and the shape of the table behind them.
 */
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Utilities/Device.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(DeviceTest, LooksUpMarketingNamesByExactIdentifier) {
    struct Case {
        const char *identifier;
        const char *name;
    };
    // Several identifiers may share one name, as iPad13,18 and iPad13,19 do. A difference in case
    // alone, as in iphone14,5, is enough to miss the table.
    const Case cases[] = {
        {"iPhone14,5", "iPhone 13"},
        {"iPhone14,2", "iPhone 13 Pro"},
        {"iPhone10,3", "iPhone X Global"},
        {"iPhone12,8", "iPhone SE (2nd Gen)"},
        {"iPhone17,5", "iPhone 16e"},
        {"iPhone18,4", "iPhone Air"},
        {"iPad13,18", "iPad 10th Gen"},
        {"iPad13,19", "iPad 10th Gen"},
        {"iPad13,4", "iPad Pro 11-inch 5th Gen"},
        {"iPad16,3", "iPad Pro 11-inch 5th Gen"},
        {"iPad6,4", "iPad Pro (9.7-inch, WiFi+LTE)"},
        {"iPad8,4", "iPad Pro 11-inch 3rd Gen (1TB, WiFi+Cellular)"},
        {"iPad14,9", "iPad Air 11 inch 6th Gen (WiFi+Cellular)"},
        {"iPad15,4", "iPad Air 11-inch 7th Gen (WiFi+Cellular)"},
        {"iPad16,6", "iPad Pro 12.9-inch 7th Gen"},
        {"arm64", "Simulator"},
        {"i386", "Simulator"},
        {"x86_64", "Simulator"},
        // Anything else comes back unchanged.
        {"iPhone99,9", "iPhone99,9"},
        {"iphone14,5", "iphone14,5"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Device::modelName(c.identifier), c.name) << c.identifier;
    }
}

TEST(DeviceTest, TheTableMaps110DistinctIdentifiersTo92Names) {
    std::set<std::string_view> identifiers;
    std::set<std::string_view> names;
    for (const Device::Entry &entry : Device::table()) {
        identifiers.insert(entry.identifier);
        names.insert(entry.name);
    }
    // As many distinct identifiers as rows means that no identifier is listed twice, so the order
    // of rows cannot change a result. The 92 names mean that 18 rows repeat a name. Adding a row
    // means updating these counts.
    EXPECT_EQ(Device::table().size(), 110U);
    EXPECT_EQ(identifiers.size(), 110U);
    EXPECT_EQ(names.size(), 92U);
}

TEST(DeviceTest, ThisDeviceIsNamedFromItsHardwareIdentifier) {
    // The expected name is looked up from the machine's own identifier, so the test holds on
    // whatever hardware runs it.
    EXPECT_EQ(Device::modelName(),
              Device::modelName(Platform::PlatformInfo::deviceModelIdentifier()));
}
