#pragma once

#include "Platform/Watch/WatchSession.h"
#include "ZerezozuCore/Scheduler.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Platform::Watch {

// A paired watch with the app installed that lives in a folder: every application context the
// app hands over is written to <folder>/ApplicationContext.json (pretty-printed, replaced
// atomically, mode 0600), so a user can see what the watch would get. A folder is never
// running the watch app, so it is not reachable and takes no messages.
//
// Activation completes as a task on the scheduler, the way the system answers later.
class FileWatchSession final : public WatchSession {
public:
    // The environment variable that names the folder of the desktop's watch.
    static constexpr std::string_view folderVariable = "WHEELWISE_WATCH_DIR";
    static constexpr std::string_view contextFileName = "ApplicationContext.json";

    // Activation completes on `scheduler`, or on the main scheduler of the moment when none is
    // given. The folder is made when the first context is written.
    explicit FileWatchSession(std::filesystem::path folder,
                              ZerezozuCore::Scheduler *scheduler = nullptr);
    ~FileWatchSession() override;

    const std::filesystem::path &folder() const { return m_folder; }
    std::filesystem::path contextFile() const { return m_folder / contextFileName; }

    void setDelegate(WatchSessionDelegate *delegate) override;
    void activate() override;

    ActivationState activationState() const override;
    bool isPaired() const override { return true; }
    bool isWatchAppInstalled() const override { return true; }
    bool isReachable() const override { return false; }

    void updateApplicationContext(const Payload &context) override;
    Payload applicationContext() const override;
    // Always fails with notReachable.
    void sendMessage(const Payload &message, ErrorHandler errorHandler) override;

    // The text the file holds for `context`: a JSON object with one member per entry. Bytes that
    // are JSON text are shown as that JSON; other bytes as {"data": "<Base64>"}. Throws
    // WatchSessionError (payloadUnsupportedTypes) for a value a watch cannot receive.
    static std::string contextJson(const Payload &context);

private:
    void completeActivation();

    std::filesystem::path m_folder;
    ZerezozuCore::Scheduler *m_scheduler;
    mutable std::mutex m_mutex;
    WatchSessionDelegate *m_delegate = nullptr;
    ActivationState m_state = ActivationState::notActivated;
    Payload m_context;
    // The scheduled activation holds it weakly, so one that runs after the session is gone
    // finds it expired and does nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Platform::Watch
