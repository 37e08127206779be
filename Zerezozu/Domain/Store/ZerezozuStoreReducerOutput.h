#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStoreEffect.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <exception>
#include <string>
#include <vector>

// What one action made of the user data: the new state and the effects it needs, in the order
// they are to run. An action with nothing to do gives back the very state it was given and no
// effects.
struct ZerezozuStoreReducerOutput {
    SharedUserData userData;
    std::vector<ZerezozuStoreEffect> effects;

    // An item of a batch (applySyncChanges) that the reducer refused, for its rank; the rest of
    // the batch went in without it.
    struct Refusal {
        enum class Kind { zerezozu, tag };
        Kind kind = Kind::zerezozu;
        std::string id;
        std::exception_ptr error;
    };
    std::vector<Refusal> refusals;
};
