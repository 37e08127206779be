#pragma once

#include "Platform/Logging/LogMessage.h"

namespace Platform::Logging {

// A destination of log lines. The shared log calls a logger from its worker thread, one line at
// a time and in the order the lines were logged; a logger added to more than one shared log
// must guard its own state.
class AbstractLogger {
public:
    AbstractLogger() = default;
    AbstractLogger(const AbstractLogger &) = delete;
    AbstractLogger &operator=(const AbstractLogger &) = delete;
    virtual ~AbstractLogger() = default;

    virtual void logMessage(const LogMessage &message) = 0;

    // Pushes whatever the logger buffers to its destination. The shared log calls it after each
    // synchronous line, so an error line is on disk before the call that logged it returns.
    virtual void flush() {}
};

} // namespace Platform::Logging
