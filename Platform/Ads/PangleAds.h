#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Ads {

// What the Chinese network's client is started with.
struct PangleConfiguration {
    std::string appID;
    int ageGroup = 0;
    bool useMediation = false;
    // 1: dark interface, 0: light.
    int themeStatus = 0;
    int limitPersonalisedAds = 0;
    int limitProgrammaticAds = 0;
};

// The Chinese network's client.
class PangleAds {
public:
    // Whether the client started, and what failed when it did not. It may run on any thread, and
    // a client is known to run it more than once.
    using Completion = std::function<void(bool success, std::exception_ptr error)>;

    PangleAds() = default;
    PangleAds(const PangleAds &) = delete;
    PangleAds &operator=(const PangleAds &) = delete;
    virtual ~PangleAds();

    // Main thread.
    virtual void start(const PangleConfiguration &configuration, Completion completion) = 0;

    static std::shared_ptr<PangleAds> shared();
    // A LocalPangleAds, made on first use.
    static std::shared_ptr<PangleAds> live();
};

// A client with no ads to load. It checks the configuration as the network's client does (an
// application identifier of seven decimal digits) and reports from a worker thread of its own,
// as that client does. It requests nothing.
class LocalPangleAds final : public PangleAds {
public:
    void start(const PangleConfiguration &configuration, Completion completion) override;

    // What the last start was given; none before the first.
    std::optional<PangleConfiguration> configuration() const { return m_configuration; }

    static bool isValidAppID(const std::string &appID);

private:
    std::optional<PangleConfiguration> m_configuration;
};

} // namespace Platform::Ads
