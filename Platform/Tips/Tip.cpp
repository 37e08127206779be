/*
 * Works out a tip's status afresh from the datastore on each call, so the tip itself holds no
 * state. status() builds on invalidationReason(), and recordDisplay() on status().
 */
#include "Platform/Tips/Tip.h"

namespace Platform::Tips {

Tip::~Tip() = default;

std::optional<InvalidationReason> Tip::invalidationReason(const Datastore &store) const {
    const std::string tipID = id();
    if (const auto reason = store.invalidationReason(tipID)) {
        return reason;
    }
    const std::optional<int> maximum = options().maxDisplayCount;
    // Covers a tip with no stored reason whose count is already at the limit, for example 4
    // displays when the maximum is now 3.
    if (maximum && store.displayCount(tipID) >= *maximum) {
        return InvalidationReason::displayCountExceeded;
    }
    return std::nullopt;
}

TipStatus Tip::status(const Datastore &store) const {
    // Comes first, so a closed tip reads as invalidated even before the datastore is configured.
    if (invalidationReason(store)) {
        return TipStatus::invalidated;
    }
    if (!store.isConfigured()) {
        return TipStatus::pending;
    }
    for (const Rule &rule : rules()) {
        if (!rule.holds(store)) {
            return TipStatus::pending;
        }
    }
    return TipStatus::available;
}

bool Tip::shouldDisplay(const Datastore &store) const {
    return status(store) == TipStatus::available;
}

void Tip::recordDisplay(Datastore &store) const {
    if (!shouldDisplay(store)) {
        return;
    }
    const std::string tipID = id();
    store.recordDisplay(tipID);
    const std::optional<int> maximum = options().maxDisplayCount;
    // With a maximum of 3, the third display raises the count to 3 and stores the reason.
    if (maximum && store.displayCount(tipID) >= *maximum) {
        store.invalidate(tipID, InvalidationReason::displayCountExceeded);
    }
}

void Tip::invalidate(InvalidationReason reason, Datastore &store) const {
    store.invalidate(id(), reason);
}

} // namespace Platform::Tips
