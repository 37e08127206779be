/*
 * Defines the category with info as its lowest level, so debug messages stay off unless logging
 * rules turn them on.
 */
#include "Platform/Appearance/AppearanceLog.h"

namespace Platform::Appearance {

Q_LOGGING_CATEGORY(appearanceLog, "wheelwise.appearance", QtInfoMsg)

} // namespace Platform::Appearance
