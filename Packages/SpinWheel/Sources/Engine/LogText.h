#pragma once

#include <QPointF>
#include <string>

namespace SpinWheel::LogText {

// A double in its shortest round-trip form, integral values with ".0" ("90.0", "0.25").
std::string number(double value);
// Radians written as degrees.
std::string degrees(double radians);
// "(x, y)".
std::string point(QPointF value);

} // namespace SpinWheel::LogText
