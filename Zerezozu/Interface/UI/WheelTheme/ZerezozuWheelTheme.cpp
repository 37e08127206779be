/*
 * Holds the catalogue of wheel themes, looks entries up by id and builds a theme's layout item.
 * The catalogue pairs each wheel look with a QML file, and makeContent() later loads that file and
 * passes on the look's container colours.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelTheme.h"

#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeLayout.h"

#include <algorithm>

namespace {

QUrl layout(const char *file) {
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Zerezozu/UI/WheelTheme/") +
                QLatin1String(file));
}

} // namespace

QQuickItem *ZerezozuWheelTheme::makeContent(const ZerezozuWheelThemeContext &context,
                                            QQuickItem *parent) const {
    ZerezozuWheelThemeLayout *const layout =
        ZerezozuWheelThemeLayout::create(contentLayout, context, parent);
    // Creation can fail and give null, which is passed on to the caller; the colours are set only
    // on a real layout.
    if (layout) {
        layout->setContainerColors(spinWheelTheme.containerColor,
                                   spinWheelTheme.darkContainerColor);
    }
    return layout;
}

std::vector<ZerezozuWheelTheme> ZerezozuWheelTheme::all() {
    namespace Looks = SpinWheel::SpinWheelThemes;
    // "default" must stay first, because theme() and defaultTheme() take the front entry as their
    // fallback. "default" and "spotlight" share one wheel look and differ in their layout.
    return {
        {"default", "Classic", Looks::defaultTheme(), layout("DefaultZerezozuWheelContent.qml")},
        {"spotlight", "Spotlight", Looks::defaultTheme(),
         layout("SpotlightZerezozuWheelContent.qml")},
        {"instrument", "Instrument", Looks::instrument(),
         layout("InstrumentZerezozuWheelContent.qml")},
        {"alloy", "Alloy", Looks::alloy(), layout("AlloyZerezozuWheelContent.qml")},
    };
}

ZerezozuWheelTheme ZerezozuWheelTheme::theme(const std::optional<std::string> &id) {
    std::vector<ZerezozuWheelTheme> themes = all();
    if (id) {
        const auto found = std::find_if(themes.begin(), themes.end(),
                                        [&](const ZerezozuWheelTheme &t) { return t.id == *id; });
        if (found != themes.end()) {
            // The list is local to this call, so the entry can be moved out instead of copied.
            return std::move(*found);
        }
    }
    return std::move(themes.front());
}

ZerezozuWheelTheme ZerezozuWheelTheme::defaultTheme() {
    return all().front();
}
