#pragma once

namespace Platform::Appearance {

// The interface style a screen asks for, with the raw values the preferences store: follow
// the system (0), light (1) or dark (2).
enum class UserInterfaceStyle : int {
    unspecified = 0,
    light = 1,
    dark = 2,
};

} // namespace Platform::Appearance
