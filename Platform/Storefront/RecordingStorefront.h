#pragma once

#include "Platform/Storefront/Storefront.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Storefront {

// A storefront for tests: keeps every request until the test answers it.
class RecordingStorefront final : public Storefront {
public:
    void currentCountryCode(Completion completion) override;

    std::size_t requestCount() const { return m_requestCount; }
    std::size_t pendingCount() const { return m_pending.size(); }

    // Answers every pending request with `countryCode`.
    void answer(std::optional<std::string> countryCode);

private:
    std::size_t m_requestCount = 0;
    std::vector<Completion> m_pending;
};

} // namespace Platform::Storefront
