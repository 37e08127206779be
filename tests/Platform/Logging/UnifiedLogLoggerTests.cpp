/*
 * Checks a logger that passes lines on without adding to their text, once with a function supplied
 * by the test and once with its default destination. The second case points the process's standard
 * error at a file for a moment, so the order of flushing, redirecting and restoring matters there.
 */
#include "Platform/Logging/UnifiedLogLogger.h"
#include "tests/Platform/Logging/LogLines.h"
#include "tests/Support/FileText.h"
#include "tests/Support/TemporaryFolder.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utility>
#include <vector>

using Platform::Logging::LogFlag;
using Platform::Logging::LogMessage;
using Platform::Logging::UnifiedLogLogger;

using Platform::Logging::Testing::line;

TEST(UnifiedLogLoggerTest, HandsEveryLineOnUnchangedWithItsFlag) {
    std::vector<std::pair<LogFlag, std::string>> written;
    // The text arrives as a view, so it is copied into a string of the test's own before the call
    // returns.
    UnifiedLogLogger logger(
        [&](LogFlag flag, std::string_view text) { written.emplace_back(flag, text); });

    logger.logMessage(line("[info] [A] one", LogFlag::info));
    logger.logMessage(line("[warn] [A] two", LogFlag::warning));
    logger.logMessage(line("[error] 💣 [A] three error: unknown error", LogFlag::error));

    EXPECT_EQ(written, (std::vector<std::pair<LogFlag, std::string>>{
                           {LogFlag::info, "[info] [A] one"},
                           {LogFlag::warning, "[warn] [A] two"},
                           {LogFlag::error, "[error] 💣 [A] three error: unknown error"}}));
}

TEST(UnifiedLogLoggerTest, TheSystemLoggerWritesEachLineToStandardError) {
    TemporaryFolder folder;
    const auto capture = folder.path() / "stderr.txt";
    // Empties what is already buffered, so that it does not end up in the capture.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both descriptors are checked before the redirection, so a failure here leaves standard error
    // as it was.
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);

    UnifiedLogLogger logger;
    logger.logMessage(line("[warn] [UnifiedLogLoggerTests] to the system", LogFlag::warning));
    logger.flush();

    // Has to come before the restoring dup2, or buffered text would go to the real standard error
    // and be missing from the file.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(readFile(capture), "[warn] [UnifiedLogLoggerTests] to the system\n");
}
