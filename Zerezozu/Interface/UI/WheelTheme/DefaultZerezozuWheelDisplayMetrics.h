#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The sizes of the Classic layout's display: one set for a compact region (lower than 420) and
// one for a regular region. Font sizes are in pixels: the system text styles title3 and title
// are 20 and 28. In QML the value type `defaultZerezozuWheelDisplayMetrics`.
class DefaultZerezozuWheelDisplayMetrics {
    Q_GADGET
    QML_VALUE_TYPE(defaultZerezozuWheelDisplayMetrics)
    Q_PROPERTY(bool isCompact MEMBER isCompact)
    Q_PROPERTY(double spacing READ spacing)
    Q_PROPERTY(double nameFontSize READ nameFontSize)
    Q_PROPERTY(double namePadding READ namePadding)
    Q_PROPERTY(double nameCornerRadius READ nameCornerRadius)
    Q_PROPERTY(double iconFontSize READ iconFontSize)
    Q_PROPERTY(double resultFontSize READ resultFontSize)
    Q_PROPERTY(double iconRise READ iconRiseValue)
    Q_PROPERTY(int nameMaximumLines READ nameMaximumLinesValue)
    Q_PROPERTY(double nameMinimumScale READ nameMinimumScaleValue)
    Q_PROPERTY(double resultMinimumScale READ resultMinimumScaleValue)

public:
    static constexpr double compactHeightLimit = 420;
    static constexpr double titleFontSize = 28;
    static constexpr double title3FontSize = 20;
    // The emoji's centre stands this far above the name card's top edge.
    static constexpr double iconRise = 8;
    static constexpr double nameMinimumScale = 0.7;
    static constexpr int nameMaximumLines = 2;
    static constexpr double resultMinimumScale = 0.5;

    bool isCompact = false;

    // Compact exactly when the region is lower than 420.
    static DefaultZerezozuWheelDisplayMetrics forRegionHeight(double height);

    // Between the name and the result, before the cap by the region's height.
    double spacing() const { return isCompact ? 16 : 32; }
    // The spacing a region of this height uses: never more than the region is high.
    double stackSpacing(double regionHeight) const;
    double nameFontSize() const { return isCompact ? title3FontSize : titleFontSize; }
    double namePadding() const { return isCompact ? 16 : 20; }
    // Larger from system 26 on.
    double nameCornerRadius() const;
    double iconFontSize() const { return isCompact ? 45 : 55; }
    double resultFontSize() const { return isCompact ? titleFontSize : 50; }

    double iconRiseValue() const { return iconRise; }
    int nameMaximumLinesValue() const { return nameMaximumLines; }
    double nameMinimumScaleValue() const { return nameMinimumScale; }
    double resultMinimumScaleValue() const { return resultMinimumScale; }

    friend bool operator==(const DefaultZerezozuWheelDisplayMetrics &,
                           const DefaultZerezozuWheelDisplayMetrics &) = default;
};
