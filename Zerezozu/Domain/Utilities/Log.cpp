/*
 * Builds the text of a log line and hands it to the shared log. Each public function first checks
 * that its level is enabled, then puts the level and the caller's file tag before the message, and
 * passes the line to write(), which fills the message record. Error lines also end with the text
 * from describe(). The QString overloads convert and forward, so filtering and formatting happen
 * in one place per level.
 */
#include "Zerezozu/Domain/Utilities/Log.h"

#include "Platform/Logging/LogSettings.h"
#include "Platform/Logging/SharedLog.h"
#include "Zerezozu/Domain/Utilities/LogDescribable.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/DefaultLogger.h"

#include <utility>

namespace Log {

namespace {

using Platform::Logging::LogFlag;

// Hands one line to the shared log. The message record names this file and the logging
// function, not the caller: the caller is named by the tag in the text.
void write(LogFlag flag, std::string_view function, std::string line,
           std::source_location here = std::source_location::current()) {
    Platform::Logging::LogMessage message;
    message.message = std::move(line);
    message.flag = flag;
    message.function = std::string(function);
    message.file = here.file_name();
    // An error line is synchronous whatever the setting says; the setting decides only for the
    // other levels.
    const bool asynchronous =
        flag != LogFlag::error && Platform::Logging::LogSettings::asynchronousLogging();
    Platform::Logging::SharedLog::shared().log(asynchronous, std::move(message));
}

bool enabled(LogFlag flag) {
    return Platform::Logging::LogSettings::dynamicLogLevel().contains(flag);
}

// The level brings its own brackets and trailing space: "[info] ", a file tag "ZerezozuStore" and
// "loaded" give "[info] [ZerezozuStore] loaded".
std::string tagged(std::string_view level, std::string_view file, std::string_view message) {
    std::string line;
    const std::string tag = ZerezozuCore::DefaultLogger::fileTag(file);
    // The brackets and the space around the tag take three characters, so 4 more than the parts is
    // enough to append without growing again.
    line.reserve(level.size() + tag.size() + message.size() + 4);
    line.append(level).append("[").append(tag).append("] ").append(message);
    return line;
}

std::string describeDecodingError(const ZerezozuCore::DecodingError &error) {
    using Kind = ZerezozuCore::DecodingError::Kind;
    switch (error.kind()) {
    // Both kinds carry a type and share one form; kindName() tells them apart in the text.
    case Kind::TypeMismatch:
    case Kind::ValueNotFound:
        return "DecodingError (" + error.kindName() + " type: " + error.type() +
               ", context: " + error.contextDescription() + ")";
    case Kind::KeyNotFound:
        // No space after "context:" for a missing key: the line keeps the form log readers expect.
        return "DecodingError (keyNotFound key: " + error.codingKeyDescription() +
               ", context:" + error.contextDescription() + ")";
    case Kind::DataCorrupted:
        return "DecodingError (dataCorrupted: context: " + error.contextDescription() + ")";
    }
    return "DecodingError (Unknown error)";
}

} // namespace

std::string describe(const std::exception *error) {
    if (error == nullptr) {
        return "unknown error";
    }
    // The error's own wording comes first, so it wins over the checks below. Describable is not a
    // std::exception, so this cast crosses to another base of the same object and depends on its
    // runtime type.
    if (const auto *describable = dynamic_cast<const Describable *>(error)) {
        return describable->logDescription();
    }
    if (const auto *decoding = dynamic_cast<const ZerezozuCore::DecodingError *>(error)) {
        return describeDecodingError(*decoding);
    }
    const char *description = error->what();
    // Building a std::string from a null pointer is undefined, so a null description becomes empty
    // text.
    return description ? std::string(description) : std::string();
}

void info(std::string_view message, std::string_view file) {
    // Checked before the line is built, so a disabled level costs no formatting.
    if (!enabled(LogFlag::info)) {
        return;
    }
    try {
        write(LogFlag::info, "info", tagged("[info] ", file, message));
    } catch (...) {
        // Logging never fails its caller.
    }
}

void info(const QString &message, std::string_view file) {
    // The temporary string lives until this call returns, long enough for the view into it.
    info(std::string_view(message.toStdString()), file);
}

void warn(std::string_view message, std::string_view file) {
    if (!enabled(LogFlag::warning)) {
        return;
    }
    try {
        write(LogFlag::warning, "warn", tagged("[warn] ", file, message));
    } catch (...) {
    }
}

void warn(const QString &message, std::string_view file) {
    warn(std::string_view(message.toStdString()), file);
}

void error(std::string_view message, const std::exception *error, std::string_view file) {
    if (!enabled(LogFlag::error)) {
        return;
    }
    try {
        std::string line = tagged("[error] 💣 ", file, message);
        // Describing the error runs inside the try block too, so an exception thrown there drops
        // the line instead of reaching the caller.
        line.append(" error: ").append(describe(error));
        write(LogFlag::error, "error", std::move(line));
    } catch (...) {
    }
}

void error(const QString &message, const std::exception *error, std::string_view file) {
    // Qualified because the parameter `error` hides the function of that name.
    Log::error(std::string_view(message.toStdString()), error, file);
}

} // namespace Log
