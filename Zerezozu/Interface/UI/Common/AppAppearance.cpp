#include "Zerezozu/Interface/UI/Common/AppAppearance.h"

#include "Zerezozu/Interface/UI/Common/Look.h"

AppAppearance::AppAppearance(QObject *parent)
    : QObject(parent)
    , m_accentColor(Color::systemBlue()) {}

AppAppearance::~AppAppearance() {
    // What the screens show changes with this object gone: the provider falls back.
    Look::shared().refresh();
}

void AppAppearance::setAccentColor(const DynamicColor &accentColor) {
    if (m_accentColor == accentColor) {
        return;
    }
    m_accentColor = accentColor;
    emit accentColorChanged();
    Look::shared().refresh();
}

void AppAppearance::setAccentColorName(const std::optional<std::string> &text) {
    const std::optional<AccentColor> accent =
        text ? accentColorFromRawValue(*text) : std::optional<AccentColor>();
    setAccentColor(accent ? uiColor(*accent) : Color::systemBlue());
}

void AppAppearance::bindAccentColorProvider(AppAppearance *appearance) {
    UIColor::setAccentColorProvider([weak = QPointer<AppAppearance>(appearance)] {
        const AppAppearance *living = weak.data();
        return living != nullptr ? living->accentColor() : Color::systemBlue();
    });
    Look::shared().refresh();
}
