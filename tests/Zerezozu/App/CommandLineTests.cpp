/*
 * Checks how command-line flags become a CommandLine and how that reaches Platform::PlatformInfo.
 * Each test goes through parse(), which returns the outcome, the filled object and the error text
 * together. The first two tests cover accepted flags and refused values; the last applies a parsed
 * result to process-wide settings and has to clear them again.
 */
#include "Zerezozu/App/CommandLine.h"

#include <QStringList>
#include <gtest/gtest.h>

using Platform::DeviceIdiom;
using Platform::SystemVersion;

namespace {

struct Parsed {
    bool ok;
    CommandLine commandLine;
    QString errorText;
};

Parsed parse(QStringList arguments) {
    // A program name goes first, as in a real argument list, so the cases hold just the flags.
    arguments.prepend(QStringLiteral("wheelwise"));
    Parsed parsed{};
    parsed.ok = CommandLine::parse(arguments, parsed.commandLine, parsed.errorText);
    return parsed;
}

} // namespace

TEST(CommandLineTest, MapsTheSystemVersionAndIdiomFlags) {
    struct Case {
        QStringList arguments;
        std::optional<SystemVersion> systemVersion;
        std::optional<DeviceIdiom> idiom;
        bool tablet;
    };
    // Version parts left out count as zero: 16 is read as 16.0.0. The tablet flag alone gives the
    // pad idiom, but an explicit idiom wins over it while tablet stays true.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, false},
        {{"--system-version", "17.4"}, SystemVersion{17, 4, 0}, std::nullopt, false},
        {{"--idiom", "pad"}, std::nullopt, DeviceIdiom::pad, false},
        {{"--tablet"}, std::nullopt, DeviceIdiom::pad, true},
        {{"--tablet", "--idiom", "phone"}, std::nullopt, DeviceIdiom::phone, true},
        {{"--screenshot", "x.png", "--system-version=16"},
         SystemVersion{16, 0, 0},
         std::nullopt,
         false},
    };
    for (const Case &c : cases) {
        const Parsed parsed = parse(c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ASSERT_TRUE(parsed.ok) << parsed.errorText.toStdString();
        EXPECT_EQ(parsed.commandLine.systemVersion, c.systemVersion);
        EXPECT_EQ(parsed.commandLine.idiom, c.idiom);
        EXPECT_EQ(parsed.commandLine.tablet, c.tablet);
    }
    EXPECT_EQ(parse({"--screenshot", "x.png"}).commandLine.screenshotPath, "x.png");
    EXPECT_EQ(parse({"--tablet"}).commandLine.windowSize(), QSize(1024, 1366));
}

TEST(CommandLineTest, RejectsValuesThatAreNotAVersionOrAnIdiom) {
    for (const QStringList &arguments :
         {QStringList{"--system-version", "latest"}, QStringList{"--system-version", "17.x"},
          QStringList{"--idiom", "tablet"}, QStringList{"--idiom"}}) {
        const Parsed parsed = parse(arguments);
        EXPECT_FALSE(parsed.ok) << arguments.join(' ').toStdString();
        EXPECT_FALSE(parsed.errorText.isEmpty());
    }
}

TEST(CommandLineTest, AppliesWhatWasAskedForToPlatformInfo) {
    const Parsed parsed = parse({"--system-version", "16.1", "--tablet"});
    ASSERT_TRUE(parsed.ok);
    parsed.commandLine.applyToPlatformInfo();
    EXPECT_EQ(Platform::PlatformInfo::systemVersionText(), "16.1");
    EXPECT_EQ(Platform::PlatformInfo::deviceIdiom(), DeviceIdiom::pad);
    EXPECT_FALSE(Platform::PlatformInfo::isAtLeast(26));

    // These settings are static, so 16.1 and pad would carry over into later tests of the same
    // process if they were not cleared.
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
    Platform::PlatformInfo::setDeviceIdiom(std::nullopt);
}
