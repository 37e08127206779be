#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/OptionOperations.h"

#include "ZerezozuCore/StableSort.h"
#include "ZerezozuCore/Text.h"

#include <QString>
#include <string>

using ZerezozuCore::Option;

namespace {

std::string trimmedName(const Option &option) {
    return QString::fromStdString(option.name()).trimmed().toStdString();
}

} // namespace

namespace OptionOperations {

void removeTrailingEmpty(std::vector<Option> &options) {
    while (!options.empty() && trimmedName(options.back()).empty()) {
        options.pop_back();
    }
}

bool setEmptyWeight(std::vector<Option> &options, float value) {
    if (!(value >= Option::minWeight && value <= Option::maxWeight)) {
        return false;
    }
    for (Option &option : options) {
        if (!option.weightAsSet()) {
            option.setWeight(value);
        }
    }
    return true;
}

std::size_t removeDuplicates(std::vector<Option> &options) {
    std::vector<Option> kept;
    std::vector<std::string> keptNames;
    std::size_t dropped = 0;
    for (const Option &option : options) {
        const std::string name = ZerezozuCore::Text::nfc(trimmedName(option));
        bool duplicate = false;
        for (const std::string &keptName : keptNames) {
            if (keptName == name) {
                duplicate = true;
                break;
            }
        }
        if (duplicate) {
            ++dropped;
            continue;
        }
        keptNames.push_back(name);
        kept.push_back(option);
    }
    if (dropped > 0) {
        options = std::move(kept);
    }
    return dropped;
}

void sortByName(std::vector<Option> &options) {
    ZerezozuCore::stableSort(
        options.begin(), options.end(), [](const Option &lhs, const Option &rhs) {
            return ZerezozuCore::Text::localizedCompare(lhs.name(), rhs.name()) < 0;
        });
}

} // namespace OptionOperations
