#pragma once

#include "Zerezozu/Domain/Store/ZerezozuStorePersistence.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"
#include "ZerezozuCore/Scheduler.h"

#include <filesystem>
#include <memory>

// What the store reaches besides its reducer and executor; what is left out is the app's own.
struct ZerezozuStoreEnvironment {
    // Where the store file lives; empty: the installation's Documents folder.
    std::filesystem::path documentsFolder{};
    // The app-group suite, opened for each write; empty: SharedAppGroup::userDefaults.
    ZerezozuStorePersistence::AppGroupOpener appGroup{};
    // Told after each successful write; none: no widgets to tell.
    std::shared_ptr<ZerezozuStoreWidgetReloading> widgetReloader{};
    // Where the writer's outcome and the load's analytics event come back to the main thread;
    // none: the main scheduler. Outlives the store.
    ZerezozuCore::Scheduler *scheduler = nullptr;
};
