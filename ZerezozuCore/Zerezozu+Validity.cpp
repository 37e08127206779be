#include "ZerezozuCore/Weightable.h"
#include "ZerezozuCore/Zerezozu.h"

#include <algorithm>
#include <iterator>

namespace ZerezozuCore {

Zerezozu::ValidateType Zerezozu::validateType() const {
    if (name().empty()) {
        return ValidateType::emptyName;
    }
    const auto validCount = std::count_if(options().begin(), options().end(),
                                          [](const Option &option) { return option.isValid(); });
    if (validCount < 2) {
        return ValidateType::notEnoughOption;
    }
    return ValidateType::valid;
}

std::vector<Option> Zerezozu::validOptions() const {
    std::vector<Option> valid;
    std::copy_if(options().begin(), options().end(), std::back_inserter(valid),
                 [](const Option &option) { return option.isValid(); });
    return valid;
}

bool Zerezozu::isValid() const {
    return validateType() == ValidateType::valid;
}

bool Zerezozu::hasEnabledOptions() const {
    return std::any_of(options().begin(), options().end(), [](const Option &option) {
        return option.isValid() && option.enabled() &&
               (!option.weightAsSet() || *option.weightAsSet() > 0);
    });
}

bool Zerezozu::isEmpty() const {
    return name().empty() && std::none_of(options().begin(), options().end(),
                                          [](const Option &option) { return option.isValid(); });
}

bool Zerezozu::isWeightApplied() const {
    return std::any_of(options().begin(), options().end(), [](const Option &option) {
        return option.weightAsSet() && *option.weightAsSet() != 1.0f;
    });
}

float Zerezozu::totalWeight() const {
    float total = 0.0f;
    for (const Option &option : options()) {
        if (option.isValid()) {
            total += option.weight();
        }
    }
    return total;
}

std::optional<Zerezozu> Zerezozu::normalized() const {
    if (!isValid()) {
        return std::nullopt;
    }
    Zerezozu result = *this;
    result.setOptions(validOptions());
    return result;
}

std::optional<std::string> Zerezozu::draw() const {
    return draw(currentRandomSource());
}

std::optional<std::string> Zerezozu::draw(RandomSource &random) const {
    // Validity plays no part here: every enabled option of positive weight can come up.
    if (const std::optional<std::size_t> index = draw(options(), random)) {
        return options()[*index].name();
    }
    return std::nullopt;
}

std::optional<std::size_t> Zerezozu::draw(const std::vector<Option> &options) {
    return draw(options, currentRandomSource());
}

std::optional<std::size_t> Zerezozu::draw(const std::vector<Option> &options,
                                          RandomSource &random) {
    return weightedRandomIndex(options, random);
}

} // namespace ZerezozuCore
