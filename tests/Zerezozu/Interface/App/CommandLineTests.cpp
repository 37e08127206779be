/*
 * Checks how command-line arguments become a CommandLine: the pretended system version and idiom,
 * the window size, and the links, files, activity and quick action to open at start. Most tests go
 * through parse(), which returns the success flag, the filled object and the error text together.
 * The window-fitting test sets the tablet flag directly instead. One test applies the result to
 * the process-wide PlatformInfo and another changes the working directory, so both put that shared
 * state back.
 */
#include "Zerezozu/Interface/App/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using Platform::DeviceIdiom;
using Platform::SystemVersion;

namespace {

struct Parsed {
    bool ok;
    CommandLine commandLine;
    QString errorText;
};

// Takes the list by value, so putting the program name in front, where CommandLine::parse expects
// it, leaves the caller's list as it was for the trace messages.
Parsed parse(QStringList arguments) {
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
    // Missing version parts count as zero, so "16" gives 16.0.0. The tablet flag implies the pad
    // idiom, but an explicit idiom wins: with both flags the idiom is phone while tablet stays
    // true.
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

// On a real screen smaller than the device the window fits the screen's free area, scaled with
// the device's aspect; a larger screen, no screen (offscreen) and screenshots keep the device.
TEST(CommandLineTest, TheWindowFitsAScreenSmallerThanTheDevice) {
    struct Case {
        bool tablet;
        std::optional<QSize> available;
        QSize window;
    };
    // The smaller of the two ratios sets the scale and fractions are dropped. For 1000x1000 the
    // height ratio 1000/1366 is the smaller, and 1024 * 1000 / 1366 = 749.6 gives a width of 749.
    // A default QSize is invalid (-1 by -1) and counts as no screen.
    const Case cases[] = {
        {true, std::nullopt, {1024, 1366}},
        {false, std::nullopt, {390, 844}},
        {true, QSize(2560, 1400), {1024, 1366}},
        {true, QSize(1000, 1000), {749, 1000}}, // height-bound
        {true, QSize(700, 1400), {700, 933}},   // width-bound
        {false, QSize(1280, 738), {341, 738}},  // a laptop's screen under its panel
        {false, QSize(390, 844), {390, 844}},
        {false, QSize(), {390, 844}},
    };
    for (const Case &c : cases) {
        CommandLine line;
        // The size follows this flag alone; no idiom is set here.
        line.tablet = c.tablet;
        const QSize window = line.windowSize(c.available);
        SCOPED_TRACE(testing::Message()
                     << c.tablet << " in " << (c.available ? c.available->width() : -1) << "x"
                     << (c.available ? c.available->height() : -1));
        EXPECT_EQ(window, c.window);
    }
}

TEST(CommandLineTest, RejectsValuesThatAreNotAVersionOrAnIdiom) {
    // A version with one bad part is refused whole, "tablet" is a flag but no idiom name, and the
    // last case lacks its value.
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
    // Parsing fills the object; this call makes the values visible through PlatformInfo's static
    // functions.
    parsed.commandLine.applyToPlatformInfo();
    EXPECT_EQ(Platform::PlatformInfo::systemVersionText(), "16.1");
    EXPECT_EQ(Platform::PlatformInfo::deviceIdiom(), DeviceIdiom::pad);
    EXPECT_FALSE(Platform::PlatformInfo::isAtLeast(26));

    // The overrides outlive the test, so clear them or later tests in the same process would still
    // see 16.1 and a pad.
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
    Platform::PlatformInfo::setDeviceIdiom(std::nullopt);
}

TEST(CommandLineTest, TakesLinksFilesActivitiesAndQuickActions) {
    QTemporaryDir folder;
    const QString file = folder.filePath("shared.wwcs");
    {
        // The file has to exist, even if empty, because a path to nothing is refused. The inner
        // scope closes it before parsing.
        QFile created(file);
        ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    }
    const QString previousFolder = QDir::currentPath();
    // Declared after the temporary folder, so it runs first: the process leaves the folder before
    // that is deleted, also when an assertion returns early.
    const auto restoreFolder = qScopeGuard([&] { QDir::setCurrent(previousFolder); });
    QDir::setCurrent(folder.path());

    const Parsed links = parse({"wheelwise://share/decisions/A", "shared.wwcs",
                                "https://wheelwise.larkfen.com/decisions/B"});
    ASSERT_TRUE(links.ok) << links.errorText.toStdString();
    EXPECT_EQ(links.commandLine.request.urls,
              (QList<QUrl>{QUrl("wheelwise://share/decisions/A"), QUrl::fromLocalFile(file),
                           QUrl("https://wheelwise.larkfen.com/decisions/B")}))
        << "a relative path becomes an absolute file URL";
    EXPECT_FALSE(links.commandLine.request.userActivity);

    // Both activity options fill one activity, the address as its web page and the id in its user
    // info.
    const Parsed activity =
        parse({"--activity-url", "https://wheelwise.larkfen.com/decisions/A", "--activity-id", "B",
               "--shortcut", "com.larkfen.shortcut.flipcoin"});
    ASSERT_TRUE(activity.ok) << activity.errorText.toStdString();
    ASSERT_TRUE(activity.commandLine.request.userActivity);
    EXPECT_EQ(activity.commandLine.request.userActivity->activityType,
              UserActivity::browsingWebType);
    EXPECT_EQ(activity.commandLine.request.userActivity->webpageURL,
              QUrl("https://wheelwise.larkfen.com/decisions/A"));
    EXPECT_EQ(activity.commandLine.request.userActivity->userInfo.value("zerezozuID").toString(),
              "B");
    EXPECT_EQ(activity.commandLine.request.shortcut, "com.larkfen.shortcut.flipcoin");

    // An id alone is enough to make an activity, which then has no web page.
    const Parsed idOnly = parse({"--activity-id", "C"});
    ASSERT_TRUE(idOnly.ok);
    EXPECT_FALSE(idOnly.commandLine.request.userActivity->webpageURL);

    for (const QStringList &arguments :
         {QStringList{"missing.wwcs"}, QStringList{"--activity-url", "relative"},
          QStringList{"--shortcut"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Parsed parsed = parse(arguments);
        EXPECT_FALSE(parsed.ok);
        EXPECT_FALSE(parsed.errorText.isEmpty());
    }
}

// A path that is there but is no file to open says so, rather than that nothing is there.
TEST(CommandLineTest, APathThatIsNoRegularFileIsNamedAsSuch) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath("Pipe.wwcs");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so
    // the path must be refused by its type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = folder.filePath("Device.wwcs");
    // A link to an endless character device: the type that counts is the target's, while the
    // message names the link's own path.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    const QString missing = folder.filePath("Missing.wwcs");

    for (const QString &path : {pipe, device, folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        const Parsed parsed = parse({path});
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.errorText, QStringLiteral("Not a regular file: %1").arg(path));
    }
    const Parsed parsed = parse({missing});
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.errorText, QStringLiteral("No such file: %1").arg(missing));
}
