#pragma once

#include <QSizeF>
#include <functional>

namespace SpinWheel {

// What a theme's spin button is built from. The button calls `spin` when activated, with a
// value of its choosing (the default button passes how long it was held); the wheel starts a
// full spin and ignores the value.
struct SpinWheelButtonContext {
    QSizeF wheelSize;
    std::function<void(double)> spin;
};

} // namespace SpinWheel
