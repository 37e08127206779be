#pragma once

#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"

class Preference;

// The wheel configuration the user's preferences ask for: duplicated slices, hidden weights
// and the spin time from the preference, its palette by id (the "vibrant" palette when the id
// is missing or names none), drag to spin on, the default wheel theme, at rest at rotation 0.
SpinWheel::SpinWheelConfig spinWheelConfig(const Preference &preference);
