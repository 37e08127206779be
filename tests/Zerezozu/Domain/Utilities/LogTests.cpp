/*
 * Checks the wording of the app's log lines, the order and time at which they are written, and the
 * description of errors. The log functions feed the process-wide shared log, whose worker thread
 * passes lines to a recorder that is added for one test. Info and warning lines are only queued,
 * so a test flushes before it reads them, while an error call returns once its line is written.
 */
#include "Platform/Logging/LogSettings.h"
#include "Platform/Logging/RecordingLogger.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Platform::Logging::LogFlag;
using Platform::Logging::RecordingLogger;
using Platform::Logging::SharedLog;
using ZerezozuCore::CodingPath;
using ZerezozuCore::DecodingError;

namespace {

// Records what the app's log functions hand to the process's shared log during one test.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { SharedLog::shared().addLogger(recorder); }
    // The log and its level are shared by the whole process, so the recorder is removed and all
    // levels are allowed again, even after a test that narrowed them.
    void TearDown() override {
        SharedLog::shared().removeLogger(recorder);
        Platform::Logging::LogSettings::setDynamicLogLevel(Platform::Logging::LogLevel::all());
    }

    std::vector<std::string> written() {
        SharedLog::shared().flush();
        return recorder->lines();
    }

    std::shared_ptr<RecordingLogger> recorder = std::make_shared<RecordingLogger>();
};

// Appending returns a longer path and leaves this one unchanged, so tests can extend it freely.
// The std::size_t makes the second step an index, printed as "Index 0", and not a key.
const CodingPath optionPath = CodingPath().appending("options").appending(std::size_t{0});

} // namespace

TEST_F(LogTest, LinesCarryTheLevelAndTheCallersFileTag) {
    // Without a file argument the tag comes from the calling file. It is the last part of the path
    // up to its first dot: Login.Manager.cpp gives Login, UserDefaults+Utils.cpp keeps its plus
    // sign, and an empty path gives empty brackets.
    Log::info("loaded");
    Log::warn(QStringLiteral("slow: %1 ms").arg(250));
    Log::info(std::string("from a std::string"), "/src/Zerezozu/Store/ZerezozuStore.cpp");
    Log::warn("defaults", "Zerezozu/Domain/Extensions/UserDefaults+Utils.cpp");
    Log::error("failed");
    // A null error is allowed and reads the same as leaving the argument out: both lines end in
    // "unknown error".
    Log::error(QStringLiteral("no session"), nullptr, "Login.Manager.cpp");
    Log::info("no path", "");

    EXPECT_EQ(written(), (std::vector<std::string>{
                             "[info] [LogTests] loaded",
                             "[warn] [LogTests] slow: 250 ms",
                             "[info] [ZerezozuStore] from a std::string",
                             "[warn] [UserDefaults+Utils] defaults",
                             "[error] 💣 [LogTests] failed error: unknown error",
                             "[error] 💣 [Login] no session error: unknown error",
                             "[info] [] no path",
                         }));
}

TEST_F(LogTest, InfoAndWarningAreQueuedAndAnErrorIsWrittenAfterThemBeforeItReturns) {
    // Slow writes make the queue lag behind the calls. If error() did not wait, the records read
    // right after it would be incomplete.
    recorder->setWriteDelay(3ms);
    Log::info("one");
    Log::warn("two");
    Log::info("three");
    Log::error("four");

    const auto records = recorder->records(); // no flush: error() itself waited
    ASSERT_EQ(records.size(), 4U);
    const std::vector<LogFlag> flags{LogFlag::info, LogFlag::warning, LogFlag::info,
                                     LogFlag::error};
    // The order of the flags shows that the error did not overtake the three lines queued before
    // it.
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].message.flag, flags[i]);
        EXPECT_NE(records[i].thread, std::this_thread::get_id()) << "written by the log's worker";
        // The record names the logging function's own file; the caller is only in the tag.
        EXPECT_EQ(records[i].message.file.find("LogTests"), std::string::npos);
    }
    EXPECT_EQ(records[3].message.function, "error");

    // An info line after an error is merely queued again, so reading it takes the flush in
    // written().
    Log::info("five");
    EXPECT_EQ(written(), (std::vector<std::string>{
                             "[info] [LogTests] one",
                             "[warn] [LogTests] two",
                             "[info] [LogTests] three",
                             "[error] 💣 [LogTests] four error: unknown error",
                             "[info] [LogTests] five",
                         }));
}

