/*
 * Checks what a feedback mail is made from: the body text, the mailto link and the zipped logs.
 * The first two come from static functions and are compared as exact strings. For the archive, a
 * manager is given a callback that lists log files and a temporary folder; each case awaits the
 * task from makeLogArchive and reopens the zip from disk to see what went in.
 */
#include "Platform/Logging/LogFileManager.h"
#include "Zerezozu/Services/ContactManager.h"
#include "Zerezozu/Utilities/ZipArchive.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Zerezozu/UI/Common/LogCapture.h"

#include <QUrl>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// An absent entry reads as "(missing)", so a comparison fails with readable text instead of
// throwing on an empty optional.
std::string readArchived(const fs::path &archive, const std::string &name) {
    return ZipArchive::readFile(archive, name).value_or("(missing)");
}

} // namespace

TEST(ContactManager, TheMailBodyIsThreeEmptyLinesThenTheDeviceFacts) {
    EXPECT_EQ(ContactManager::mailBody({.appVersion = QStringLiteral("2.4.1 (187)"),
                                        .systemVersion = QStringLiteral("26.0"),
                                        .deviceModel = QStringLiteral("iPhone 13")}),
              QStringLiteral("\n\n\nApp Version: 2.4.1 (187)\nOS Version: 26.0\n"
                             "Device Model: iPhone 13"));
}

// An invalid address gives an empty URL, including one that carries its own query (?cc=...), which
// would add a recipient. In the first row newlines become %0A and spaces %20, while the colon and
// brackets stay as they are.
TEST(ContactManager, TheMailtoFallbackKeepsEveryFieldWhole) {
    struct Case {
        const char *address;
        const char *subject;
        const char *body;
        const char *url; // "" for none
    };
    const Case cases[] = {
        {"support@larkfen.com", "Wheelwise Feedback", "\n\n\nApp Version: 1.0 (1)",
         "mailto:support@larkfen.com?subject=Wheelwise%20Feedback"
         "&body=%0A%0A%0AApp%20Version:%201.0%20(1)"},
        // Nothing in a text ends its field or adds another.
        {"a@b.example", "Q&A = #1?", "x+y",
         "mailto:a@b.example?subject=Q%26A%20%3D%20%231%3F"
         "&body=x%2By"},
        {"not an address", "s", "b", ""},
        {"a@b.example?cc=c@d.example", "s", "b", ""},
    };
    for (const Case &testCase : cases) {
        const QUrl url = ContactManager::mailtoURL(QString::fromUtf8(testCase.address),
                                                   QString::fromUtf8(testCase.subject),
                                                   QString::fromUtf8(testCase.body));
        // FullyEncoded is needed because the default form decodes some escapes, such as %20, for
        // display. An empty URL turns into "", which matches the refused rows.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), testCase.url) << testCase.address;
    }
}

// The archive holds the files the rolling log keeps, under their own names, and nothing else
// of the logs folder; each build replaces the last one.
TEST(ContactManager, TheArchiveHoldsExactlyTheLogFilesKept) {
    TemporaryFolder folder("contact-manager");
    const fs::path logs = folder.path() / "Logs";
    fs::create_directories(logs);
    Platform::Logging::LogFileManager files(logs);
    // Five files are made under a limit of three, so days 2, 3 and 4 remain.
    files.setMaximumNumberOfLogFiles(3);
    std::error_code error;
    for (int day = 0; day < 5; ++day) {
        // The dates lie one day (86400 seconds) apart, and the checks below rely on the file names
        // sorting in that order.
        const auto file = files.createNewLogFile(
            ZerezozuCore::Date::fromTimeIntervalSince1970(1.7e9 + day * 86400.0), error);
        ASSERT_TRUE(file) << error.message();
        std::ofstream(*file) << "line of day " << day << "\n";
    }
    std::ofstream(logs / "notes.txt") << "not a log";

    LogCapture log;
    // The callback holds `files` by reference and asks again at each build, so the second archive
    // sees the rolled list. `files` is declared before the manager and so outlives it.
    ContactManager manager({.logFiles = [&files] { return files.sortedLogFilePaths(); },
                            .temporaryFolder = folder.path() / "tmp"});
    const std::optional<fs::path> archive = TaskAwait::await(manager.makeLogArchive());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->filename(), "wheelwise-logs.zip");

    std::vector<std::string> kept;
    for (const fs::path &file : files.sortedLogFilePaths()) {
        kept.push_back(file.filename().string());
    }
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> archived = ZipArchive::entryNames(*archive);
    // Both lists are sorted because the order of entries in the zip is not part of the check.
    std::sort(archived.begin(), archived.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(archived, kept);
    EXPECT_EQ(readArchived(*archive, kept.back()), "line of day 4\n");
    EXPECT_EQ(log.linesContaining("Zip log file to file://").size(), 1u);

    // A new day rolls the oldest away: the next archive replaces the first at the same path.
    ASSERT_TRUE(
        files.createNewLogFile(ZerezozuCore::Date::fromTimeIntervalSince1970(1.8e9), error));
    const std::optional<fs::path> second = TaskAwait::await(manager.makeLogArchive());
    // `archive` is known to hold a path here, so equality also rules out an empty second result.
    ASSERT_EQ(second, archive);
    EXPECT_EQ(ZipArchive::entryNames(*second).size(), 3u);
    const std::vector<std::string> now = ZipArchive::entryNames(*second);
    // After the sort, the front name is the oldest kept file, day 2. Its absence shows that the
    // zip was rebuilt, not added to.
    EXPECT_EQ(std::find(now.begin(), now.end(), kept.front()), now.end());
}

// Two builds at once (the mail and the share row) each end with a whole archive.
TEST(ContactManager, OverlappingBuildsEachGiveAWholeArchive) {
    TemporaryFolder folder("contact-manager");
    std::vector<fs::path> logs;
    // Each file repeats its own letter, 'a' to 'd', so an entry's content tells which log it came
    // from.
    for (int index = 0; index < 4; ++index) {
        logs.push_back(folder.path() / ("log-" + std::to_string(index) + ".log"));
        std::ofstream(logs.back()) << std::string(200'000, char('a' + index));
    }
    ContactManager manager(
        {.logFiles = [logs] { return logs; }, .temporaryFolder = folder.path() / "tmp"});
    // Both tasks are made before either is awaited; awaiting the first here would leave nothing to
    // overlap.
    auto first = manager.makeLogArchive();
    auto second = manager.makeLogArchive();
    const std::optional<fs::path> a = TaskAwait::await(std::move(first));
    const std::optional<fs::path> b = TaskAwait::await(std::move(second));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ZipArchive::entryNames(*b).size(), 4u);
    EXPECT_EQ(readArchived(*b, "log-3.log"), std::string(200'000, 'd'));
}

// A build that cannot write hands out no path, so nothing attaches or shares a stale file.
TEST(ContactManager, AFailedBuildGivesNoArchive) {
    TemporaryFolder folder("contact-manager");
    // A plain file at this path stops a folder being made there, whatever the permissions.
    std::ofstream(folder.path() / "tmp") << "a file where the folder should be";
    LogCapture log;
    ContactManager manager({.logFiles = [] { return std::vector<fs::path>{}; },
                            .temporaryFolder = folder.path() / "tmp"});
    // The failure comes back as an empty optional and one log line, not as an exception.
    EXPECT_EQ(TaskAwait::await(manager.makeLogArchive()), std::nullopt);
    EXPECT_EQ(log.linesContaining("Failed to zip log files").size(), 1u);
    EXPECT_TRUE(log.linesContaining("Zip log file to").empty());
}
