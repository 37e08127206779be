#pragma once

#include "Platform/Appearance/UserInterfaceStyle.h"

#include <QString>

namespace UIUserInterfaceStyle {

// The localised name of an interface style, as the appearance setting lists it; a value that
// is neither light nor dark is named as following the system.
QString description(Platform::Appearance::UserInterfaceStyle style);

} // namespace UIUserInterfaceStyle
