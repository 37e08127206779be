#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <string_view>

namespace SpinWheel::ModuleResources {

// The module's own resources, embedded in the module: named colours with a light and a dark
// value, and the images of the default spin button. A module built without its resources
// cannot draw, so a missing resource directory stops the process with
// "unable to find bundle named SpinWheel_SpinWheel".
QString resourcePath(std::string_view name);

// The named colour in the scheme; opaque black with a warning for a name the module lacks.
QColor color(std::string_view name, bool dark);

// The named image ("default_wheel_arrow", "default_wheel_arrow_pressed") rendered to fit
// `size` (device pixels) keeping its aspect ratio; made once per name and size.
QImage image(std::string_view name, QSize size);

} // namespace SpinWheel::ModuleResources
