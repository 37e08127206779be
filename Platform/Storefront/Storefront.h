#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Storefront {

// The app store's storefront of this installation: which country's store the user buys from.
// The answer comes later, on the main scheduler; it may never come.
class Storefront {
public:
    // The three-letter country code of the current storefront ("CHN", "USA"); none when there is
    // no current storefront.
    using Completion = std::function<void(std::optional<std::string> countryCode)>;

    Storefront() = default;
    Storefront(const Storefront &) = delete;
    Storefront &operator=(const Storefront &) = delete;
    virtual ~Storefront();

    // Asks for the current storefront; `completion` runs at most once, never before this
    // returns.
    virtual void currentCountryCode(Completion completion) = 0;

    // The installation's storefront: the one installed in its ServiceSlot (the app
    // container's), else the live one.
    static std::shared_ptr<Storefront> shared();
    // A ConfiguredStorefront from the environment, made on first use.
    static std::shared_ptr<Storefront> live();
};

} // namespace Platform::Storefront
