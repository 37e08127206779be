/*
 * Picks the regional edition from three sources in order of precedence and refreshes the middle
 * one from the store. region() reads and keeps nothing, so a storefront answer that
 * storeStorefrontRegion() writes to the defaults shows up on the next read without any
 * notification. A refresh runs two callbacks, the storefront's answer and a scheduled time-out,
 * which share one Race record.
 */
#include "Zerezozu/Domain/Services/RegionResolver.h"

#include "Zerezozu/Domain/Utilities/Log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

RegionResolver &RegionResolver::shared() {
    static RegionResolver resolver;
    return resolver;
}

RegionResolver::RegionResolver()
    : RegionResolver(Environment{}) {}

// The storage takes its defaults from m_environment and not from the parameter, which has been
// moved from by then. This needs m_environment to stay declared before m_storefrontRegion.
RegionResolver::RegionResolver(Environment environment)
    : m_environment(std::move(environment))
    , m_storefrontRegion(storefrontRegionKey, std::nullopt, m_environment.standardDefaults) {}

RegionResolver::~RegionResolver() = default;

Region RegionResolver::region() const {
    if (accountRegionProvider) {
        if (const std::optional<Region> account = accountRegionProvider()) {
            return *account;
        }
    }
    if (const std::optional<Region> stored = m_storefrontRegion.get()) {
        return *stored;
    }
    return regionFromLocale(m_environment.currentLocale ? m_environment.currentLocale()
                                                        : RegionLocale::current());
}

// The whole three-letter code is compared: "chn" becomes "CHN" and gives cn, while "CN", "USA" and
// an empty text all give global.
Region RegionResolver::regionFromStorefrontCountry(const std::string &countryCode) {
    std::string upper = countryCode;
    // The unsigned char parameter matters, because std::toupper is undefined for negative char
    // values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "CHN" ? Region::cn : Region::global;
}

void RegionResolver::resolveStorefrontRegion(std::function<void()> completion) {
    // The store's answer and the time-out race; the first to arrive decides and the other finds
    // the race over.
    struct Race {
        bool decided = false;
        ZerezozuCore::TaskId timeout = ZerezozuCore::TaskId::none;
        std::function<void()> completion;
    };
    auto race = std::make_shared<Race>();
    race->completion = std::move(completion);
    // Both callbacks can outlive the resolver, so they test this weak pointer before they rely on
    // it.
    const std::weak_ptr<int> alive = m_alive;
    ZerezozuCore::Scheduler *const scheduler = &this->scheduler();

    const std::shared_ptr<Platform::Storefront::Storefront> storefront =
        m_environment.storefront ? m_environment.storefront
                                 : Platform::Storefront::Storefront::shared();
    // Scheduled before the store is asked, so that race->timeout already holds the id that the
    // answer cancels.
    race->timeout = scheduler->schedule(
        std::chrono::nanoseconds(storefrontRequestTimeoutNanoseconds), [race, alive] {
            if (race->decided) {
                return;
            }
            race->decided = true;
            if (!alive.expired()) {
                Log::info("region_storefront_timed_out");
            }
            if (race->completion) {
                race->completion();
            }
        });
    storefront->currentCountryCode(
        [this, race, alive, scheduler](std::optional<std::string> countryCode) {
            // If the resolver is gone, this returns with the race still undecided, and the
            // time-out then runs the completion. The test must come before any use of this.
            if (race->decided || alive.expired()) {
                return;
            }
            race->decided = true;
            scheduler->cancel(race->timeout);
            if (countryCode) {
                storeStorefrontRegion(*countryCode);
            } else {
                Log::info("region_storefront_unavailable");
            }
            // Runs after the region is stored, so a completion that calls region() already sees
            // the new answer.
            if (race->completion) {
                race->completion();
            }
        });
}

void RegionResolver::storeStorefrontRegion(const std::string &countryCode) {
    const Region region = regionFromStorefrontCountry(countryCode);
    const std::optional<Region> stored = m_storefrontRegion.get();
    // Logs a first answer or a changed one; a repeated answer stays silent.
    if (!stored || *stored != region) {
        Log::info("region_storefront_updated: " + countryCode + " -> " +
                  std::string(rawValue(region)));
    }
    // Written again when unchanged too: the latest answer is what is kept.
    m_storefrontRegion.set(region);
}

ZerezozuCore::Scheduler &RegionResolver::scheduler() const {
    return m_environment.scheduler ? *m_environment.scheduler : ZerezozuCore::mainScheduler();
}
