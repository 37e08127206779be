#pragma once

#include "Platform/Watch/ActivationState.h"
#include "Platform/Watch/WatchSessionDelegate.h"
#include "Platform/Watch/WatchSessionError.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform::Watch {

// The connection from the app to its companion watch app: one-way transfers of small
// dictionaries. The application context is the latest state the watch should see (each update
// replaces the previous one, and the watch gets it when it next can); a message goes at once
// and only while the watch app is reachable.
//
// Values of a payload are what a watch can receive: bytes (std::vector<std::uint8_t>), text
// (std::string), bool, integers (int, std::int64_t) and double.
class WatchSession {
public:
    using Payload = std::map<std::string, std::any>;
    using ErrorHandler = std::function<void(const WatchSessionError &)>;

    WatchSession() = default;
    WatchSession(const WatchSession &) = delete;
    WatchSession &operator=(const WatchSession &) = delete;
    virtual ~WatchSession();

    // The device's session: the one installed in its ServiceSlot (the app container's), else
    // the live one.
    static std::shared_ptr<WatchSession> defaultSession();
    // The device's own session, made on first use; none when this device talks to no watch. On
    // this desktop that is so unless WHEELWISE_WATCH_DIR names a folder, which then holds a
    // file-backed paired watch (FileWatchSession).
    static std::shared_ptr<WatchSession> liveSession();
    static bool isSupported();

    // The delegate is not owned; clear it (nullptr) before it goes.
    virtual void setDelegate(WatchSessionDelegate *delegate) = 0;
    // Starts the activation; the delegate hears how it ended, later.
    virtual void activate() = 0;

    virtual ActivationState activationState() const = 0;
    virtual bool isPaired() const = 0;
    virtual bool isWatchAppInstalled() const = 0;
    virtual bool isReachable() const = 0;

    // Replaces the application context. Throws WatchSessionError: not activated, or a value
    // the watch cannot receive, or the transfer failed.
    virtual void updateApplicationContext(const Payload &context) = 0;
    // The context last handed over; empty before the first.
    virtual Payload applicationContext() const = 0;

    // Sends a message without waiting for a reply; `errorHandler` (which may be empty) hears of a
    // failure, possibly on another thread.
    virtual void sendMessage(const Payload &message, ErrorHandler errorHandler) = 0;
};

} // namespace Platform::Watch
