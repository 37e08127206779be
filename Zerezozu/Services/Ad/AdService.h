#pragma once

#include <exception>
#include <functional>
#include <string_view>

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
