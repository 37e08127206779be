#pragma once

#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelAppearance.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelCatalogPreviewFocus.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelTheme.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <variant>

// What a wheel is to show, one of three cases:
// - `zerezozu`: a decision with the result shown now (none before a spin) in the appearance the
//   preference chooses (the wheel screen, the shared-decision preview);
// - `appearancePreview`: the same with an appearance under trial (the appearance picker's live
//   preview);
// - `catalogPreview`: the sample decision in one theme and palette, as a still picture (the
//   picker's cards).
//
// A C++ value. QML only passes it along, as the value type `zerezozuWheelSurface`: a view model
// publishes one and the screen binds it, `ZerezozuWheel { surface: viewModel.surface }`.
// A default-made surface is the `zerezozu` case of an empty decision (no options) with the
// default preference.
class ZerezozuWheelSurface {
    Q_GADGET
    QML_VALUE_TYPE(zerezozuWheelSurface)

public:
    struct ZerezozuCase {
        ZerezozuCore::Zerezozu zerezozu;
        std::optional<ZerezozuCore::Option> result;
        Preference preference;
    };
    struct AppearancePreviewCase {
        ZerezozuCore::Zerezozu zerezozu;
        std::optional<ZerezozuCore::Option> result;
        Preference preference;
        ZerezozuWheelAppearance appearance;
    };
    struct CatalogPreviewCase {
        ZerezozuWheelTheme theme;
        SpinWheel::WheelPalette palette;
        ZerezozuWheelCatalogPreviewFocus focus;
    };
    using Value = std::variant<ZerezozuCase, AppearancePreviewCase, CatalogPreviewCase>;

    ZerezozuWheelSurface();

    static ZerezozuWheelSurface zerezozu(ZerezozuCore::Zerezozu zerezozu,
                                         std::optional<ZerezozuCore::Option> result,
                                         Preference preference);
    static ZerezozuWheelSurface appearancePreview(ZerezozuCore::Zerezozu zerezozu,
                                                  std::optional<ZerezozuCore::Option> result,
                                                  Preference preference,
                                                  ZerezozuWheelAppearance appearance);
    static ZerezozuWheelSurface catalogPreview(ZerezozuWheelTheme theme,
                                               SpinWheel::WheelPalette palette,
                                               ZerezozuWheelCatalogPreviewFocus focus);

    const Value &value() const { return m_value; }

private:
    explicit ZerezozuWheelSurface(Value value)
        : m_value(std::move(value)) {}

    Value m_value;
};
