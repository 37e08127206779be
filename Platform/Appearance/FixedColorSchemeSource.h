#pragma once

#include "Platform/Appearance/ColorSchemeSource.h"

namespace Platform::Appearance {

// A scheme that changes only when told: the environment's override, and the tests' stand-in for
// the desktop.
class FixedColorSchemeSource final : public ColorSchemeSource {
    Q_OBJECT

public:
    explicit FixedColorSchemeSource(ColorScheme colorScheme, QObject *parent = nullptr);

    void setColorScheme(ColorScheme colorScheme) { updateColorScheme(colorScheme); }
};

} // namespace Platform::Appearance
