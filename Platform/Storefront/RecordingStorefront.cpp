/*
 * Queues storefront requests, empty completions included, until answer() releases them together.
 */
#include "Platform/Storefront/RecordingStorefront.h"

#include <utility>

namespace Platform::Storefront {

void RecordingStorefront::currentCountryCode(Completion completion) {
    ++m_requestCount;
    m_pending.push_back(std::move(completion));
}

void RecordingStorefront::answer(std::optional<std::string> countryCode) {
    std::vector<Completion> pending;
    // Emptying the member first lets a completion ask again: that request waits for the next
    // answer().
    pending.swap(m_pending);
    for (Completion &completion : pending) {
        if (completion) {
            completion(countryCode);
        }
    }
}

} // namespace Platform::Storefront