TEST_F(LogTest, LevelsOutsideTheDynamicLevelAreSkipped) {
    // Removes one flag from the full set, so only info is dropped and warnings still pass.
    Platform::Logging::LogSettings::setDynamicLogLevel(
        Platform::Logging::LogLevel::all().without(LogFlag::info));
    Log::info("skipped");
    Log::warn("kept");
    EXPECT_EQ(written(), (std::vector<std::string>{"[warn] [LogTests] kept"}));
}

TEST_F(LogTest, ErrorLinesDescribeTheError) {
    // These objects must outlive the table of cases, which keeps plain pointers to them.
    const ZerezozuError unauthorized(ZerezozuError::ErrorCode::unauthorized, "Session expired");
    const ZerezozuError violation(ZerezozuError::ErrorCode::authCannotUnboundLast, "last one");
    const std::runtime_error plain("disk full");
    const DecodingError mismatch(DecodingError::Kind::TypeMismatch, "String", std::nullopt,
                                 optionPath.appending("title"), "Expected a string");
    const DecodingError missingValue(DecodingError::Kind::ValueNotFound, "Float", std::nullopt,
                                     optionPath.appending("weight"), "Found null");
    const DecodingError missingKey(DecodingError::Kind::KeyNotFound, "", std::string("name"),
                                   optionPath, "No value for key \"name\"");
    const DecodingError corrupted(DecodingError::Kind::DataCorrupted, "", std::nullopt,
                                  CodingPath(), "Not valid JSON", "unexpected end");

    struct Case {
        // A pointer to the base class, so the description has to depend on the actual type behind
        // it. A plain std::runtime_error yields just its what() text.
        const std::exception *error;
        std::string expected;
    };
    // The path of the first mismatch grows from options and index 0 by "title" and prints as three
    // quoted parts; an empty path prints as []. Quotes inside a description come out escaped, and
    // a missing underlying error reads nil.
    const Case cases[] = {
        {nullptr, "unknown error"},
        {&unauthorized, "ZerezozuError (code: unauthorized message: Session expired)"},
        {&violation, "ZerezozuError (code: authCannotUnboundLast message: last one)"},
        {&plain, "disk full"},
        {&mismatch,
         "DecodingError (typeMismatch type: String, context: Context(codingPath: [\"options\", "
         "\"Index 0\", \"title\"], debugDescription: \"Expected a string\", underlyingError: "
         "nil))"},
        {&missingValue,
         "DecodingError (valueNotFound type: Float, context: Context(codingPath: [\"options\", "
         "\"Index 0\", \"weight\"], debugDescription: \"Found null\", underlyingError: nil))"},
        // No space after "context:" for a missing key.
        {&missingKey,
         "DecodingError (keyNotFound key: CodingKeys(stringValue: \"name\", intValue: nil), "
         "context:Context(codingPath: [\"options\", \"Index 0\"], debugDescription: \"No value "
         "for key \\\"name\\\"\", underlyingError: nil))"},
        {&corrupted, "DecodingError (dataCorrupted: context: Context(codingPath: [], "
                     "debugDescription: \"Not valid JSON\", underlyingError: unexpected end))"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Log::describe(c.error), c.expected);
    }

    // The message comes first, then "error:" and the same text that describe() returns.
    Log::error("request_failed", &unauthorized);
    EXPECT_EQ(written(), (std::vector<std::string>{
                             "[error] 💣 [LogTests] request_failed error: ZerezozuError (code: "
                             "unauthorized message: Session expired)"}));
}

TEST_F(LogTest, ADecodingFailureOfTheCoderIsDescribedByItsKind) {
    try {
        // The code is present but the message is not, so the decoder throws for the key "message".
        ZerezozuCore::JsonDecoder().decode<ZerezozuError>(R"({"code": "UNAUTHORIZED"})");
        // Without this line, a decode that succeeded would let the test pass without checking
        // anything.
        FAIL() << "a missing message must not decode";
    } catch (const DecodingError &error) {
        // Only the start is compared, up to the opening of the context, so the decoder's own
        // wording of the path and description may change freely.
        EXPECT_TRUE(Log::describe(&error).starts_with(
            "DecodingError (keyNotFound key: CodingKeys(stringValue: \"message\", intValue: nil), "
            "context:Context("))
            << Log::describe(&error);
    }
}
