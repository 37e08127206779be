/*
 * Hands the starting scheme to the base class, which keeps it and signals later changes made
 * through setColorScheme().
 */
#include "Platform/Appearance/FixedColorSchemeSource.h"

namespace Platform::Appearance {

FixedColorSchemeSource::FixedColorSchemeSource(ColorScheme colorScheme, QObject *parent)
    : ColorSchemeSource(colorScheme, parent) {}

} // namespace Platform::Appearance
