#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStoreEffectExecuting.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

// The executor over the outside systems' adapters. For `userDataChanged` it publishes, pushes
// to the watch and starts the write, in that order; the sync queueing and the deletion of user
// activities follow as their effects come. Since `userDataChanged` leads every list, screens see
// the new data and the write has started before anything is queued for the cloud. Nothing it
// starts is waited for. A missing adapter drops its effects.
class DefaultZerezozuStoreEffectExecutor final : public ZerezozuStoreEffectExecuting {
public:
    using Dependencies = ZerezozuStoreEffectDependencies;

    explicit DefaultZerezozuStoreEffectExecutor(Dependencies dependencies);

    void execute(const std::vector<ZerezozuStoreEffect> &effects, const SharedUserData &userData,
                 ZerezozuStoreEffectTarget &store) override;

    const Dependencies &dependencies() const { return m_dependencies; }

private:
    Dependencies m_dependencies;
};
