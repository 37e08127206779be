/*
 * Chooses the session the app talks to. An installed session comes first, and otherwise the live
 * one, which depends on an environment variable and may be null.
 */
#include "Platform/Watch/WatchSession.h"

#include "Platform/Watch/FileWatchSession.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Platform::Watch {

namespace {

std::shared_ptr<WatchSession> makeDefaultSession() {
    const char *folder = std::getenv(std::string(FileWatchSession::folderVariable).c_str());
    if (folder == nullptr || *folder == '\0') {
        return nullptr;
    }
    std::error_code error;
    // Made absolute now, so a later change of working directory can't move the folder: "watch"
    // started from /home/a stays /home/a/watch.
    std::filesystem::path path = std::filesystem::absolute(folder, error);
    if (error) {
        return nullptr;
    }
    return std::make_shared<FileWatchSession>(path.lexically_normal());
}

} // namespace

WatchSessionDelegate::~WatchSessionDelegate() = default;

WatchSession::~WatchSession() = default;

std::shared_ptr<WatchSession> WatchSession::liveSession() {
    // Runs once, and a null result is kept too: setting the variable afterwards has no effect.
    static const std::shared_ptr<WatchSession> session = makeDefaultSession();
    return session;
}

std::shared_ptr<WatchSession> WatchSession::defaultSession() {
    return ZerezozuCore::ServiceSlot<WatchSession>::installedOr(&liveSession);
}

bool WatchSession::isSupported() {
    return defaultSession() != nullptr;
}

} // namespace Platform::Watch
