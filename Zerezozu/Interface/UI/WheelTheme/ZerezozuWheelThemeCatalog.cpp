/*
 * Gives QML thin, stateless access to size calculations that live in the display and picker
 * metrics. Each call works from its arguments and, for card width and corner radius, the system
 * version. Nothing here notifies, so a QML binding is re-evaluated only when an argument it reads
 * changes.
 */
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeCatalog.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelPickerMetrics.h"

#include <QCoreApplication>
#include <QQmlEngine>

ZerezozuWheelThemeCatalog *ZerezozuWheelThemeCatalog::create(QQmlEngine *, QJSEngine *) {
    // Stateless: one per engine, owned by the engine.
    return new ZerezozuWheelThemeCatalog();
}

DefaultZerezozuWheelDisplayMetrics
ZerezozuWheelThemeCatalog::defaultDisplayMetrics(double regionHeight) const {
    return DefaultZerezozuWheelDisplayMetrics::forRegionHeight(regionHeight);
}

// The region height is used twice: once to choose the metrics, then again by those metrics to work
// out the spacing.
double ZerezozuWheelThemeCatalog::defaultDisplaySpacing(double regionHeight) const {
    return DefaultZerezozuWheelDisplayMetrics::forRegionHeight(regionHeight)
        .stackSpacing(regionHeight);
}

QString ZerezozuWheelThemeCatalog::optionCountText(int availableOptionCount,
                                                   int totalOptionCount) const {
    // Equality alone selects the plain count, so 0 of 0 also reads as a count and not as "0 / 0".
    if (availableOptionCount == totalOptionCount) {
        //% "%1 option(s)"
        return qtTrId("zerezozu_option_count", totalOptionCount).arg(totalOptionCount);
    }
    return QStringLiteral("%1 / %2").arg(availableOptionCount).arg(totalOptionCount);
}

double ZerezozuWheelThemeCatalog::cardSlotWidth(double containerWidth) const {
    return ZerezozuWheelPickerMetrics::slotWidth(containerWidth);
}

double ZerezozuWheelThemeCatalog::cardWidth(double containerWidth) const {
    // From system 17 the card width follows the container through its slot width. Before that the
    // input is a fixed width and containerWidth has no effect.
    return ZerezozuWheelPickerMetrics::cardWidth(
        Platform::PlatformInfo::isAtLeast(17)
            ? ZerezozuWheelPickerMetrics::slotWidth(containerWidth)
            : ZerezozuWheelPickerMetrics::fallbackCardWidth);
}

double ZerezozuWheelThemeCatalog::previewScale(double offeredWidth, double offeredHeight,
                                               bool themeFocus) const {
    // The focus only chooses the design height that the offered size is scaled against: the
    // theme's for a whole layout, the palette's otherwise.
    return ZerezozuWheelPickerMetrics::previewScale(
        offeredWidth, offeredHeight,
        themeFocus ? ZerezozuWheelPickerMetrics::themeDesignHeight
                   : ZerezozuWheelPickerMetrics::paletteDesignHeight);
}

double ZerezozuWheelThemeCatalog::cardCornerRadius() const {
    return ZerezozuWheelPickerMetrics::cardCornerRadius(Platform::PlatformInfo::isAtLeast(26));
}
