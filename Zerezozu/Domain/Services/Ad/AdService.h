#pragma once

#include <QMetaObject>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

namespace Platform {
class AppLifecycle;
}

// What the launch's splash ad reports.
enum class SplashAdEvent {
    willShow,
    didShow,
    didClose,
    skipped,
    error,
};

std::string_view caseName(SplashAdEvent event);

// A region's ad network: sets itself up (consent, tracking authorisation, the network's client).
class AdService {
public:
    // Called once the set-up has ended: with no error on success, else with what failed.
    using Completion = std::function<void(std::exception_ptr error)>;

    AdService() = default;
    AdService(const AdService &) = delete;
    AdService &operator=(const AdService &) = delete;
    virtual ~AdService() = default;

    virtual void setup(Completion completion) = 0;
};

// Asks the user whether the app may track them, once: a user who has decided is never asked
// again. Main thread.
class ATTHelper {
public:
    ATTHelper() = delete;

    // True when tracking is authorised. An undecided user is asked once the app is active (at a
    // cold start, not before it has become so). `completion` runs once, on the main thread; at
    // once when the user has decided. Never fails, and goes on when its caller stops waiting.
    static void requestTrackingAuthorization(std::function<void(bool authorized)> completion);

    // The pending wait for the app to become active: one while a request waits, else none.
    static std::vector<QMetaObject::Connection> &cancellables();

private:
    static Platform::AppLifecycle &lifecycle();
    static void request(std::function<void(bool authorized)> completion);
};
