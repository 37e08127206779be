#include "Intentra/DefaultZerezozu.h"

#include "Intentra/Localizable.h"
#include "ZerezozuCore/Locale.h"

#include <array>
#include <string_view>
#include <vector>

namespace Intentra {

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

Zerezozu makeDefaultZerezozu() {
    static constexpr std::array<std::string_view, 6> optionKeys = {
        "zerezozu_default_option_1", "zerezozu_default_option_2", "zerezozu_default_option_3",
        "zerezozu_default_option_4", "zerezozu_default_option_5", "zerezozu_default_option_6",
    };
    // One reading of the locale, so every text of the decision is in the same language.
    const ZerezozuCore::Locale locale = ZerezozuCore::Locale::current();

    std::vector<Option> options;
    options.reserve(optionKeys.size());
    for (const std::string_view key : optionKeys) {
        // No id, flag, weight or colour of their own: each gets a new id, is enabled, weighs 1.
        options.emplace_back(Option::Init{.name = localizedString(key, locale)});
    }
    std::string icon = localizedString("zerezozu_default_icon", locale);
    std::string name = localizedString("zerezozu_default_question", locale);
    return Zerezozu({
        .icon = std::move(icon),
        .name = std::move(name),
        .options = std::move(options),
    });
}

} // namespace Intentra
