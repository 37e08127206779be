/*
 * Answers storefront requests from a Configuration fixed at construction, which fromEnvironment()
 * fills from the process environment. Each request becomes one delayed task on the main scheduler,
 * so several may wait at once.
 */
#include "Platform/Storefront/ConfiguredStorefront.h"

#include "ZerezozuCore/Scheduler.h"

#include <QByteArray>
#include <QtGlobal>
#include <utility>

namespace Platform::Storefront {

ConfiguredStorefront::ConfiguredStorefront(Configuration configuration)
    : m_configuration(std::move(configuration)) {}

ConfiguredStorefront::Configuration ConfiguredStorefront::fromEnvironment() {
    Configuration configuration;
    if (qEnvironmentVariableIsSet("WHEELWISE_STOREFRONT")) {
        // Unset keeps the default country, while set but blank counts as "none".
        const QByteArray country = qgetenv("WHEELWISE_STOREFRONT").trimmed();
        if (country.isEmpty() || country == "none") {
            configuration.countryCode = std::nullopt;
        } else {
            configuration.countryCode = country.toStdString();
        }
    }
    if (qEnvironmentVariableIsSet("WHEELWISE_STOREFRONT_DELAY_MS")) {
        const QByteArray delay = qgetenv("WHEELWISE_STOREFRONT_DELAY_MS").trimmed();
        bool ok = false;
        const long long milliseconds = delay.toLongLong(&ok);
        // "never" does not parse as a number, so its text is tested first. Negative or unparsable
        // text, such as "-5" or "2s", keeps the default delay.
        if (delay == "never") {
            configuration.delay = std::nullopt;
        } else if (ok && milliseconds >= 0) {
            configuration.delay = std::chrono::milliseconds(milliseconds);
        }
    }
    return configuration;
}

void ConfiguredStorefront::currentCountryCode(Completion completion) {
    if (!m_configuration.delay || !completion) {
        return;
    }
    // The closure owns copies and does not capture this object, which may be gone when it runs.
    ZerezozuCore::mainScheduler().schedule(
        *m_configuration.delay,
        [completion = std::move(completion), countryCode = m_configuration.countryCode] {
            completion(countryCode);
        });
}

} // namespace Platform::Storefront
