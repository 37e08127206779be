#pragma once

#include "Packages/SpinWheel/Sources/Animation/WheelAnimation.h"

#include <string>

namespace SpinWheel {

// What a theme's drawing reads of its surroundings besides the contexts: the colour scheme the
// wheel is shown in, and the pixels per point of what it draws into.
struct SpinWheelEnvironment {
    bool dark = false;
    double devicePixelRatio = 1;
};

// How the spin button looks at one moment: held or not, and its current scale.
struct SpinWheelButtonAppearance {
    bool isPressed = false;
    double scale = 1;
};

// How the spin button reacts to a press. The wheel tracks the press; the theme says how large
// the round hit area is, how the control grows while held and whether a release anywhere (or
// only inside the button) acts. The value handed to `spin` is the hold time in seconds when
// `passesHoldDuration`, else 0.
struct SpinWheelButtonBehavior {
    // Diameter of the round hit area as a share of the wheel's smaller side.
    double diameter = 0.33;
    double pressedScale = 1;
    WheelAnimation press = WheelAnimation::immediate();
    WheelAnimation release = WheelAnimation::immediate();
    bool actsOnReleaseOutside = false;
    bool passesHoldDuration = false;
};

} // namespace SpinWheel

namespace SpinWheel {

// A surface material ("frostedMetal" or "injectionPlastic") the wheel lays over its spin
// button where surface shaders run (system 17 and later, a hardware renderer), with its
// parameters.
struct SurfaceMaterialParameters {
    std::string material;
    double grainScale = 0;
    double relief = 0;
    double roughness = 0;
    double specularStrength = 0;
    double flowStrength = 0;
};

} // namespace SpinWheel
