#include "Packages/SpinWheel/Quick/SliceLayer.h"

#include <QPainter>
#include <cmath>

namespace SpinWheel {

QImage paintSliceLayer(const std::vector<WheelSlice> &slices, const SpinWheelTheme &theme,
                       double wheelWidth, double devicePixelRatio,
                       const SpinWheelEnvironment &environment) {
    const int pixels = static_cast<int>(std::ceil(wheelWidth * devicePixelRatio));
    if (pixels <= 0)
        return {};
    QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatio);
    layer.fill(Qt::transparent);
    const QSizeF size(wheelWidth, wheelWidth);
    const double padding = theme.contentPadding(SpinWheelContentContext{size});
    const double radius = sliceRadius(wheelWidth, padding);
    if (radius <= 0 || slices.empty())
        return layer;

    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Each slice is laid out in the 2 × radius square on the wheel's centre.
    painter.translate(wheelWidth / 2 - radius, wheelWidth / 2 - radius);
    const int count = static_cast<int>(slices.size());
    for (const WheelSlice &slice : slices)
        theme.slice(painter, SpinWheelSliceContext::forSlice(slice, radius, count), environment);
    return layer;
}

} // namespace SpinWheel
