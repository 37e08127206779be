#include "Zerezozu/Interface/UI/Settings/AppIconViewModel.h"

#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Services/AlternateIconService.h"
#include "Zerezozu/Domain/Utilities/Log.h"

#include <QVariantMap>

namespace {

constexpr std::string_view logTag = "AppIconView";

QString utf8Text(std::string_view value) {
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

QCoro::Task<void> changeIcon(AlternateIconService &service, AppIcon icon) {
    const QString name = utf8Text(AppIcons::caseName(icon));
    try {
        co_await service.setAlternateIconName(AppIcons::alternateIconName(icon));
    } catch (const std::exception &error) {
        Log::error(QStringLiteral("Failed to change app icon ") + name, &error, logTag);
        co_return;
    }
    Log::info(QStringLiteral("Changed app icon: ") + name, logTag);
}

} // namespace

AppIconViewModel::AppIconViewModel(QObject *parent)
    : PreferenceOptionModel(parent)
    , m_iconService(&AlternateIconService::shared()) {}

std::optional<AppIcon> AppIconViewModel::currentIcon() const {
    const std::optional<std::string> stored =
        preferenceStore() ? preferenceStore()->preference().appIcon() : std::nullopt;
    for (const AppIcon icon : AppIcons::allCases) {
        if (AppIcons::alternateIconName(icon) == stored) {
            return icon;
        }
    }
    return std::nullopt;
}

QVariantList AppIconViewModel::rows() const {
    const std::optional<AppIcon> current = currentIcon();
    QVariantList rows;
    for (const AppIcon icon : AppIcons::allCases) {
        rows.append(QVariantMap{
            {QStringLiteral("rawValue"), utf8Text(AppIcons::rawValue(icon))},
            {QStringLiteral("previewImage"), utf8Text(AppIcons::previewImage(icon))},
            {QStringLiteral("isCurrent"), current == icon},
        });
    }
    return rows;
}

void AppIconViewModel::setAppIcon(AppIcon icon) {
    // Started, not awaited: the mark moves with the stored preference at once.
    changeIcon(*m_iconService, icon);
    store([name = AppIcons::alternateIconName(icon)](Preference &preference) {
        preference.setAppIcon(name);
    });
}

void AppIconViewModel::setAppIcon(const QString &rawValue) {
    if (const std::optional<AppIcon> icon = AppIcons::fromRawValue(rawValue.toStdString())) {
        setAppIcon(*icon);
    }
}
