#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStoreEffect.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <vector>

// Carries out the effects of one dispatch, in list order, on the main thread.
class ZerezozuStoreEffectExecuting {
public:
    virtual ~ZerezozuStoreEffectExecuting() = default;

    // `userData` is the state the dispatch installed; `store` is where it is published and
    // persisted.
    virtual void execute(const std::vector<ZerezozuStoreEffect> &effects,
                         const SharedUserData &userData, ZerezozuStoreEffectTarget &store) = 0;
};
