#include "Platform/Storefront/Storefront.h"

#include "Platform/Storefront/ConfiguredStorefront.h"

#include <mutex>

namespace Platform::Storefront {

namespace {

std::mutex sharedMutex;
std::shared_ptr<Storefront> sharedStorefront;

} // namespace

Storefront::~Storefront() = default;

std::shared_ptr<Storefront> Storefront::shared() {
    const std::lock_guard lock(sharedMutex);
    if (!sharedStorefront) {
        sharedStorefront =
            std::make_shared<ConfiguredStorefront>(ConfiguredStorefront::fromEnvironment());
    }
    return sharedStorefront;
}

void Storefront::setShared(std::shared_ptr<Storefront> storefront) {
    const std::lock_guard lock(sharedMutex);
    sharedStorefront = std::move(storefront);
}

} // namespace Platform::Storefront
