#pragma once

#include <QSizeF>

namespace SpinWheel {

// What a theme's content padding is computed from: the size of the wheel's square.
struct SpinWheelContentContext {
    QSizeF wheelSize;
};

} // namespace SpinWheel
