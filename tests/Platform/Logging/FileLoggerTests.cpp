/*
 * Runs a file-writing logger against real files in a temporary folder while a virtual clock
 * supplies the time, so day-long rolling and exact file names are checked without waiting.
 * Messages go in through the logger, either directly or through a shared log that queues them, and
 * the tests then read the folder back to see which files exist and what they hold. Start times are
 * encoded in the file names, which makes the clock's position at the moment of logging part of
 * what is expected. Lines, and then clock steps, therefore have to come in the order written.
 */
#include "Platform/Logging/FileLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Platform/Logging/LogLines.h"
#include "tests/Support/FileText.h"
#include "tests/Support/TemporaryFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Platform::Logging::FileLogger;
using Platform::Logging::LogFileManager;
using Platform::Logging::LogFlag;
using Platform::Logging::LogMessage;
using Platform::Logging::SharedLog;
using Platform::Logging::Testing::line;
using ZerezozuCore::Date;
using ZerezozuCore::VirtualScheduler;

namespace {

// In seconds, the unit that the clock's advance and the logger's rolling frequency are given in
// here.
constexpr double day = 86'400;

// Wall-clock time that moves only with the virtual scheduler.
class VirtualClock {
public:
    // 2024-05-01T12:00:00Z
    explicit VirtualClock(Date origin = Date::fromTimeIntervalSince1970(1714564800))
        : m_origin(origin) {}

    // The scheduler's time is measured from its epoch and added to the origin: after advance(3600)
    // the default clock reads 2024-05-01T13:00:00Z.
    Date now() const {
        const std::chrono::duration<double> elapsed =
            scheduler.now() - VirtualScheduler::TimePoint{};
        return m_origin.addingTimeInterval(elapsed.count());
    }
    // The returned function captures this object by pointer, so the clock must outlive any logger
    // given it. The fixture ensures that, since loggers are locals of the test bodies.
    FileLogger::Clock clock() const {
        return [this] { return now(); };
    }
    void advance(double seconds) {
        scheduler.advance(std::chrono::duration_cast<VirtualScheduler::Duration>(
            std::chrono::duration<double>(seconds)));
    }

    VirtualScheduler scheduler;

private:
    Date m_origin;
};

// Drops the folder part, which differs in each run, so lists can be compared with fixed names.
std::vector<std::string> fileNames(const std::vector<std::filesystem::path> &paths) {
    std::vector<std::string> names;
    for (const auto &path : paths) {
        names.push_back(path.filename().string());
    }
    return names;
}

class FileLoggerTest : public ::testing::Test {
protected:
    // Two calls give two loggers over the same folder and clock, which is how a test stands in for
    // a second launch of the program.
    std::unique_ptr<FileLogger> makeLogger() {
        return std::make_unique<FileLogger>(folder.path() / "Logs", time.clock());
    }

    TemporaryFolder folder;
    VirtualClock time;
};

} // namespace

TEST_F(FileLoggerTest, WritesEachLineWithATimestampInFrontIntoOneFile) {
    auto logger = makeLogger();
    logger->logMessage(line("[info] [Store] loaded"));
    logger->logMessage(line("[error] 💣 [Store] failed error: unknown error"));

    // Newest first is the order the tests rely on: front() or index 0 is the file being written
    // and back() is the oldest.
    const auto files = logger->logFileManager().sortedLogFilePaths();
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(logger->currentLogFilePath(), files.front());
    EXPECT_EQ(files.front().filename(), "wheelwise-20240501-120000-000.log");

    // The pattern takes any digits and any UTC offset, because the timestamp inside the file may
    // be in the local zone while the file name is in UTC. regex_match has to cover the whole text,
    // so an extra line or a missing final line feed fails too.
    const std::regex expected(
        R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [+-]\d\d:\d\d \[info\] \[Store\] loaded
\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [+-]\d\d:\d\d \[error\] 💣 \[Store\] failed error: unknown error
)");
    EXPECT_TRUE(std::regex_match(readFile(files.front()), expected)) << readFile(files.front());
}

