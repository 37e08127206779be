/*
 * Checks the per-user desktop entry that carries the chosen app icon, first as text and then on
 * disk. The text test calls the pure function desktopEntry, while the other two drive
 * setAlternateIconName and read back the file at desktopEntryPath. Each of those two works in its
 * own temporary folder, passed in as the data home, so the desktop of the user running the tests
 * is left alone. Because the setter returns a task, its files are read only after that task has
 * been awaited.
 */
#include "Zerezozu/Domain/Services/AlternateIconService.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/FileText.h"
#include "tests/Support/TemporaryFolder.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The override keeps the installed entry, actions included, and changes only the main group's
// icon; without an installed entry it is one of its own that starts this program.
TEST(AlternateIconService, TheDesktopEntryOverrideChangesOnlyTheMainIcon) {
    // Two groups each have an Icon line, so a replacement that ignored group headers would also
    // change "Icon=coin" and fail the comparison below.
    const std::string installed = "[Desktop Entry]\n"
                                  "Name=Wheelwise\n"
                                  "Icon=com.larkfen.wheelwise\n"
                                  "Exec=wheelwise %U\n"
                                  "\n"
                                  "[Desktop Action flipcoin]\n"
                                  "Name=Flip a Coin\n"
                                  "Icon=coin\n";
    EXPECT_EQ(AlternateIconService::desktopEntry(installed, "/icons/dark.png", "AppIcon-Dark",
                                                 "/usr/bin/wheelwise"),
              "[Desktop Entry]\n"
              "Name=Wheelwise\n"
              "Icon=/icons/dark.png\n"
              "X-Wheelwise-AppIcon=AppIcon-Dark\n"
              "Exec=wheelwise %U\n"
              "\n"
              "[Desktop Action flipcoin]\n"
              "Name=Flip a Coin\n"
              "Icon=coin\n");
    // Written again over its own output, the entry stays one entry.
    const std::string again = AlternateIconService::desktopEntry(
        AlternateIconService::desktopEntry(installed, "/a.png", "AppIcon-Neon", ""), "/b.png",
        std::nullopt, "");
    // The second pass has to replace both the Icon line and the marker line from the first. With
    // no icon name the marker stays but is empty, so AppIcon-Neon becomes "X-Wheelwise-AppIcon=".
    EXPECT_EQ(again.find("/a.png"), std::string::npos);
    EXPECT_NE(again.find("Icon=/b.png\nX-Wheelwise-AppIcon=\n"), std::string::npos);

    const std::string own = AlternateIconService::desktopEntry("", "/i.png", std::nullopt,
                                                               "/opt/my \"apps\"/wheel$wise");
    // The path is escaped twice: quoting puts one backslash before each quote and dollar sign,
    // then the entry's string rules double that backslash. So wheel$wise is written as
    // wheel\\$wise, with two backslashes in the file.
    EXPECT_NE(own.find("Exec=\"/opt/my \\\\\"apps\\\\\"/wheel\\\\$wise\" %U\n"), std::string::npos)
        << own;
    EXPECT_NE(own.find("Icon=/i.png\n"), std::string::npos);
}

TEST(AlternateIconService, SettingAnIconShowsItAndWritesTheOverride) {
    TemporaryFolder folder("alternate-icons");
    const fs::path installed = folder.path() / "system";
    fs::create_directories(installed / "applications");
    std::ofstream(installed / "applications" / "com.larkfen.wheelwise.desktop")
        << "[Desktop Entry]\nName=Wheelwise\nIcon=com.larkfen.wheelwise\n";
    AlternateIconService service(
        {.dataHome = folder.path() / "home", .dataDirs = std::vector<fs::path>{installed}});

    // The window icon belongs to the whole application, so it is cleared first; otherwise one set
    // earlier could satisfy the check that follows.
    QGuiApplication::setWindowIcon(QIcon());
    TaskAwait::await(service.setAlternateIconName("AppIcon-Lunar"));
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());

    const fs::path icon = service.iconPath("AppIcon-Lunar");
    // A missing or unreadable file would load as a null image of size 0 by 0, so the size check
    // also proves that the icon was written.
    const QImage image(QString::fromStdString(icon.string()));
    EXPECT_EQ(image.size(), QSize(256, 256));
    const std::string entry = readFile(service.desktopEntryPath());
    EXPECT_NE(entry.find("Icon=" + icon.string() + "\n"), std::string::npos) << entry;

    // A name the app does not declare changes nothing.
    EXPECT_THROW(TaskAwait::await(service.setAlternateIconName("AppIcon-Gold")),
                 AlternateIconService::Error);
    EXPECT_EQ(readFile(service.desktopEntryPath()), entry);
}

// Picks in quick succession write off the main thread in whatever order the pool runs them;
// the desktop keeps the last pick, each time.
TEST(AlternateIconService, TheLastOfQuickPicksIsTheOneKept) {
    TemporaryFolder folder("alternate-icons");
    AlternateIconService service(
        {.dataHome = folder.path() / "home", .dataDirs = std::vector<fs::path>{}});
    const std::optional<std::string> picks[] = {"AppIcon-Dark", "AppIcon-Neon", "AppIcon-Pride",
                                                "AppIcon-Spring", std::nullopt};
    // One round could pass by a lucky order of the pool, so the race is run ten times over the
    // same files.
    for (int round = 0; round < 10; ++round) {
        std::vector<QCoro::Task<void>> changes;
        for (const auto &pick : picks) {
            // All five changes are requested before the first is awaited, which lets their writes
            // overlap.
            changes.push_back(service.setAlternateIconName(pick));
        }
        for (auto &change : changes) {
            TaskAwait::await(std::move(change));
        }
        const std::string entry = readFile(service.desktopEntryPath());
        // The last pick is no name at all, so the default icon's path and an empty marker must
        // win.
        EXPECT_NE(entry.find("Icon=" + service.iconPath(std::nullopt).string() + "\n"),
                  std::string::npos)
            << entry;
        EXPECT_NE(entry.find("X-Wheelwise-AppIcon=\n"), std::string::npos) << entry;
    }
}
