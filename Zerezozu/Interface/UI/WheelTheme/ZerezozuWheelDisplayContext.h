#pragma once

#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelDisplaySettings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

// Everything a theme layout shows besides the wheel. In QML the value type
// `zerezozuWheelDisplayContext`; an absent icon reads as "" there.
class ZerezozuWheelDisplayContext {
    Q_GADGET
    QML_VALUE_TYPE(zerezozuWheelDisplayContext)
    Q_PROPERTY(QString title READ qmlTitle)
    Q_PROPERTY(QString icon READ qmlIcon)
    Q_PROPERTY(bool hasIcon READ hasIcon)
    Q_PROPERTY(QString resultText READ qmlResultText)
    Q_PROPERTY(int availableOptionCount MEMBER availableOptionCount)
    Q_PROPERTY(int totalOptionCount MEMBER totalOptionCount)
    Q_PROPERTY(ZerezozuWheelDisplaySettings settings MEMBER settings)

public:
    // The decision's name.
    std::string title;
    // The decision's emoji; none when it has none.
    std::optional<std::string> icon;
    // The current result's name, or the placeholder "???" before there is one.
    std::string resultText;
    // Valid options that can still win: enabled, with a weight unset or above 0.
    int availableOptionCount = 0;
    // All valid options.
    int totalOptionCount = 0;
    ZerezozuWheelDisplaySettings settings;

    bool hasIcon() const { return icon.has_value(); }

    friend bool operator==(const ZerezozuWheelDisplayContext &,
                           const ZerezozuWheelDisplayContext &) = default;

private:
    QString qmlTitle() const { return QString::fromStdString(title); }
    QString qmlIcon() const { return icon ? QString::fromStdString(*icon) : QString(); }
    QString qmlResultText() const { return QString::fromStdString(resultText); }
};
