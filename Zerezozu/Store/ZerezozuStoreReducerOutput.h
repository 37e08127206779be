#pragma once

#include "Zerezozu/Store/ZerezozuStoreEffect.h"
#include "Zerezozu/Store/ZerezozuStorePorts.h"

#include <vector>

// What one action made of the user data: the new state and the effects it needs, in the order
// they are to run. An action with nothing to do gives back the very state it was given and no
// effects.
struct ZerezozuStoreReducerOutput {
    SharedUserData userData;
    std::vector<ZerezozuStoreEffect> effects;
};
