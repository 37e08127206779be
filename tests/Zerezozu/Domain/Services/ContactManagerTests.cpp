#include "Platform/Logging/LogFileManager.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"
#include "Zerezozu/Domain/Services/ContactManager.h"
#include "Zerezozu/Domain/Utilities/ZipArchive.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/RecordingProgram.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string readArchived(const fs::path &archive, const std::string &name) {
    return ZipArchive::readFile(archive, name).value_or("(missing)");
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

using Result = ContactManager::FeedbackMailResult;

// A home of its own (the support mailbox is the built-in one), a rolling log that keeps three
// of the five days written plus a file of another kind beside them, and the manager over them.
struct FeedbackFixture {
    FeedbackFixture() {
        fs::create_directories(logs);
        files.setMaximumNumberOfLogFiles(3);
        std::error_code error;
        for (int day = 0; day < 5; ++day) {
            const auto file = files.createNewLogFile(
                ZerezozuCore::Date::fromTimeIntervalSince1970(1.7e9 + day * 86400.0), error);
            std::ofstream(file.value()) << "line of day " << day << "\n";
        }
        std::ofstream(logs / "notes.txt") << "not a log";
    }

    std::vector<std::string> keptNames() const {
        std::vector<std::string> names;
        for (const fs::path &file : files.sortedLogFilePaths()) {
            names.push_back(file.filename().string());
        }
        return sorted(names);
    }

    TemporaryStorage storage;
    const fs::path logs = storage.root() / "Logs";
    Platform::Logging::LogFileManager files{logs};
    ContactManager manager{{.logFiles = [this] { return files.sortedLogFilePaths(); },
                            .temporaryFolder = storage.root() / "tmp"}};
    Platform::RecordingUrlOpener opener;
    LogCapture log;
};

QString body() {
    return ContactManager::mailBody(ContactManager::DeviceFacts::current());
}

} // namespace

TEST(ContactManager, TheMailBodyIsThreeEmptyLinesThenTheDeviceFacts) {
    EXPECT_EQ(ContactManager::mailBody({.appVersion = QStringLiteral("2.4.1 (187)"),
                                        .systemVersion = QStringLiteral("26.0"),
                                        .deviceModel = QStringLiteral("iPhone 13")}),
              QStringLiteral("\n\n\nApp Version: 2.4.1 (187)\nOS Version: 26.0\n"
                             "Device Model: iPhone 13"));
}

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
    files.setMaximumNumberOfLogFiles(3);
    std::error_code error;
    for (int day = 0; day < 5; ++day) {
        const auto file = files.createNewLogFile(
            ZerezozuCore::Date::fromTimeIntervalSince1970(1.7e9 + day * 86400.0), error);
        ASSERT_TRUE(file) << error.message();
        std::ofstream(*file) << "line of day " << day << "\n";
    }
    std::ofstream(logs / "notes.txt") << "not a log";

    LogCapture log;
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
    std::sort(archived.begin(), archived.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(archived, kept);
    EXPECT_EQ(readArchived(*archive, kept.back()), "line of day 4\n");
    EXPECT_EQ(log.linesContaining("Zip log file to file://").size(), 1u);

    // A new day rolls the oldest away: the next archive replaces the first at the same path.
    ASSERT_TRUE(
        files.createNewLogFile(ZerezozuCore::Date::fromTimeIntervalSince1970(1.8e9), error));
    const std::optional<fs::path> second = TaskAwait::await(manager.makeLogArchive());
    ASSERT_EQ(second, archive);
    EXPECT_EQ(ZipArchive::entryNames(*second).size(), 3u);
    const std::vector<std::string> now = ZipArchive::entryNames(*second);
    EXPECT_EQ(std::find(now.begin(), now.end(), kept.front()), now.end());
}

