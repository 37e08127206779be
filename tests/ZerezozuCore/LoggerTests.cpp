/*
 * Tests the default logger's tag and level rules, then the process-wide logger setting that the
 * free functions debug, info, warn and error write through. The default logger is given a sink
 * that collects lines, and the setting is tested by installing a recorder in its place. Because
 * the installed logger is shared by the whole process, tests that touch it use a fixture that
 * resets it afterwards. The last test swaps loggers while several threads are writing.
 */
#include "ZerezozuCore/DefaultLogger.h"
#include "ZerezozuCore/Logger.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using ZerezozuCore::DefaultLogger;
using ZerezozuCore::Logger::debug;
using ZerezozuCore::Logger::error;
using ZerezozuCore::Logger::info;
using ZerezozuCore::Logger::warn;
namespace LoggerConfig = ZerezozuCore::ZerezozuLoggerConfig;

namespace {

// The defaulted equality lets a whole vector of lines be compared in one check, covering order,
// level and text together.
struct Line {
    DefaultLogger::Level level;
    std::string text;
    bool operator==(const Line &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Line. It only tells info apart; another level prints as "error".
void PrintTo(const Line &line, std::ostream *os) {
    *os << (line.level == DefaultLogger::Level::info ? "info " : "error ") << line.text;
}

struct Call {
    std::string operation;
    std::string message;
    std::string file;
    bool operator==(const Call &) const = default;
};

void PrintTo(const Call &call, std::ostream *os) {
    *os << call.operation << "(" << call.message << ", " << call.file << ")";
}

// Stores each call instead of writing it. Every operation goes through add(), which takes the
// lock, because the threaded test writes from several threads at once.
class RecordingLogger final : public ZerezozuCore::ZerezozuLoggerProtocol {
public:
    void debug(std::string_view message, std::string_view file) override {
        add("debug", message, file);
    }
    void info(std::string_view message, std::string_view file) override {
        add("info", message, file);
    }
    void warn(std::string_view message, std::string_view file) override {
        add("warn", message, file);
    }
    void error(std::string_view message, std::string_view file) override {
        add("error", message, file);
    }

    // Returns a copy made under the lock, so a caller can count or search it while other threads
    // keep adding.
    std::vector<Call> calls() const {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    // The views may point at text that ends with the call, so both are copied into strings before
    // they are stored.
    void add(std::string operation, std::string_view message, std::string_view file) {
        const std::lock_guard lock(m_mutex);
        m_calls.push_back({std::move(operation), std::string(message), std::string(file)});
    }

    // Mutable so that the const calls() can lock it.
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

// Puts the default logger back whatever a test installed.
class LoggerConfigTest : public ::testing::Test {
protected:
    // GoogleTest also runs this after an ASSERT has ended the test body early, so a recorder does
    // not stay installed for later tests.
    void TearDown() override { LoggerConfig::setLogger(nullptr); }
};

} // namespace

// Empty pieces are skipped at both levels: "dir//name.ext//" gives the pieces "dir" and
// "name.ext", and then "name". The last path piece is still final: "dir/..." has only empty dot
// pieces, so the tag is "" and does not fall back to "dir".
TEST(DefaultLoggerTest, FileTagIsTheFirstDotPieceOfTheLastPathPiece) {
    const struct {
        const char *file;
        const char *tag;
    } cases[] = {
        {"/home/dev/Packages/SpinWheel/Sources/Views/SpinWheel.cpp", "SpinWheel"},
        {"Sources/Views/SpinWheel.cpp", "SpinWheel"},
        {".hidden.h", "hidden"},
        {"SpinWheel.cpp", "SpinWheel"}, // no "/": the whole path up to its first "."
        {"archive.tar.gz", "archive"},
        {"README", "README"},
        {"dir//name.ext//", "name"}, // empty pieces are dropped
        {"..name..ext", "name"},
        {"", ""},
        {"/", ""},
        {"//", ""},
        {"dir/...", ""},
        {".", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DefaultLogger::fileTag(c.file), c.tag) << "file: \"" << c.file << "\"";
    }
}

TEST(DefaultLoggerTest, WritesInfoAsInfoAndWarnAndErrorAsErrorAndDropsDebug) {
    std::vector<Line> lines;
    // The sink captures lines by reference, so lines is declared first and outlives the logger.
    // The text arrives as a view and is copied before it is kept.
    DefaultLogger logger([&](DefaultLogger::Level level, std::string_view line) {
        lines.push_back({level, std::string(line)});
    });

    logger.debug("gesture began", "Sources/Views/SpinWheel.cpp");
    logger.info("spin started", "Sources/Views/SpinWheel.cpp");
    logger.warn("slow frame", "Engine.cpp");
    logger.error("no options", "");
    logger.debug("", "");

    EXPECT_EQ(lines, (std::vector<Line>{{DefaultLogger::Level::info, "[SpinWheel] spin started"},
                                        {DefaultLogger::Level::error, "[Engine] slow frame"},
                                        {DefaultLogger::Level::error, "[] no options"}}));
}

TEST_F(LoggerConfigTest, StartsWithOneDefaultLogger) {
    const auto first = LoggerConfig::logger();
    EXPECT_NE(dynamic_cast<DefaultLogger *>(first.get()), nullptr);
    EXPECT_EQ(LoggerConfig::logger(), first) << "made once, not per access";
}

TEST_F(LoggerConfigTest, AReplacementLoggerReceivesAllFourOperationsWithTheCallersFile) {
    const auto recorder = std::make_shared<RecordingLogger>();
    LoggerConfig::setLogger(recorder);

    debug("d");
    info("i");
    warn("w", "Explicit/Path.cpp");
    error("e");

    const auto calls = recorder->calls();
    // An ASSERT, because calls[2] is read next and would be out of bounds on a shorter list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], (Call{"warn", "w", "Explicit/Path.cpp"}));
    // These three calls pass no file, so the recorded path must be that of the calling source, not
    // of the header that declares the functions.
    const std::string thisFile = __FILE__;
    for (const auto &[operation, message] :
         {std::pair{"debug", "d"}, std::pair{"info", "i"}, std::pair{"error", "e"}}) {
        const auto found =
            std::find(calls.begin(), calls.end(), Call{operation, message, thisFile});
        EXPECT_NE(found, calls.end()) << operation << " did not reach the logger with this file";
    }

    LoggerConfig::setLogger(nullptr);
    EXPECT_NE(dynamic_cast<DefaultLogger *>(LoggerConfig::logger().get()), nullptr)
        << "nullptr puts a default logger back";
}

TEST_F(LoggerConfigTest, ReplacingTheLoggerWhileOtherThreadsLogIsSafe) {
    const auto a = std::make_shared<RecordingLogger>();
    const auto b = std::make_shared<RecordingLogger>();
    LoggerConfig::setLogger(a);
    // Atomic because the writer threads read it while this thread sets it.
    std::atomic<bool> stop = false;

    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t) {
        writers.emplace_back([&] {
            while (!stop) {
                debug("line");
            }
        });
    }
    // Even rounds install b and odd ones a. The last round is 999, so a is left installed and the
    // setLogger(b) below is a real change.
    for (int i = 0; i < 1000; ++i) {
        LoggerConfig::setLogger(i % 2 == 0 ? b : a);
    }
    LoggerConfig::setLogger(b);
    const auto before = b->calls().size();
    // Ends only once b has gained a line since the count was taken, so the writers must still be
    // running here; stop is set afterwards.
    while (b->calls().size() == before) {
        std::this_thread::yield();
    }
    stop = true;
    // Destroying a std::thread that is still joinable terminates the program, and the writers use
    // stop by reference, so all are joined before the locals go away.
    for (auto &writer : writers) {
        writer.join();
    }

    EXPECT_GT(b->calls().size(), before) << "lines reach the logger set last";
}
