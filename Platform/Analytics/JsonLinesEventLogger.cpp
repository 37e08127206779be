/*
 * Turns each event into one line of JSON and appends it to a file. logEvent() builds the text
 * before it takes the mutex, then makes the folders, opens, writes and closes under it, so no
 * descriptor stays open between events. A failure in any of these file steps ends the attempt
 * without telling the caller.
 */
#include "Platform/Analytics/JsonLinesEventLogger.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "ZerezozuCore/Date.h"

#include <cerrno>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace Platform::Analytics {

JsonLinesEventLogger::JsonLinesEventLogger(std::filesystem::path file)
    : m_file(std::move(file)) {}

std::filesystem::path JsonLinesEventLogger::defaultFile() {
    return StorageLocations::homeFolder() / "Library" / "analytics.jsonl";
}

// The dump is compact and line feeds inside texts are escaped, so the result is a single line
// whatever the event holds.
std::string JsonLinesEventLogger::line(const AnalyticsEvent &event, const std::string &time) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto &[key, value] : event.parameters) {
        // The visit keeps the value's own type, so a flag is written as true, not as "true" or 1.
        // A repeated key ends up with its last value here, while AnalyticsEvent::parameter() finds
        // the first.
        std::visit([&parameters, &key](const auto &v) { parameters[key] = v; }, value);
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["time"] = time;
    object["event"] = event.name;
    object["parameters"] = std::move(parameters);
    // Invalid UTF-8 in a text becomes U+FFFD rather than failing the line.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesEventLogger::logEvent(const AnalyticsEvent &event) {
    const std::string text = line(event, ZerezozuCore::Date::now().iso8601String()) + "\n";

    const std::lock_guard lock(m_mutex);
    // A result that converts to true is a failure, and the event is dropped.
    if (PrivateFiles::createFolders(m_file.parent_path())) {
        return;
    }
    const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    // One write per line: with O_APPEND the line lands whole at the end of the file.
    const char *data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // Interrupted before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        // After a short write, say 40 of 100 bytes, the loop goes on with the remaining 60.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
}

} // namespace Platform::Analytics
