#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Storefront/Storefront.h"
#include "Zerezozu/Domain/Extensions/UserDefaults+Utils.h"
#include "Zerezozu/Domain/Models/Region.h"
#include "ZerezozuCore/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Decides which regional edition is current: the signed-in account's region, else the region of
// the store's storefront as last resolved, else the one the locale implies. Main thread.
class RegionResolver {
public:
    static constexpr std::uint64_t storefrontRequestTimeoutNanoseconds = 3'000'000'000;
    static constexpr const char *storefrontRegionKey = "region_resolver_storefront_region";

    struct Environment {
        Platform::UserDefaults standardDefaults = Platform::UserDefaults::standard();
        // None: the installation's shared storefront, looked up at each request.
        std::shared_ptr<Platform::Storefront::Storefront> storefront;
        std::function<RegionLocale()> currentLocale = &RegionLocale::current;
        // None: the main scheduler.
        ZerezozuCore::Scheduler *scheduler = nullptr;
    };

    // The resolver of the process, made on first use.
    static RegionResolver &shared();

    RegionResolver();
    explicit RegionResolver(Environment environment);
    RegionResolver(const RegionResolver &) = delete;
    RegionResolver &operator=(const RegionResolver &) = delete;
    ~RegionResolver();

    // The signed-in account's region, asked anew on every read; none, or no provider: nobody is
    // signed in. The app container binds it to its login manager.
    std::function<std::optional<Region>()> accountRegionProvider;

    // Evaluated anew on every read.
    Region region() const;
    std::optional<Region> storefrontRegion() const { return m_storefrontRegion.get(); }

    // Asks the storefront, waiting at most storefrontRequestTimeoutNanoseconds, and remembers the
    // region its country implies. A time-out or no storefront keeps the remembered value.
    // `completion` runs once it is decided, never before this returns; never fails.
    void resolveStorefrontRegion(std::function<void()> completion = {});

    // The region a storefront country code implies: cn for "CHN" in any letter case.
    static Region regionFromStorefrontCountry(const std::string &countryCode);

private:
    ZerezozuCore::Scheduler &scheduler() const;
    void storeStorefrontRegion(const std::string &countryCode);

    Environment m_environment;
    Storage<std::optional<Region>> m_storefrontRegion;
    // Expires with the resolver, so answers that come later find nothing to write to.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
