#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelPresentation.h"

#include "Zerezozu/Domain/Extensions/Zerezozu+Utils.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelSpinWheelConfig.h"
#include "ZerezozuCore/WheelSettings.h"

#include <algorithm>
#include <string>

namespace {

using Parts = ZerezozuWheelPresentation;

int availableCount(const std::vector<ZerezozuCore::Option> &items) {
    return int(std::count_if(items.begin(), items.end(), [](const ZerezozuCore::Option &option) {
        return option.enabled() && option.weight() > 0;
    }));
}

ZerezozuWheelDisplayContext displayContext(const ZerezozuCore::Zerezozu &zerezozu,
                                           const std::vector<ZerezozuCore::Option> &items,
                                           std::string resultText,
                                           const ZerezozuWheelDisplaySettings &settings) {
    ZerezozuWheelDisplayContext context;
    context.title = zerezozu.name();
    context.icon = zerezozu.icon();
    context.resultText = std::move(resultText);
    context.availableOptionCount = availableCount(items);
    context.totalOptionCount = int(items.size());
    context.settings = settings;
    return context;
}

Parts decisionParts(const ZerezozuCore::Zerezozu &zerezozu,
                    const std::optional<ZerezozuCore::Option> &result, const Preference &preference,
                    const ZerezozuWheelAppearance &appearance) {
    const ZerezozuCore::WheelSettings settings = preference.wheelSettings().effective(zerezozu);
    std::vector<ZerezozuCore::Option> items = zerezozu.validOptions();
    ZerezozuWheelDisplayContext context = displayContext(
        zerezozu, items,
        result ? result->name() : std::string(ZerezozuCore::Zerezozu::resultPlaceholder),
        {settings.allowRepeats(), settings.hideWeights(), settings.speakResult()});
    SpinWheel::SpinWheelConfig config = spinWheelConfig(preference)
                                            .copyWith({.hideWeights = settings.hideWeights(),
                                                       .palette = appearance.palette,
                                                       .theme = appearance.theme.spinWheelTheme});
    return Parts(std::move(context), std::move(items), std::move(config), appearance.theme, true,
                 true);
}

Parts catalogParts(const ZerezozuWheelSurface::CatalogPreviewCase &card) {
    const ZerezozuCore::Zerezozu sample = makeDefaultZerezozu();
    std::vector<ZerezozuCore::Option> items = sample.validOptions();
    std::string resultText = items.empty() ? std::string(ZerezozuCore::Zerezozu::resultPlaceholder)
                                           : items.front().name();
    ZerezozuWheelDisplayContext context =
        displayContext(sample, items, std::move(resultText),
                       {ZerezozuCore::WheelSettings::defaultAllowRepeats,
                        ZerezozuCore::WheelSettings::defaultHideWeights,
                        ZerezozuCore::WheelSettings::defaultSpeakResult});
    SpinWheel::SpinWheelConfig config(false, false, 4.0, false, card.palette,
                                      card.theme.spinWheelTheme, 0,
                                      SpinWheel::SpinWheelState::idle());
    return Parts(std::move(context), std::move(items), std::move(config), card.theme, false,
                 card.focus == ZerezozuWheelCatalogPreviewFocus::theme);
}

Parts parts(const ZerezozuWheelSurface &surface) {
    return std::visit(
        [](const auto &value) -> Parts {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, ZerezozuWheelSurface::ZerezozuCase>) {
                return decisionParts(value.zerezozu, value.result, value.preference,
                                     ZerezozuWheelAppearance(value.preference));
            } else if constexpr (std::is_same_v<Case,
                                                ZerezozuWheelSurface::AppearancePreviewCase>) {
                return decisionParts(value.zerezozu, value.result, value.preference,
                                     value.appearance);
            } else {
                return catalogParts(value);
            }
        },
        surface.value());
}

} // namespace

ZerezozuWheelPresentation::ZerezozuWheelPresentation(const ZerezozuWheelSurface &surface)
    : ZerezozuWheelPresentation(parts(surface)) {}

ZerezozuWheelPresentation::ZerezozuWheelPresentation(ZerezozuWheelDisplayContext display_,
                                                     std::vector<ZerezozuCore::Option> items_,
                                                     SpinWheel::SpinWheelConfig config_,
                                                     ZerezozuWheelTheme theme_,
                                                     bool allowsWheelInteraction_,
                                                     bool usesThemeLayout_)
    : display(std::move(display_))
    , items(std::move(items_))
    , config(std::move(config_))
    , theme(std::move(theme_))
    , allowsWheelInteraction(allowsWheelInteraction_)
    , usesThemeLayout(usesThemeLayout_) {}
