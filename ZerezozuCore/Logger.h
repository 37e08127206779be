#pragma once

#include <memory>
#include <source_location>
#include <string_view>

namespace ZerezozuCore {

// A destination for the core module's log lines. `file` is the caller's source file path.
class ZerezozuLoggerProtocol {
public:
    virtual ~ZerezozuLoggerProtocol() = default;

    virtual void debug(std::string_view message, std::string_view file) = 0;
    virtual void info(std::string_view message, std::string_view file) = 0;
    virtual void warn(std::string_view message, std::string_view file) = 0;
    virtual void error(std::string_view message, std::string_view file) = 0;
};

// The logger that the core module's lines go to; a program may replace it.
namespace ZerezozuLoggerConfig {

// The current logger: a DefaultLogger, made on first use, until a program sets its own.
std::shared_ptr<ZerezozuLoggerProtocol> logger();

// Later calls of Logger go to `logger`. Passing nullptr puts a DefaultLogger back.
void setLogger(std::shared_ptr<ZerezozuLoggerProtocol> logger);

} // namespace ZerezozuLoggerConfig

// The core module's logging facade. Each call reads the current logger once and forwards to it,
// with no level filter of its own; `file` defaults to the calling source file. Any thread.
namespace Logger {

void debug(std::string_view message,
           std::string_view file = std::source_location::current().file_name());
void info(std::string_view message,
          std::string_view file = std::source_location::current().file_name());
void warn(std::string_view message,
          std::string_view file = std::source_location::current().file_name());
void error(std::string_view message,
           std::string_view file = std::source_location::current().file_name());

} // namespace Logger

} // namespace ZerezozuCore
