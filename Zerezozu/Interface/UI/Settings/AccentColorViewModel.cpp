#include "Zerezozu/Interface/UI/Settings/AccentColorViewModel.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/App/AppState.h"

#include <QVariantMap>

namespace {

QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

} // namespace

AccentColorViewModel::AccentColorViewModel(QObject *parent)
    : PreferenceOptionModel(parent) {}

void AccentColorViewModel::setAppState(AppState *appState) {
    if (m_appState == appState) {
        return;
    }
    m_appState = appState;
    emit changed();
}

QString AccentColorViewModel::currentColor() const {
    const std::optional<std::string> stored =
        preferenceStore() ? preferenceStore()->preference().accentColor() : std::nullopt;
    return stored ? QString::fromStdString(*stored) : QStringLiteral("blue");
}

QVariantList AccentColorViewModel::rows() const {
    const QString current = currentColor();
    QVariantList rows;
    for (const AccentColor color : accentColors) {
        const QString rawValue = text(::rawValue(color));
        rows.append(QVariantMap{
            {QStringLiteral("rawValue"), rawValue},
            {QStringLiteral("lightColor"), uiColor(color).light},
            {QStringLiteral("darkColor"), uiColor(color).dark},
            {QStringLiteral("isCurrent"), rawValue == current},
        });
    }
    return rows;
}

void AccentColorViewModel::selectAccentColor(AccentColor color) {
    const QString previous = currentColor();
    const QString chosen = text(rawValue(color));
    if (chosen == previous) {
        return;
    }
    Platform::Analytics::logEvent("accent_color_select",
                                  {{"accent_color", chosen.toStdString()},
                                   {"previous_accent_color", previous.toStdString()}});
    store([&chosen](Preference &preference) { preference.setAccentColor(chosen.toStdString()); });
    if (m_appState) {
        m_appState->renewRootViewID();
    }
}

void AccentColorViewModel::selectAccentColor(const QString &rawValue) {
    if (const std::optional<AccentColor> color = accentColorFromRawValue(rawValue.toStdString())) {
        selectAccentColor(*color);
    }
}
