/*
 * Holds the table of wheel themes and looks them up by id. all() builds the list anew on each
 * call, pairing an id and a name with a look and a layout, and theme() and defaultTheme() pick
 * from it. makeContent() then builds the chosen theme's layout for a context.
 */
#include "Zerezozu/UI/WheelTheme/ZerezozuWheelTheme.h"

#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Zerezozu/UI/WheelTheme/ZerezozuWheelThemeLayout.h"

#include <algorithm>

namespace {

// Until the other three layouts exist, every theme frames its wheel with the Classic layout.
QUrl classicLayout() {
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/WheelTheme/DefaultZerezozuWheelContent.qml"));
}

} // namespace

QQuickItem *ZerezozuWheelTheme::makeContent(const ZerezozuWheelThemeContext &context,
                                            QQuickItem *parent) const {
    return ZerezozuWheelThemeLayout::create(contentLayout, context, parent);
}

std::vector<ZerezozuWheelTheme> ZerezozuWheelTheme::all() {
    namespace Looks = SpinWheel::SpinWheelThemes;
    // The first entry is the fallback for theme() and the result of defaultTheme(), so the order
    // matters and the list must not be empty.
    return {
        {"default", "Classic", Looks::defaultTheme(), classicLayout()},
        {"spotlight", "Spotlight", Looks::defaultTheme(), classicLayout()},
        {"instrument", "Instrument", Looks::instrument(), classicLayout()},
        {"alloy", "Alloy", Looks::alloy(), classicLayout()},
    };
}

// Ids must match exactly. No id, or an unknown one such as "neon", gives the first theme, Classic.
ZerezozuWheelTheme ZerezozuWheelTheme::theme(const std::optional<std::string> &id) {
    std::vector<ZerezozuWheelTheme> themes = all();
    if (id) {
        const auto found = std::find_if(themes.begin(), themes.end(),
                                        [&](const ZerezozuWheelTheme &t) { return t.id == *id; });
        if (found != themes.end()) {
            // Moving out is fine because the list is local and about to be destroyed.
            return std::move(*found);
        }
    }
    return std::move(themes.front());
}

ZerezozuWheelTheme ZerezozuWheelTheme::defaultTheme() { return all().front(); }
