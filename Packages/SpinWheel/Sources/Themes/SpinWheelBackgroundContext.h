#pragma once

#include <QSizeF>

namespace SpinWheel {

// What a theme's wheel background is built from: the size of the wheel's square.
struct SpinWheelBackgroundContext {
    QSizeF wheelSize;
};

} // namespace SpinWheel
