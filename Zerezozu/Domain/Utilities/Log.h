#pragma once

#include <QString>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>

// The app's log. Each line names its level and the caller's source file ("[info] [ZerezozuStore]
// loaded"), and an error line adds a readable description of the error. Lines go to every
// logger installed by setupLogging(): the system log and the rolling file log; before that they
// reach no logger. Info and warning lines are queued and written in order by the log's worker
// thread; an error line is written, after everything queued before it, before error() returns.
// Any thread; logging never fails its caller.
//
// `file` is the caller's source file, filled in by default.
namespace Log {

void info(std::string_view message,
          std::string_view file = std::source_location::current().file_name());
void info(const QString &message,
          std::string_view file = std::source_location::current().file_name());

void warn(std::string_view message,
          std::string_view file = std::source_location::current().file_name());
void warn(const QString &message,
          std::string_view file = std::source_location::current().file_name());

void error(std::string_view message, const std::exception *error = nullptr,
           std::string_view file = std::source_location::current().file_name());
void error(const QString &message, const std::exception *error = nullptr,
           std::string_view file = std::source_location::current().file_name());

// A string literal converts to both std::string_view and QString; these pick the first.
inline void info(const char *message,
                 std::string_view file = std::source_location::current().file_name()) {
    info(message ? std::string_view(message) : std::string_view(), file);
}
inline void warn(const char *message,
                 std::string_view file = std::source_location::current().file_name()) {
    warn(message ? std::string_view(message) : std::string_view(), file);
}
inline void error(const char *message, const std::exception *error = nullptr,
                  std::string_view file = std::source_location::current().file_name()) {
    Log::error(message ? std::string_view(message) : std::string_view(), error, file);
}

// The text an error line ends with: "unknown error" without an error, the log description of a
// Log::Describable error (a backend error's), the kind and context of a decoding error, else the
// error's own description.
std::string describe(const std::exception *error);

} // namespace Log
