/*
 * Checks how a shared log passes lines from calling threads to its loggers through a queue and a
 * worker thread. The first argument of log() chooses the path: true queues the line and returns,
 * false waits until that line and those queued before it are written. Recording loggers, some
 * slowed down on purpose, keep what reached them, so the tests can tell a caller that waited from
 * one that did not. After queued lines a test has to flush, log synchronously or destroy the log
 * before it compares the full result.
 */
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "tests/Platform/Logging/LogLines.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Platform::Logging::LogFlag;
using Platform::Logging::LogLevel;
using Platform::Logging::LogMessage;
using Platform::Logging::RecordingLogger;
using Platform::Logging::SharedLog;

using Platform::Logging::Testing::line;

namespace {

std::vector<std::string> numbered(const std::string &prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(prefix + std::to_string(i));
    }
    return lines;
}

} // namespace

TEST(SharedLogTest, AsynchronousLinesAreWrittenByTheWorkerInTheOrderLogged) {
    SharedLog log;
    auto recorder = std::make_shared<RecordingLogger>();
    // Thirty lines then need at least 150 ms to write, far longer than queueing them takes, so the
    // recorder must still be behind when the loop ends.
    recorder->setWriteDelay(5ms);
    log.addLogger(recorder);

    for (const std::string &text : numbered("line ", 30)) {
        log.log(true, line(text));
    }
    // A slow logger holds up the worker, never the caller.
    EXPECT_LT(recorder->lines().size(), 30U);

    log.flush();
    EXPECT_EQ(recorder->lines(), numbered("line ", 30));
    for (const auto &record : recorder->records()) {
        // A line written on the calling thread would carry this thread's id.
        EXPECT_NE(record.thread, std::this_thread::get_id());
    }
}

TEST(SharedLogTest, SynchronousLineIsWrittenAfterEverythingQueuedBeforeItAndBeforeReturning) {
    SharedLog log;
    auto recorder = std::make_shared<RecordingLogger>();
    // The delay makes it likely that "first" and "second" are still waiting when the synchronous
    // line arrives, so that call really has something to wait for.
    recorder->setWriteDelay(2ms);
    log.addLogger(recorder);

    log.log(true, line("first"));
    log.log(true, line("second"));
    log.log(false, line("boom", LogFlag::error));

    // No waiting here: the synchronous call itself waited.
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"first", "second", "boom"}));
    EXPECT_GE(recorder->flushCount(), 1U) << "a synchronous line is flushed to its destination";
}

// Lines of different threads may interleave freely. The order is promised within one thread, so
// the result is split by prefix before it is compared.
TEST(SharedLogTest, EachThreadsLinesKeepTheirOrder) {
    SharedLog log;
    auto recorder = std::make_shared<RecordingLogger>();
    log.addLogger(recorder);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&log, t] {
            for (const std::string &text : numbered("t" + std::to_string(t) + ":", 500)) {
                log.log(true, line(text));
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    // The joins show that the lines were handed over, not that they were written; the flush waits
    // for the worker.
    log.flush();

    const auto lines = recorder->lines();
    ASSERT_EQ(lines.size(), 2000U) << "more lines than the queue holds are all written";
    for (int t = 0; t < 4; ++t) {
        const std::string prefix = "t" + std::to_string(t) + ":";
        std::vector<std::string> own;
        for (const auto &text : lines) {
            if (text.starts_with(prefix)) {
                own.push_back(text);
            }
        }
        EXPECT_EQ(own, numbered(prefix, 500));
    }
}

TEST(SharedLogTest, LinesReachOnlyTheLoggersInstalledWhenLoggedThatTakeTheirFlag) {
    SharedLog log;
    log.log(false, line("before any logger", LogFlag::error)); // dropped, and nothing fails

    auto everything = std::make_shared<RecordingLogger>();
    auto errorsOnly = std::make_shared<RecordingLogger>();
    log.addLogger(everything);
    // The level is a set of flags: starting from none and adding error lets the warning and the
    // note pass this logger by.
    log.addLogger(errorsOnly, LogLevel::off().with(LogFlag::error));

    log.log(true, line("note"));
    log.log(true, line("careful", LogFlag::warning));
    log.log(false, line("broken", LogFlag::error));
    // The synchronous line before this has already drained the queue, so the three earlier lines
    // are with this logger before it leaves.
    log.removeLogger(everything);
    log.log(false, line("after removal", LogFlag::error));
    log.flush();

    EXPECT_EQ(everything->lines(), (std::vector<std::string>{"note", "careful", "broken"}));
    EXPECT_EQ(errorsOnly->lines(), (std::vector<std::string>{"broken", "after removal"}));
    EXPECT_EQ(log.allLoggers().size(), 1U);
    log.removeAllLoggers();
    EXPECT_TRUE(log.allLoggers().empty());
}

namespace {

// Logs a line of its own, synchronously, from inside the worker while writing the first one.
class ReentrantLogger final : public Platform::Logging::AbstractLogger {
public:
    explicit ReentrantLogger(SharedLog &log)
        : m_log(log) {}
    void logMessage(const LogMessage &message) override {
        lines.push_back(message.message);
        // The nested line comes back through this same method, so without the check each line
        // would log another and it would not end.
        if (lines.size() == 1) {
            m_log.log(false, line("from inside", LogFlag::error));
        }
    }
    // Filled without a lock, so the test reads it after a flush, when the worker is done with it.
    std::vector<std::string> lines;

private:
    SharedLog &m_log;
};

} // namespace

// The nested synchronous call runs on the worker, which would hang if it waited for itself to
// empty the queue.
TEST(SharedLogTest, ALoggerThatLogsSynchronouslyDoesNotDeadlockTheWorker) {
    SharedLog log;
    auto logger = std::make_shared<ReentrantLogger>(log);
    log.addLogger(logger);

    log.log(false, line("outer", LogFlag::error));
    // The nested line may still be queued when the outer call returns.
    log.flush();

    EXPECT_EQ(logger->lines, (std::vector<std::string>{"outer", "from inside"}));
}

TEST(SharedLogTest, DestroyingTheLogWritesWhatIsStillQueued) {
    // Declared outside the block so that it outlives the log and can be read once the log's
    // destructor has run.
    auto recorder = std::make_shared<RecordingLogger>();
    {
        SharedLog log;
        recorder->setWriteDelay(1ms);
        log.addLogger(recorder);
        for (const std::string &text : numbered("late ", 20)) {
            log.log(true, line(text));
        }
    }
    EXPECT_EQ(recorder->lines(), numbered("late ", 20));
}