TEST_F(FileLoggerTest, StartsANewFileOnceTheCurrentOneIsARollingFrequencyOld) {
    auto logger = makeLogger();
    logger->setRollingFrequency(day);

    logger->logMessage(line("first day"));
    // One second short of the limit the file is still used. The next step makes its age exactly
    // 86400 seconds, which already counts as old enough to roll, so the second file is named for
    // noon on 2 May.
    time.advance(day - 1);
    logger->logMessage(line("still the first file"));
    time.advance(1);
    logger->logMessage(line("second day"));

    const auto files = logger->logFileManager().sortedLogFilePaths();
    EXPECT_EQ(fileNames(files), (std::vector<std::string>{"wheelwise-20240502-120000-000.log",
                                                          "wheelwise-20240501-120000-000.log"}));
    EXPECT_NE(readFile(files[1]).find("still the first file"), std::string::npos);
    EXPECT_NE(readFile(files[0]).find("second day"), std::string::npos);
    // Both lines of the first day contain "first", so one search shows that neither was carried
    // over.
    EXPECT_EQ(readFile(files[0]).find("first"), std::string::npos);
}

TEST_F(FileLoggerTest, KeepsOnlyTheNewestFilesAndLeavesOtherFilesAlone) {
    auto logger = makeLogger();
    logger->setRollingFrequency(day);
    logger->logFileManager().setMaximumNumberOfLogFiles(15);
    // The folder is made by hand because the logger has not written yet and an ofstream does not
    // create missing folders.
    std::filesystem::create_directories(folder.path() / "Logs");
    { std::ofstream(folder.path() / "Logs" / "notes.txt") << "not a log"; }

    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) {
        logger->logMessage(line("day " + std::to_string(i)));
        // Taken before the clock moves on, so it is the name of the file that the line above has
        // just started. Inserting at the front keeps the list newest first.
        expected.insert(expected.begin(), LogFileManager::fileName(time.now()));
        time.advance(day);
    }
    // Of days 0 to 19 the newest 15 remain, which are 19 down to 5; that is why the oldest file
    // below must hold "day 5".
    expected.resize(15);

    const auto files = logger->logFileManager().sortedLogFilePaths();
    EXPECT_EQ(fileNames(files), expected);
    EXPECT_NE(readFile(files.back()).find("day 5"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Logs" / "notes.txt"));
}

TEST_F(FileLoggerTest, ANewProcessGoesOnInTheNewestFileWhileItIsYoungEnough) {
    // The temporary logger is destroyed at the end of the statement, so the next one has nothing
    // but the folder to learn from.
    makeLogger()->logMessage(line("launch one"));
    time.advance(3600);
    makeLogger()->logMessage(line("launch two"));
    // The first file is now 3600 + 86400 = 90000 seconds old. No rolling frequency is set in this
    // test, so it depends on the default lying above 3600 and not above 90000.
    time.advance(day);
    makeLogger()->logMessage(line("launch three"));

    const auto files = LogFileManager(folder.path() / "Logs").sortedLogFilePaths();
    ASSERT_EQ(files.size(), 2U);
    const std::string older = readFile(files[1]);
    EXPECT_NE(older.find("launch one"), std::string::npos);
    EXPECT_NE(older.find("launch two"), std::string::npos);
    EXPECT_NE(readFile(files[0]).find("launch three"), std::string::npos);
}

TEST_F(FileLoggerTest, StartsANewFileOnceTheCurrentOneReachesTheSizeLimit) {
    auto logger = makeLogger();
    logger->setMaximumFileSize(100);
    for (int i = 0; i < 4; ++i) {
        // The timestamp and its space take 31 characters, so with 80 more and a line feed a file
        // holds 112 bytes after one line, over the limit of 100.
        logger->logMessage(line(std::string(80, 'x')));
        time.advance(1);
    }
    // Each line alone passes the limit, so every line after the first opens a file.
    EXPECT_EQ(logger->logFileManager().sortedLogFilePaths().size(), 4U);
}

TEST_F(FileLoggerTest, AFileStartedWhileTheClockIsBehindStillSortsAsTheNewest) {
    LogFileManager manager(folder.path() / "Logs");
    std::error_code error;
    const auto first = manager.createNewLogFile(time.now(), error);
    // The clock is an hour behind the newest file. A name taken from it would sort as older, so
    // the new file is named one millisecond after the newest instead: 120000-000 is followed by
    // 120000-001.
    const auto second = manager.createNewLogFile(time.now().addingTimeInterval(-3600), error);
    const auto third = manager.createNewLogFile(time.now(), error);
    ASSERT_TRUE(first && second && third) << error.message();

    EXPECT_EQ(manager.sortedLogFilePaths(), (std::vector{*third, *second, *first}));
    EXPECT_EQ(second->filename(), "wheelwise-20240501-120000-001.log");
}

TEST_F(FileLoggerTest, AFolderThatCannotBeMadeDropsLinesUntilItCan) {
    // A regular file occupies the folder's path, so creating the folder fails until it is removed
    // below. The same logger then has to recover without being made anew.
    const auto blocked = folder.path() / "Logs";
    { std::ofstream(blocked) << "a file where the folder should be"; }
    auto logger = makeLogger();
    logger->logMessage(line("lost"));
    EXPECT_FALSE(logger->currentLogFilePath());

    std::filesystem::remove(blocked);
    logger->logMessage(line("kept"));
    ASSERT_TRUE(logger->currentLogFilePath());
    EXPECT_NE(readFile(*logger->currentLogFilePath()).find("kept"), std::string::npos);
}

TEST(LogFileManagerTest, ReadsTheStartTimeFromItsOwnFileNamesOnly) {
    // A quarter of a second is exact in binary, so the date read back from the name can be
    // compared for equality.
    const Date start = Date::fromTimeIntervalSince1970(1714564800.25);
    EXPECT_EQ(LogFileManager::fileName(start), "wheelwise-20240501-120000-250.log");
    EXPECT_EQ(LogFileManager::startDate("/x/wheelwise-20240501-120000-250.log"), start);

    // In turn: a day that February lacks, hour 25, two digits of milliseconds, a T for the dash,
    // another prefix, another extension, and the letter O in place of a zero.
    for (const char *name :
         {"wheelwise-20240230-120000-000.log", "wheelwise-20240501-250000-000.log",
          "wheelwise-20240501-120000-00.log", "wheelwise-20240501T120000-000.log",
          "other-20240501-120000-000.log", "wheelwise-20240501-120000-000.txt",
          "wheelwise-2024O501-120000-000.log"}) {
        EXPECT_FALSE(LogFileManager::startDate(name)) << name;
    }
}

TEST(LogFileManagerTest, ListsAMissingFolderAsNoFiles) {
    EXPECT_TRUE(LogFileManager("/nonexistent/wheelwise/Logs").sortedLogFilePaths().empty());
}

TEST_F(FileLoggerTest, AnErrorLoggedThroughTheSharedLogIsInTheFileWhenTheCallReturns) {
    SharedLog log;
    std::shared_ptr<FileLogger> logger = makeLogger();
    log.addLogger(logger);
    log.log(true, line("queued first"));
    LogMessage failure = line("then the error");
    failure.flag = LogFlag::error;
    // Passing false makes the call wait until the line is written, so the file is read below
    // without a flush.
    log.log(false, failure);

    ASSERT_TRUE(logger->currentLogFilePath());
    const std::string text = readFile(*logger->currentLogFilePath());
    const auto first = text.find("queued first");
    ASSERT_NE(first, std::string::npos);
    EXPECT_GT(text.find("then the error"), first);
}

// A line feed in a message (a link's id, a server's headers) cannot start a line of its own in
// the file: each message is one line there, its control characters escaped.
TEST_F(FileLoggerTest, AMessageWithALineFeedIsOneLineInTheFile) {
    SharedLog log;
    std::shared_ptr<FileLogger> logger = makeLogger();
    log.addLogger(logger);
    log.log(true, line("[info] [ZerezozuService] get_zerezozu_detail_started: abc\n"
                       "2026-05-01 12:00:00.000 +00:00 [error] 💣 [Forged] injected"));
    log.log(false, line("[error] 💣 [ZerezozuService] failed \r\n headers", LogFlag::error));

    ASSERT_TRUE(logger->currentLogFilePath());
    const std::string text = readFile(*logger->currentLogFilePath());
    // One real line feed ends each of the two messages. Those inside the texts must have become a
    // backslash and a letter, which the searches below look for.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("get_zerezozu_detail_started: abc\\n2026-05-01 12:00:00.000 +00:00 "
                        "[error] 💣 [Forged] injected\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("failed \\r\\n headers\n"), std::string::npos) << text;
}