// Two builds at once (the mail and the share row) each end with a whole archive.
TEST(ContactManager, OverlappingBuildsEachGiveAWholeArchive) {
    TemporaryFolder folder("contact-manager");
    std::vector<fs::path> logs;
    for (int index = 0; index < 4; ++index) {
        logs.push_back(folder.path() / ("log-" + std::to_string(index) + ".log"));
        std::ofstream(logs.back()) << std::string(200'000, char('a' + index));
    }
    ContactManager manager(
        {.logFiles = [logs] { return logs; }, .temporaryFolder = folder.path() / "tmp"});
    auto first = manager.makeLogArchive();
    auto second = manager.makeLogArchive();
    const std::optional<fs::path> a = TaskAwait::await(std::move(first));
    const std::optional<fs::path> b = TaskAwait::await(std::move(second));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ZipArchive::entryNames(*b).size(), 4u);
    EXPECT_EQ(readArchived(*b, "log-3.log"), std::string(200'000, 'd'));
}

// Without log files the archive is made all the same, with no entries.
TEST(ContactManager, WithoutLogFilesTheArchiveIsEmpty) {
    TemporaryFolder folder("contact-manager");
    ContactManager manager({.logFiles = [] { return std::vector<fs::path>{}; },
                            .temporaryFolder = folder.path() / "tmp"});
    const std::optional<fs::path> archive = TaskAwait::await(manager.makeLogArchive());
    ASSERT_TRUE(archive);
    EXPECT_EQ(fs::file_size(*archive), 22u); // the end record alone
}

// A build that cannot write hands out no path, so nothing attaches or shares a stale file.
TEST(ContactManager, AFailedBuildGivesNoArchive) {
    TemporaryFolder folder("contact-manager");
    std::ofstream(folder.path() / "tmp") << "a file where the folder should be";
    LogCapture log;
    ContactManager manager({.logFiles = [] { return std::vector<fs::path>{}; },
                            .temporaryFolder = folder.path() / "tmp"});
    EXPECT_EQ(TaskAwait::await(manager.makeLogArchive()), std::nullopt);
    EXPECT_EQ(log.linesContaining("Failed to zip log files").size(), 1u);
    EXPECT_TRUE(log.linesContaining("Zip log file to").empty());
}

// The mail program gets the support mailbox, the subject, the body and the archive of exactly
// the log files kept, attached as "logs.zip"; no mailto link is opened besides.
TEST(ContactManager, TheFeedbackMailHandsTheArchiveToTheMailProgram) {
    FeedbackFixture fixture;
    const RecordingProgram xdgEmail("xdg-email");
    EXPECT_EQ(TaskAwait::await(fixture.manager.sendFeedbackMail()), Result::handedOver);

    const fs::path attachment = fixture.manager.attachmentPath();
    EXPECT_EQ(attachment.filename(), "logs.zip");
    ASSERT_EQ(xdgEmail.calls().size(), 1u);
    EXPECT_EQ(xdgEmail.calls().front(),
              (std::vector<std::string>{"--utf8", "--subject", "Wheelwise Feedback", "--body",
                                        body().toStdString(), "--attach", attachment.string(),
                                        "support@larkfen.com"}));
    EXPECT_EQ(sorted(ZipArchive::entryNames(attachment)), fixture.keptNames());
    EXPECT_EQ(readArchived(attachment, fixture.keptNames().back()), "line of day 4\n");
    // Private to the user, beside nothing else.
    EXPECT_EQ(fs::status(attachment.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_TRUE(fixture.opener.requested().isEmpty());
    EXPECT_EQ(fixture.log.linesContaining("Zip log file to file://").size(), 1u);

    // A given subject replaces the default one.
    EXPECT_EQ(TaskAwait::await(fixture.manager.sendFeedbackMail(QStringLiteral("Crash on spin"))),
              Result::handedOver);
    ASSERT_EQ(xdgEmail.calls().size(), 2u);
    EXPECT_EQ(xdgEmail.calls().back().at(2), "Crash on spin");
}

// An archive that cannot be built leaves the mail without an attachment; it still goes.
TEST(ContactManager, AFailedArchiveSendsTheMailWithoutIt) {
    FeedbackFixture fixture;
    std::ofstream(fixture.storage.root() / "tmp") << "a file where the folder should be";
    const RecordingProgram xdgEmail("xdg-email");
    EXPECT_EQ(TaskAwait::await(fixture.manager.sendFeedbackMail()), Result::handedOver);
    ASSERT_EQ(xdgEmail.calls().size(), 1u);
    const std::vector<std::string> arguments = xdgEmail.calls().front();
    EXPECT_EQ(std::find(arguments.begin(), arguments.end(), "--attach"), arguments.end());
    EXPECT_EQ(arguments.back(), "support@larkfen.com");
}

// Without a mail program, or when it refuses the message, the mailto link of the same subject
// and body goes to the desktop's mail handler; without one either, nothing more happens.
TEST(ContactManager, WithoutAMailProgramTheMailtoLinkOpens) {
    struct Case {
        const char *name;
        bool hasXdgEmail;
        int xdgEmailStatus;
        bool hasMailHandler;
        Result result;
    };
    const Case cases[] = {
        {"no xdg-email", false, 0, true, Result::mailLinkOpened},
        {"no mail client configured", true, 3, true, Result::mailLinkOpened},
        {"the hand-off failed", true, 4, true, Result::mailLinkOpened},
        {"nothing takes mail", false, 0, false, Result::notSent},
    };
    for (const Case &testCase : cases) {
        FeedbackFixture fixture;
        fixture.opener.setHasMailHandler(testCase.hasMailHandler);
        const RecordingProgram xdgEmail(testCase.hasXdgEmail ? "xdg-email" : "",
                                        RecordingProgram::Path::only);
        xdgEmail.setExitStatus(testCase.xdgEmailStatus);
        EXPECT_EQ(TaskAwait::await(fixture.manager.sendFeedbackMail()), testCase.result)
            << testCase.name;
        EXPECT_EQ(xdgEmail.calls().size(), testCase.hasXdgEmail ? 1u : 0u) << testCase.name;

        ASSERT_EQ(fixture.opener.requested().size(), 1) << testCase.name;
        const QUrl link = fixture.opener.requested().front();
        // Spaces and newlines are encoded, and the fields are the mail's own.
        EXPECT_TRUE(link.toString(QUrl::FullyEncoded)
                        .startsWith(QStringLiteral("mailto:support@larkfen.com"
                                                   "?subject=Wheelwise%20Feedback"
                                                   "&body=%0A%0A%0AApp%20Version:%20")))
            << link.toString(QUrl::FullyEncoded).toStdString();
        const QUrlQuery query(link);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                  QStringLiteral("Wheelwise Feedback"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body());
        EXPECT_EQ(fixture.opener.mailLinks().size(), testCase.hasMailHandler ? 1 : 0);
    }
}

// A second request while the first is on its way does nothing; the first goes on.
TEST(ContactManager, OneFeedbackMailAtATime) {
    FeedbackFixture fixture;
    const RecordingProgram xdgEmail("xdg-email");
    auto first = fixture.manager.sendFeedbackMail();
    EXPECT_TRUE(fixture.manager.isSendingFeedbackMail());
    EXPECT_EQ(TaskAwait::await(fixture.manager.sendFeedbackMail()), Result::alreadyInProgress);
    EXPECT_EQ(TaskAwait::await(std::move(first)), Result::handedOver);
    EXPECT_FALSE(fixture.manager.isSendingFeedbackMail());
    EXPECT_EQ(xdgEmail.calls().size(), 1u);
    EXPECT_EQ(fixture.log.linesContaining("A feedback mail is on its way already").size(), 1u);
}
