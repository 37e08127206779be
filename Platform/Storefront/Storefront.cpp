/*
 * Chooses the storefront the app talks to, falling back to one built from the environment.
 */
#include "Platform/Storefront/Storefront.h"

#include "Platform/Storefront/ConfiguredStorefront.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform::Storefront {

Storefront::~Storefront() = default;

std::shared_ptr<Storefront> Storefront::live() {
    // Built once, so later changes to the environment variables have no effect.
    static const std::shared_ptr<Storefront> configured =
        std::make_shared<ConfiguredStorefront>(ConfiguredStorefront::fromEnvironment());
    return configured;
}

std::shared_ptr<Storefront> Storefront::shared() {
    return ZerezozuCore::ServiceSlot<Storefront>::installedOr(&live);
}

} // namespace Platform::Storefront
