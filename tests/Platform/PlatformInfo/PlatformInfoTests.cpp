#include "Platform/PlatformInfo/PlatformInfo.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/utsname.h>

using Platform::DeviceIdiom;
using Platform::SystemVersion;
namespace PlatformInfo = Platform::PlatformInfo;

namespace {

// Each test starts and ends without overrides and without the two variables.
class PlatformInfoTest : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override {
        ::unsetenv("WHEELWISE_SYSTEM_VERSION");
        ::unsetenv("WHEELWISE_DEVICE_IDIOM");
        PlatformInfo::setSystemVersion(std::nullopt);
        PlatformInfo::setDeviceIdiom(std::nullopt);
    }
    static void setEnvironment(const char *name, const char *value) { ::setenv(name, value, 1); }
};

} // namespace

TEST(SystemVersionTest, ParsesOneToThreeNumericParts) {
    struct Case {
        const char *text;
        std::optional<SystemVersion> expected;
    };
    const Case cases[] = {
        {"26", SystemVersion{26, 0, 0}},
        {"17.4", SystemVersion{17, 4, 0}},
        {"16.1.2", SystemVersion{16, 1, 2}},
        {"", std::nullopt},
        {"17.", std::nullopt},
        {".4", std::nullopt},
        {"17.4.1.0", std::nullopt},
        {"+17", std::nullopt},
        {"17.-4", std::nullopt},
        {"17a", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SystemVersion::parse(c.text), c.expected) << c.text;
    }
    EXPECT_EQ((SystemVersion{26, 0, 0}).text(), "26.0");
    EXPECT_EQ((SystemVersion{17, 4, 1}).text(), "17.4.1");
}

TEST_F(PlatformInfoTest, BuildValuesComeFromTheBuild) {
    EXPECT_FALSE(PlatformInfo::appVersion().empty());
    const std::string build = PlatformInfo::buildNumber();
    ASSERT_FALSE(build.empty());
    EXPECT_EQ(build.find_first_not_of("0123456789"), std::string::npos) << build;
}

TEST_F(PlatformInfoTest, SystemVersionDefaultsToTheNewestAndIsOverriddenByEnvironmentThenSetter) {
    EXPECT_EQ(PlatformInfo::systemVersionText(), "26.0");
    EXPECT_TRUE(PlatformInfo::isAtLeast(26));

    setEnvironment("WHEELWISE_SYSTEM_VERSION", "17.4");
    EXPECT_EQ(PlatformInfo::systemVersionText(), "17.4");

    setEnvironment("WHEELWISE_SYSTEM_VERSION", "seventeen");
    EXPECT_EQ(PlatformInfo::systemVersion(), PlatformInfo::newestSystemVersion)
        << "an unreadable value is ignored";

    setEnvironment("WHEELWISE_SYSTEM_VERSION", "17.4");
    PlatformInfo::setSystemVersion(SystemVersion{16, 1, 0});
    EXPECT_EQ(PlatformInfo::systemVersionText(), "16.1");
    PlatformInfo::setSystemVersion(std::nullopt);
    EXPECT_EQ(PlatformInfo::systemVersionText(), "17.4");
}

TEST_F(PlatformInfoTest, IsAtLeastComparesMajorThenMinor) {
    PlatformInfo::setSystemVersion(SystemVersion{16, 1, 2});
    EXPECT_TRUE(PlatformInfo::isAtLeast(16, 1));
    EXPECT_TRUE(PlatformInfo::isAtLeast(16));
    EXPECT_TRUE(PlatformInfo::isAtLeast(15, 9));
    EXPECT_FALSE(PlatformInfo::isAtLeast(16, 2));
    EXPECT_FALSE(PlatformInfo::isAtLeast(26));
}

TEST_F(PlatformInfoTest, IdiomDefaultsToPhoneAndIsOverriddenByEnvironmentThenSetter) {
    EXPECT_EQ(PlatformInfo::deviceIdiom(), DeviceIdiom::phone);
    setEnvironment("WHEELWISE_DEVICE_IDIOM", "pad");
    EXPECT_EQ(PlatformInfo::deviceIdiom(), DeviceIdiom::pad);
    setEnvironment("WHEELWISE_DEVICE_IDIOM", "tablet");
    EXPECT_EQ(PlatformInfo::deviceIdiom(), DeviceIdiom::phone);
    PlatformInfo::setDeviceIdiom(DeviceIdiom::pad);
    EXPECT_EQ(PlatformInfo::deviceIdiom(), DeviceIdiom::pad);

    EXPECT_EQ(Platform::idiomFromName("phone"), DeviceIdiom::phone);
    EXPECT_EQ(Platform::idiomFromName("Pad"), std::nullopt);
    EXPECT_EQ(Platform::idiomName(DeviceIdiom::pad), "pad");
}

TEST_F(PlatformInfoTest, TheModelIdentifierIsTheMachineFieldOfUname) {
    struct utsname system {};
    ASSERT_EQ(::uname(&system), 0);
    EXPECT_EQ(PlatformInfo::deviceModelIdentifier(), std::string(system.machine));
}
