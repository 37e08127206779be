#pragma once

#include "Platform/Storefront/Storefront.h"

#include <chrono>
#include <optional>
#include <string>

namespace Platform::Storefront {

// A storefront that answers with a configured country after a configured delay, both read from
// the environment by fromEnvironment(): WHEELWISE_STOREFRONT (a country code, or "none" for no
// storefront; default "USA") and WHEELWISE_STOREFRONT_DELAY_MS (default 0; "never" for a store
// that does not answer). The answer runs on the main scheduler.
class ConfiguredStorefront final : public Storefront {
public:
    struct Configuration {
        std::optional<std::string> countryCode = std::string("USA");
        // None: the store never answers.
        std::optional<std::chrono::milliseconds> delay = std::chrono::milliseconds(0);
    };

    explicit ConfiguredStorefront(Configuration configuration);

    static Configuration fromEnvironment();

    const Configuration &configuration() const { return m_configuration; }

    void currentCountryCode(Completion completion) override;

private:
    Configuration m_configuration;
};

} // namespace Platform::Storefront
