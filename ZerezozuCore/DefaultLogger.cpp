/*
 * Turns a message and its source path into one tagged line and hands it to a sink. The info, warn
 * and error calls differ only in the level they pass to write, which builds the line and calls the
 * sink. Without a sink of the caller's, lines go to writeToSystem, which opens the system log on
 * first use.
 */
#include "ZerezozuCore/DefaultLogger.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <syslog.h>
#include <utility>

namespace ZerezozuCore {

namespace {

constexpr const char *logIdent = "com.larkfen.zerezozu";
constexpr const char *logCategory = "ZerezozuCore";

int syslogPriority(DefaultLogger::Level level) {
    return level == DefaultLogger::Level::info ? LOG_INFO : LOG_ERR;
}

void writeToSystem(DefaultLogger::Level level, std::string_view line) {
    static std::once_flag opened;
    // Once for all threads. openlog may keep the pointer it is given, so logIdent has to be a
    // constant that outlives the call.
    std::call_once(opened, [] { openlog(logIdent, LOG_PID, LOG_USER); });

    const int priority = syslogPriority(level);
    // The system's own switch for this type: setlogmask(0) reads the mask without changing it.
    if ((setlogmask(0) & LOG_MASK(priority)) != 0) {
        // The view need not end in a NUL, hence the explicit length; as an argument, a "%" in the
        // message is not read as a format.
        syslog(priority, "%s: %.*s", logCategory, static_cast<int>(line.size()), line.data());
    }
    // One call per line, so lines from different threads do not interleave.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

// The last non-empty piece of `text` between `separator`s, or the first one.
std::optional<std::string_view> nonEmptyPiece(std::string_view text, char separator, bool last) {
    // Empty pieces are skipped: "a//" split at "/" gives "a", and empty text gives none.
    std::optional<std::string_view> found;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            found = text.substr(start, end - start);
            if (!last) {
                return found;
            }
        }
        start = end + 1;
    }
    return found;
}

} // namespace

// An empty function is swapped for the default, so write can call m_sink unchecked.
DefaultLogger::DefaultLogger(Sink sink)
    : m_sink(sink ? std::move(sink) : Sink(writeToSystem)) {}

void DefaultLogger::debug(std::string_view, std::string_view) {
    // Debug lines are dropped.
}

void DefaultLogger::info(std::string_view message, std::string_view file) {
    write(Level::info, message, file);
}

void DefaultLogger::warn(std::string_view message, std::string_view file) {
    write(Level::error, message, file);
}

void DefaultLogger::error(std::string_view message, std::string_view file) {
    write(Level::error, message, file);
}

// "ZerezozuCore/Delay.cpp" gives "Delay", and ".hidden.txt" gives "hidden".
std::string DefaultLogger::fileTag(std::string_view file) {
    const auto name = nonEmptyPiece(file, '/', true);
    if (!name) {
        return {};
    }
    const auto stem = nonEmptyPiece(*name, '.', false);
    return stem ? std::string(*stem) : std::string();
}

void DefaultLogger::write(Level level, std::string_view message, std::string_view file) const {
    std::string line;
    const std::string tag = fileTag(file);
    // The 3 is for the two brackets and the space.
    line.reserve(tag.size() + message.size() + 3);
    line.append("[").append(tag).append("] ").append(message);
    // The sink gets a view of a local string, so one that keeps the line must copy it.
    m_sink(level, line);
}

} // namespace ZerezozuCore
