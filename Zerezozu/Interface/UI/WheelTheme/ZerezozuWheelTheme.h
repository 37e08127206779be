#pragma once

#include "Packages/SpinWheel/Sources/Themes/SpinWheelTheme.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeContext.h"

#include <QString>
#include <QUrl>
#include <optional>
#include <string>
#include <vector>

class QQuickItem;

// An app wheel theme: the wheel's own look and the full-screen layout shown around the wheel.
// The layout is a QML component of this module whose root takes the properties
// `display` (zerezozuWheelDisplayContext), `titleTappable` (bool) and `wheel` (Item), and has
// the signal `titleTapped()`.
struct ZerezozuWheelTheme {
    // The value stored in the preference's wheelThemeID.
    std::string id;
    // The name the picker shows (not a translation key).
    std::string name;
    SpinWheel::SpinWheelTheme spinWheelTheme;
    // The layout component.
    QUrl contentLayout;

    // Builds the layout for `context` as a child of `parent` (which the layout fills), with the
    // context's wheel placed inside; the parent owns it. Null, with an error logged, when the
    // component does not load (a broken build) or `parent` has no QML engine.
    QQuickItem *makeContent(const ZerezozuWheelThemeContext &context, QQuickItem *parent) const;

    // The catalogue: "default" (Classic), "spotlight", "instrument", "alloy", in this order.
    // Built on each call; the values are the same every time.
    static std::vector<ZerezozuWheelTheme> all();
    // The entry with exactly this id (case-sensitive); the "default" entry for none or an id
    // that names no entry.
    static ZerezozuWheelTheme theme(const std::optional<std::string> &id);
    // The "default" entry.
    static ZerezozuWheelTheme defaultTheme();
};
